/*
 * Keeps an analysis window in step with its document. StartFollowing subscribes Follow, which
 * takes the document's settings first when the generation has moved, and calls the derived Update
 * whenever the generation or the revision differs from the last one seen. FiguresShown records the
 * design number the figures were made of, and each change compares it with the document's.
 * ShowStale then greys the registered parts' text, fades the others with an opacity effect, and
 * shows or hides the note. The destructor drops the subscription, so the document stops calling
 * the window once it is gone.
 */
#include "ui/AnalysisWindow.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>

#include "ui/Look.h"

namespace adatta::ui {

// The generation starts at the document's, so Follow calls TakeSettings only after the generation
// actually moves.
AnalysisWindow::AnalysisWindow(DesignDocument& document, MessageService messages, QString staleNote)
    : QWidget(nullptr, Qt::Window),
      m_document(document),
      m_messages(std::move(messages)),
      m_note(std::move(staleNote)),
      m_generation(document.Generation()) {}

AnalysisWindow::~AnalysisWindow() {
    if (m_subscription) {
        m_document.Unsubscribe(*m_subscription);
    }
}

void AnalysisWindow::StartFollowing(bool showNow) {
    m_subscription = m_document.Subscribe([this] { Follow(); });
    if (showNow) {
        Follow();
    } else {
        // Recording the current revision makes Follow return early until the document really
        // changes.
        m_followed = m_document.Revision();
    }
}

void AnalysisWindow::Say(const QString& text) { m_messages(this, text); }

void AnalysisWindow::Follow() {
    // A new generation forces an Update even when the revision equals the one last followed.
    const bool opened = m_generation != m_document.Generation();
    if (opened) {
        m_generation = m_document.Generation();
        TakeSettings();
    }
    if (!opened && m_followed == m_document.Revision()) {
        return;
    }
    m_followed = m_document.Revision();
    // A stale reason belongs to the previous revision; Update may set a new one.
    m_reason.clear();
    Update(opened);
    ShowStale();
}

void AnalysisWindow::FiguresShown() {
    m_figures = m_document.DesignNumber();
    m_reason.clear();
    ShowStale();
}

void AnalysisWindow::FiguresCleared() {
    m_figures.reset();
    ShowStale();
}

bool AnalysisWindow::FiguresCurrent() const {
    // With no figures, or no design, this is false; ShowStale still treats no figures as not
    // stale.
    return m_figures && m_document.Design() != nullptr && *m_figures == m_document.DesignNumber();
}

void AnalysisWindow::SetStaleReason(const QString& line) {
    m_reason = line;
    ShowStale();
}

QString AnalysisWindow::StaleText() const {
    // A reason is shown only while there is a design; without one the constructor's note is shown.
    return m_document.Design() != nullptr && !m_reason.isEmpty() ? m_reason : m_note;
}

QLabel* AnalysisWindow::StaleNote() {
    if (m_noteLabel == nullptr) {
        m_noteLabel = new QLabel(this);
        m_noteLabel->setObjectName(QStringLiteral("StaleNote"));
        m_noteLabel->setStyleSheet(QStringLiteral("color: #a04000; font-weight: bold"));
        m_noteLabel->setWordWrap(true);
        m_noteLabel->hide();
    }
    return m_noteLabel;
}

// The palette is captured now so that leaving staleness restores the part's own colours.
void AnalysisWindow::GreyWhileStale(QWidget* part) { m_greyed.emplace_back(part, part->palette()); }

void AnalysisWindow::FadeWhileStale(QWidget* part) { m_faded.emplace_back(part); }

void AnalysisWindow::SetOwnColours(QWidget* part, const QPalette& colours) {
    // Only a registered part's stored palette changes; an unregistered part is still given the
    // colours.
    for (auto& [greyed, own] : m_greyed) {
        if (greyed == part) {
            own = colours;
        }
    }
    QPalette shown = colours;
    if (m_stale) {
        shown.setColor(QPalette::Text, QColor::fromRgb(kStaleTextColour));
        shown.setColor(QPalette::WindowText, QColor::fromRgb(kStaleTextColour));
    }
    part->setPalette(shown);
}

void AnalysisWindow::ShowStaleness() {
    if (m_noteLabel != nullptr) {
        m_noteLabel->setText(StaleText());
        m_noteLabel->setVisible(m_stale);
    }
}

// Figures of an earlier design are greyed, not removed: the user still sees what it did.
void AnalysisWindow::ShowStale() {
    // Without figures nothing is stale, so a cleared window shows neither grey, fade nor note.
    m_stale = m_figures.has_value() && !FiguresCurrent();
    for (const auto& [part, colours] : m_greyed) {
        if (part.isNull()) {
            continue;
        }
        QPalette shown = colours;
        if (m_stale) {
            shown.setColor(QPalette::Text, QColor::fromRgb(kStaleTextColour));
            shown.setColor(QPalette::WindowText, QColor::fromRgb(kStaleTextColour));
        }
        part->setPalette(shown);
    }
    for (const QPointer<QWidget>& part : m_faded) {
        // Parts whose effect already matches are skipped; any graphics effect counts as faded, not
        // only one set here.
        if (part.isNull() || m_stale == (part->graphicsEffect() != nullptr)) {
            continue;
        }
        QGraphicsOpacityEffect* faded = nullptr;
        if (m_stale) {
            faded = new QGraphicsOpacityEffect(part);
            faded->setOpacity(kStaleOpacity);
        }
        // Passing null while current removes the fade.
        part->setGraphicsEffect(faded);  // deletes the one it had
    }
    ShowStaleness();
}

}  // namespace adatta::ui
