#pragma once

#include <QMainWindow>
#include <QPointer>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "commands/DesignDocument.h"
#include "commands/FileCommands.h"
#include "ui/AnalysisWindows.h"
#include "ui/FileDialogs.h"
#include "ui/MessageService.h"

class QMenu;

namespace adatta::ui {

class AnalysisWindow;
class Form1;

// The input window with its menu bar: Form1 as the client area, unchanged, and the file commands around
// it (new, open, save, recent files, Touchstone import, drop, the unsaved-changes prompt). The design it
// shows is the document's; the Analisi menu is made from the table of AnalysisWindows.h.
class InputWindow : public QMainWindow {
    Q_OBJECT

public:
    InputWindow(DesignDocument& document, MessageService messages, FileDialogs dialogs, QWidget* parent = nullptr);
    ~InputWindow() override;

    [[nodiscard]] Form1& Input() const { return *m_form; }
    // The "Analisi" menu.
    [[nodiscard]] QMenu* AnalysisMenu() const { return m_analysis; }
    // The design file open, empty when none.
    [[nodiscard]] QString DesignPath() const;
    // Whether anything changed since the last new, open or save.
    [[nodiscard]] bool IsModified() const { return m_document.IsModified(); }

    // Opens a design file, or imports a Touchstone file, by its name (drop, command line, recent files).
    void OpenPath(const QString& path);

    // The commands of the File menu; each returns false when it did not complete (cancelled, failed).
    bool New();
    bool Open();
    bool Save();
    bool SaveAs();
    bool ImportTouchstone();

    // The window of the Analisi menu's row `name`: it opens once and comes to the front when asked again.
    void OpenAnalysis(std::string_view name);
    // That window while it is open, otherwise null.
    [[nodiscard]] AnalysisWindow* Analysis(std::string_view name) const;
    template <typename Window>
    [[nodiscard]] Window* Analysis(std::string_view name) const {
        return qobject_cast<Window*>(Analysis(name));
    }

    // The recent design files, newest first.
    [[nodiscard]] static QStringList RecentFiles();

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildForm();
    void BuildLanguageMenu();
    void BuildMenus();
    void WatchResultsWindow(QWidget* results);
    // A field or the feedback choice changed: the document takes the texts as they stand.
    void InputsChanged();
    // After any change of the document: what it holds decides what the menus offer and the title.
    void DocumentChanged();
    bool MaybeSave();
    bool OpenDesign(const QString& path);
    bool ImportTouchstoneFile(const QString& path);
    bool WriteTo(const QString& path);
    // The document's texts into the fields and the results window's line parameters.
    void ShowDocument();
    void SetField(std::string_view field, const std::string& text);
    [[nodiscard]] LineTexts CurrentLines() const;
    void SetLines(const LineTexts& lines);
    void UpdateTitle();
    static void AddRecent(const QString& path);
    void FillRecentMenu();
    void ShowMessage(const QString& text);

    DesignDocument& m_document;
    MessageService m_messages;
    FileDialogs m_dialogs;
    Form1* m_form = nullptr;
    QMenu* m_analysis = nullptr;
    QMenu* m_recent = nullptr;
    QAction* m_exportSpice = nullptr;
    QAction* m_exportPdf = nullptr;
    std::map<std::string, QPointer<AnalysisWindow>, std::less<>> m_windows;  // by their row's name
    std::map<std::string, QAction*, std::less<>> m_actions;
    std::uint64_t m_subscription = 0;
    std::uint64_t m_generation = 0;  // the document's generation the fields show
    bool m_loading = false;          // changes the program makes itself are no edits of the user
};

}  // namespace adatta::ui
