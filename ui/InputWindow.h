#pragma once

#include <QMainWindow>
#include <QPointer>

#include <map>
#include <optional>
#include <string>

#include "commands/FileCommands.h"
#include "commands/Session.h"
#include "ui/AnalysisWindows.h"
#include "ui/FileDialogs.h"
#include "ui/MessageService.h"

class QMenu;

namespace adatta::ui {

class Form1;
class MicrostripWindow;

// The input window with its menu bar: Form1 as the client area, unchanged, and the file commands around
// it (new, open, save, recent files, Touchstone import, drop, the unsaved-changes prompt).
class InputWindow : public QMainWindow {
    Q_OBJECT

public:
    InputWindow(Session& session, MessageService messages, FileDialogs dialogs, QWidget* parent = nullptr);
    ~InputWindow() override;

    [[nodiscard]] Form1& Input() const { return *m_form; }
    // The "Analisi" menu: windows that analyse the design add their entries here.
    [[nodiscard]] QMenu* AnalysisMenu() const { return m_analysis; }
    // The design file open, empty when none.
    [[nodiscard]] QString DesignPath() const { return m_path; }
    // Whether anything changed since the last new, open or save.
    [[nodiscard]] bool IsModified() const { return m_modified; }

    // Opens a design file, or imports a Touchstone file, by its name (drop, command line, recent files).
    void OpenPath(const QString& path);

    // The commands of the File menu; each returns false when it did not complete (cancelled, failed).
    bool New();
    bool Open();
    bool Save();
    bool SaveAs();
    bool ImportTouchstone();

    // The analysis windows: each opens once and comes to the front when asked again.
    void OpenStability();
    void UpdateStability();
    void RememberFileTexts();
    void ForgetFileIfEdited();
    void OpenResponse();
    void OpenMicrostrip();
    // The analysis windows while they are open, otherwise null.
    [[nodiscard]] QWidget* Stability() const;
    [[nodiscard]] QWidget* Response() const;
    [[nodiscard]] MicrostripWindow* Microstrip() const;

    // The recent design files, newest first.
    [[nodiscard]] static QStringList RecentFiles();

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildForm();
    void BuildMenus();
    void WatchResultsWindow(QWidget* results);
    // A field or the feedback choice changed: the document takes the texts as they stand.
    void InputsChanged();
    // After any change of the document: what it holds decides what the menus offer, and the analysis
    // windows follow it.
    void DocumentChanged();
    // The microstrip window read a board: the session keeps it for the response.
    void BoardRead();
    bool MaybeSave();
    bool OpenDesign(const QString& path);
    bool ImportTouchstoneFile(const QString& path);
    bool WriteTo(const QString& path);
    void SetField(const std::string& field, const std::string& text);
    void SetFeedback(const std::string& feedback);
    [[nodiscard]] LineTexts CurrentLines() const;
    void SetLines(const LineTexts& lines);
    void SetPath(const QString& path);
    void MarkModified();
    void SetModified(bool modified);
    void UpdateTitle();
    static void AddRecent(const QString& path);
    void FillRecentMenu();
    void ShowMessage(const QString& text);
    // The chart windows, loaded on first use; null after telling the user why they cannot open.
    [[nodiscard]] const AnalysisWindows* Analysis();

    Session& m_session;
    MessageService m_messages;
    FileDialogs m_dialogs;
    Form1* m_form = nullptr;
    QMenu* m_analysis = nullptr;
    QMenu* m_recent = nullptr;
    QAction* m_responseAction = nullptr;
    QAction* m_exportSpice = nullptr;
    QAction* m_exportPdf = nullptr;
    QPointer<QWidget> m_stability;
    QPointer<QWidget> m_response;
    QPointer<MicrostripWindow> m_microstrip;
    QString m_path;
    bool m_modified = false;
    bool m_loading = false;  // changes the program makes itself are no edits of the user
    std::optional<LineTexts> m_openedLines;
    std::map<std::string, std::string> m_keptFields;
    std::vector<std::pair<std::string, std::string>> m_fileTexts;  // the fields as the file filled them
};

}  // namespace adatta::ui
