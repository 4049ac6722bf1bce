#pragma once

#include <QPalette>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "commands/DesignDocument.h"
#include "ui/MessageService.h"

class QLabel;

namespace adatta::ui {

// A window of the Analisi menu (AnalysisWindows.h). It follows the document on its own: after every change
// the window updates what it shows. Figures made of a design that is no longer the document's stay in
// sight, greyed, under a line that says so, until the next design.
class AnalysisWindow : public QWidget {
    Q_OBJECT

public:
    ~AnalysisWindow() override;

    // Whether the figures shown belong to a design other than the document's.
    [[nodiscard]] bool IsStale() const { return m_stale; }

    // Brings the window up to the document; the document calls it after each change.
    void Follow();

    // A window of what is typed, rather than of a design, closes with a new design.
    [[nodiscard]] virtual bool ClosesWithNewDesign() const { return false; }

protected:
    // `staleNote`: the line shown over figures that are out of date.
    AnalysisWindow(DesignDocument& document, MessageService messages, QString staleNote);

    // The last line of a derived constructor: the window follows the document from then on, after showing it
    // as it stands when `showNow`.
    void StartFollowing(bool showNow);

    [[nodiscard]] DesignDocument& Document() const { return m_document; }
    void Say(const QString& text);

    // A design file was opened or a new design begun: the window takes the settings the document keeps.
    virtual void TakeSettings() {}
    // The document has changed; `opened` after TakeSettings. The window shows what the document gives now.
    virtual void Update(bool opened) = 0;
    // Whether the figures are stale, or why, has changed: by default the line of StaleNote(), once the window
    // has placed it, says so.
    virtual void ShowStaleness();

    // What a window of the design tells of its figures: made of the document's design as it stands, or none
    // shown. Figures whose design is no longer the document's are stale.
    void FiguresShown();
    void FiguresCleared();
    [[nodiscard]] bool FiguresCurrent() const;
    // The whole line to show instead of the note while the figures could not follow a design; empty: none.
    void SetStaleReason(const QString& line);
    [[nodiscard]] QString StaleText() const;
    // The line over the figures, hidden while they are current, for the window to place.
    [[nodiscard]] QLabel* StaleNote();
    // Parts whose text greys while the figures are stale, and parts that fade as a whole.
    void GreyWhileStale(QWidget* part);
    void FadeWhileStale(QWidget* part);
    // A greyed part's own colours changed (a warning's red): kept, and greyed from them while stale.
    void SetOwnColours(QWidget* part, const QPalette& colours);

private:
    void ShowStale();

    DesignDocument& m_document;
    MessageService m_messages;
    QString m_note;
    QString m_reason;
    QLabel* m_noteLabel = nullptr;
    std::optional<std::uint64_t> m_subscription;
    std::optional<std::uint64_t> m_followed;  // the revision last followed
    std::uint64_t m_generation = 0;           // and the generation whose settings the window took
    std::optional<std::uint64_t> m_figures;   // the design number the figures were made of
    bool m_stale = false;
    std::vector<std::pair<QPointer<QWidget>, QPalette>> m_greyed;
    std::vector<QPointer<QWidget>> m_faded;
};

}  // namespace adatta::ui
