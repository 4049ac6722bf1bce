#include "ui/WindowPlacement.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QSettings>
#include <QWidget>

#include <algorithm>

namespace adatta::ui {
namespace {

// A title bar and borders as desktops draw them, for a frame not yet known.
const QMargins kUsualFrame(4, 32, 4, 4);

QString Key(const QWidget& window) { return QStringLiteral("windows/%1/geometry").arg(window.objectName()); }

// The input window, when it is on screen: new windows keep clear of it.
const QWidget* InputWindow() {
    for (const QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QStringLiteral("InputWindow") && widget->isVisible()) {
            return widget;
        }
    }
    return nullptr;
}

// Keeps the window's size and place in the settings as the user changes them.
class PlacementKeeper : public QObject {
public:
    explicit PlacementKeeper(QWidget& window) : QObject(&window), m_window(window) { window.installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (watched == &m_window && m_window.isVisible() &&
            (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Hide)) {
            QSettings().setValue(Key(m_window), m_window.saveGeometry());
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget& m_window;
};

}  // namespace

QRect PlaceBeside(const QRect& available, const QRect& anchor, QSize preferred, const QMargins& frame) {
    const QSize room = available.marginsRemoved(frame).size();
    const QSize size = preferred.boundedTo(room);
    const int outerWidth = size.width() + frame.left() + frame.right();
    const int outerHeight = size.height() + frame.top() + frame.bottom();
    const auto clamp = [](int value, int lo, int hi) { return std::max(lo, std::min(value, hi)); };
    const int lastLeft = available.right() + 1 - outerWidth;
    const int lastTop = available.bottom() + 1 - outerHeight;
    QPoint outer;
    if (anchor.isEmpty()) {
        outer = QPoint(available.left() + (available.width() - outerWidth) / 2,
                       available.top() + (available.height() - outerHeight) / 2);
    } else {
        const int roomRight = available.right() - anchor.right();
        const int roomLeft = anchor.left() - available.left();
        int left = 0;
        if (roomRight >= outerWidth) {
            left = anchor.right() + 1;
        } else if (roomLeft >= outerWidth) {
            left = anchor.left() - outerWidth;
        } else {
            left = roomRight >= roomLeft ? lastLeft : available.left();
        }
        outer = QPoint(left, anchor.top());
    }
    outer.setX(clamp(outer.x(), available.left(), lastLeft));
    outer.setY(clamp(outer.y(), available.top(), lastTop));
    return {outer + QPoint(frame.left(), frame.top()), size};
}

void KeepPlacement(QWidget& window, QSize preferred) {
    new PlacementKeeper(window);
    const QVariant saved = QSettings().value(Key(window));
    // Qt brings a saved place that is off today's screens back onto one.
    if (saved.isValid() && window.restoreGeometry(saved.toByteArray())) {
        return;
    }
    const QWidget* input = InputWindow();
    const QScreen* screen = input != nullptr ? input->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        window.resize(preferred);
        return;
    }
    QMargins frame = kUsualFrame;
    QRect anchor;
    if (input != nullptr) {
        anchor = input->frameGeometry();
        const QRect client = input->geometry();
        // The input window's own frame, when the desktop has drawn one, is what this one will get.
        if (anchor != client) {
            frame = QMargins(client.left() - anchor.left(), client.top() - anchor.top(),
                             anchor.right() - client.right(), anchor.bottom() - client.bottom());
        }
    }
    window.setGeometry(PlaceBeside(screen->availableGeometry(), anchor, preferred, frame));
}

}  // namespace adatta::ui
