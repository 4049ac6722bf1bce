#include "ui/Look.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>

#include <memory>
#include <optional>
#include <utility>

namespace adatta::ui {
namespace {

QFont BoldSans(int pixelSize) {
    QFont font;
    // Of the faces installed with the program, only Liberation Sans is narrow enough for every caption
    // (DejaVu Sans cuts a dozen of them).
    font.setFamily(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(true);
    return font;
}

// An icon fetched from the style only when something first draws or measures it. The menu bar builds
// its overflow button's icon at once, and reading that icon's image files would load the image-format
// plugins at start for a button a fixed-width window never shows.
class DeferredIconEngine : public QIconEngine {
public:
    DeferredIconEngine(const QStyle* style, QStyle::StandardPixmap which) : m_style(style), m_which(which) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        return Icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Icon().availableSizes(mode, state);
    }
    [[nodiscard]] QIconEngine* clone() const override { return new DeferredIconEngine(m_style, m_which); }
    [[nodiscard]] QString key() const override { return QStringLiteral("adatta-deferred"); }

private:
    const QIcon& Icon() {
        if (!m_icon) {
            m_icon = m_style->standardIcon(m_which);
        }
        return *m_icon;
    }

    const QStyle* m_style;
    QStyle::StandardPixmap m_which;
    std::optional<QIcon> m_icon;
};

// Fusion, drawing exactly as Fusion does.
class ProgramStyle : public QProxyStyle {
public:
    ProgramStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    [[nodiscard]] QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                                     const QWidget* widget) const override {
        if (which == SP_ToolBarHorizontalExtensionButton || which == SP_ToolBarVerticalExtensionButton) {
            return QIcon(new DeferredIconEngine(baseStyle(), which));
        }
        return QProxyStyle::standardIcon(which, option, widget);
    }
};

}  // namespace

void UseProgramStyle() { QApplication::setStyle(new ProgramStyle); }

QFont ControlFont() { return BoldSans(11); }

QFont UnitFont() { return BoldSans(12); }

QFont LargeFont() { return BoldSans(13); }

}  // namespace adatta::ui
