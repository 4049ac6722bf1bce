/*
 * Runs the main input window: the File, Analysis, Language and Help menus, the Form1 input area as
 * central widget, and the opening of dropped design and Touchstone files. It keeps the
 * DesignDocument and the widgets in step both ways. Edits in the form and in the results window's
 * line fields are pushed into the document. A document whose generation differs from the last one
 * seen is written back into the widgets, with m_loading set so those writes are not pushed back
 * again. Analysis windows are kept by name. The actions that need a design and the exports are
 * enabled only while one exists. Unsaved changes are offered for saving before a new design, an
 * open or a close.
 */
#include "ui/InputWindow.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QUrl>

#include <filesystem>

#include "commands/BoardCommand.h"
#include "commands/Catalogue.h"
#include "commands/Controls.h"
#include "commands/NumberText.h"
#include "commands/ResponseCommand.h"
#include "io/DesignFile.h"
#include "ui/AnalysisWindow.h"
#include "ui/Controls.h"
#include "ui/ExportFiles.h"
#include "ui/Form1.h"
#include "ui/Form2.h"
#include "ui/Translation.h"
#include "ui/WindowPlacement.h"

namespace adatta::ui {
namespace {

QString WindowTitle() {
    return QCoreApplication::translate("InputWindow", "Adattamento BJT rappresentato con parametri S");
}
QString DesignFilter() { return QCoreApplication::translate("InputWindow", "Progetti di Adatta (*.adatta)"); }
QString TouchstoneFilter() {
    return QCoreApplication::translate("InputWindow",
                                       "Parametri S Touchstone (*.s2p *.S2P *.ts *.TS);;Tutti i file (*)");
}
// The recent-files list is cut to this many entries, newest first.
constexpr int kMaxRecent = 8;
const QString kRecentKey = QStringLiteral("recentFiles");

// The program's organisation and application names, which tests replace with their own.
QSettings Settings() { return QSettings(); }

// The suffix is compared case-insensitively, so "amp.ADATTA" is a design; OpenPath treats every
// other path as a Touchstone file.
bool IsDesignPath(const QString& path) {
    return QFileInfo(path).suffix().compare(QStringLiteral("adatta"), Qt::CaseInsensitive) == 0;
}

// The one local file of a drop that Adatta opens, or empty.
QString DroppedFile(const QMimeData* mime) {
    // Drops of several files, of no URL or of a non-local URL are refused. The suffix is lowered
    // first, so ".S2P" and ".TS" are accepted too.
    if (mime == nullptr || !mime->hasUrls() || mime->urls().size() != 1 || !mime->urls().front().isLocalFile()) {
        return {};
    }
    const QString path = mime->urls().front().toLocalFile();
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QStringLiteral("adatta") || suffix == QStringLiteral("s2p") || suffix == QStringLiteral("ts")
               ? path
               : QString();
}

std::filesystem::path FsPath(const QString& path) { return {path.toStdString()}; }

}  // namespace

// BuildMenus must run before the first DocumentChanged, which looks up every design-dependent
// action in m_actions with at().
InputWindow::InputWindow(DesignDocument& document, MessageService messages, FileDialogs dialogs, QWidget* parent)
    : QMainWindow(parent), m_document(document), m_messages(std::move(messages)), m_dialogs(std::move(dialogs)) {
    setObjectName(QStringLiteral("InputWindow"));
    setAcceptDrops(true);
    BuildMenus();
    BuildForm();
    // The client area keeps its size: the window grows by the bar.
    resize(m_form->width(), m_form->height() + menuBar()->sizeHint().height());
    // Recorded before the form's own texts go into the document, so the form is rewritten from the
    // document only if the generation later moves on.
    m_generation = m_document.Generation();
    // Told before any analysis window, so they find the fields as the document has them.
    m_subscription = m_document.Subscribe([this] { DocumentChanged(); });
    m_document.SetInput(ReadInputTexts(*m_form));
    // Called directly so the enabled states and the title are set even if SetInput notified no
    // one.
    DocumentChanged();
}

InputWindow::~InputWindow() {
    // Unsubscribing first keeps the document from calling back into a window being destroyed.
    m_document.Unsubscribe(m_subscription);
    // The analysis windows are windows of their own, not children; they go with this one.
    for (const auto& [name, window] : m_windows) {
        // A window that closed itself has a null QPointer here, and deleting a null pointer does
        // nothing.
        delete window.data();
    }
}

namespace {

// Shows a window of its own that closes for good, in front.
void Present(QWidget* window) {
    window->show();
    window->raise();
    window->activateWindow();
}

// Uses the view's explicit size, so the text needs no terminating null.
QString Q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

QString InputWindow::DesignPath() const { return QString::fromStdString(m_document.Path().string()); }

// Null both for a name never opened and for a window that has since closed, as the QPointer then
// reads null.
AnalysisWindow* InputWindow::Analysis(std::string_view name) const {
    const auto it = m_windows.find(name);
    return it == m_windows.end() ? nullptr : it->second.data();
}

void InputWindow::OpenAnalysis(std::string_view name) {
    const AnalysisEntry* entry = FindAnalysisEntry(name);
    // An unknown name does nothing, as does a design-dependent analysis while the document has no
    // design of its last match.
    if (entry == nullptr || (entry->needsDesign && !m_document.HasDesignOfLastMatch())) {
        return;
    }
    // operator[] creates the entry even if creation below fails; it stays null, so the next
    // request tries again.
    QPointer<AnalysisWindow>& window = m_windows[std::string(name)];
    if (window.isNull()) {
        QString error;
        window = MakeAnalysisWindow(*entry, AnalysisContext{m_document, m_messages, m_form}, error);
        if (window.isNull()) {
            ShowMessage(error);
            return;
        }
        // Closing deletes the window and nulls its QPointer, so the next request builds a fresh
        // one; while it stays open, requests only bring it forward.
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    Present(window);
}

void InputWindow::InputsChanged() {
    // While the widgets are being filled from the document, their change signals must not write
    // the same texts back.
    if (!m_loading) {
        m_document.SetInput(ReadInputTexts(*m_form));
    }
}

void InputWindow::DocumentChanged() {
    // Other notifications refresh only the enabled states and the title, so the user's fields and
    // cursors stay as they are.
    if (m_generation != m_document.Generation()) {
        m_generation = m_document.Generation();
        ShowDocument();
    }
    const bool designed = m_document.Design() != nullptr;
    for (const AnalysisEntry& entry : AnalysisEntries()) {
        if (entry.needsDesign) {
            // at() throws for a name missing from the map; every design-dependent entry was added
            // from the same AnalysisEntries list in BuildMenus.
            m_actions.at(entry.name)->setEnabled(designed);
        }
    }
    // Nothing of an earlier design is written as if it were the one of the inputs shown.
    for (QAction* action : {m_exportSpice, m_exportPdf}) {
        action->setEnabled(designed);
        // The tooltip tells why the export is disabled; the File menu shows tooltips (set in
        // BuildMenus).
        action->setToolTip(designed ? QString() : Q(catalogue::Tr(messages::kDesignFirst)));
    }
    UpdateTitle();
}

void InputWindow::BuildForm() {
    m_form = new Form1(m_document, m_messages);
    // The size is taken before setCentralWidget and put back after it, so the client area keeps
    // the form's own size.
    const QSize client = m_form->size();
    setCentralWidget(m_form);
    m_form->resize(client);
    for (QLineEdit* field : m_form->findChildren<QLineEdit*>()) {
        field->installEventFilter(this);  // a dropped file opens, not its name typed into the field
    }
    connect(m_form, &Form1::InputsEdited, this, &InputWindow::InputsChanged);
    // Each results window the form creates is hooked up here, so its line fields feed the
    // document.
    connect(m_form, &Form1::ResultsWindowCreated, this, &InputWindow::WatchResultsWindow);
}

void InputWindow::BuildMenus() {
    QMenu* file = menuBar()->addMenu(tr("&File"));
    file->setObjectName(QStringLiteral("menuFile"));
    file->setToolTipsVisible(true);  // why an export is not offered
    // Returns the action so callers can keep it, as for the exports and the analysis entries.
    const auto add = [this](QMenu* menu, const QString& name, const QString& text, const QKeySequence& keys,
                            auto slot) {
        QAction* action = menu->addAction(text);
        action->setObjectName(name);
        action->setShortcut(keys);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    add(file, QStringLiteral("actionNew"), tr("&Nuovo"), QKeySequence(Qt::CTRL | Qt::Key_N), [this] { New(); });
    add(file, QStringLiteral("actionOpen"), tr("&Apri progetto…"), QKeySequence(Qt::CTRL | Qt::Key_O),
        [this] { Open(); });
    add(file, QStringLiteral("actionSave"), tr("&Salva progetto"), QKeySequence(Qt::CTRL | Qt::Key_S),
        [this] { Save(); });
    add(file, QStringLiteral("actionSaveAs"), tr("Salva progetto con &nome…"),
        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), [this] { SaveAs(); });
    m_recent = file->addMenu(tr("File &recenti"));
    m_recent->setObjectName(QStringLiteral("menuRecent"));
    // Refilled each time the submenu opens, so a path added by a later open or save shows at once.
    connect(m_recent, &QMenu::aboutToShow, this, &InputWindow::FillRecentMenu);
    FillRecentMenu();
    file->addSeparator();
    add(file, QStringLiteral("actionImport"), tr("&Importa parametri S (Touchstone)…"),
        QKeySequence(Qt::CTRL | Qt::Key_I), [this] { ImportTouchstone(); });
    file->addSeparator();
    m_exportSpice = add(file, QStringLiteral("actionExportSpice"), tr("Esporta netlist &SPICE…"), QKeySequence(),
                        [this] { ExportSpiceNetlist(this, m_document, m_dialogs, m_messages); });
    // The board last read in the microstrip window, also once it is closed; FR-4 before any.
    m_exportPdf = add(file, QStringLiteral("actionExportPdf"), tr("Esporta relazione &PDF…"), QKeySequence(),
                      [this] { ExportPdfReport(this, m_document, m_dialogs, m_messages); });
    file->addSeparator();
    add(file, QStringLiteral("actionQuit"), tr("&Esci"), QKeySequence(Qt::CTRL | Qt::Key_Q), [this] {
        // close() goes through closeEvent and MaybeSave; only if that agrees are the results
        // window and the analysis windows closed. A cancel leaves every window open.
        if (close()) {
            if (Form2* results = m_form->ResultsWindow()) {
                results->close();
            }
            for (const auto& [name, window] : m_windows) {
                if (!window.isNull()) {
                    window->close();
                }
            }
        }
    });

    m_analysis = menuBar()->addMenu(tr("A&nalisi"));
    m_analysis->setObjectName(QStringLiteral("menuAnalysis"));
    for (const AnalysisEntry& entry : AnalysisEntries()) {
        // The name is copied into the closure, so the slot does not depend on the entry's storage.
        const std::string name = entry.name;
        m_actions[name] = add(m_analysis, QStringLiteral("action") + QString::fromLatin1(entry.name),
                              QCoreApplication::translate("AnalysisMenu", entry.title), QKeySequence(entry.key),
                              [this, name] { OpenAnalysis(name); });
    }

    BuildLanguageMenu();

    QMenu* help = menuBar()->addMenu(tr("A&iuto"));
    help->setObjectName(QStringLiteral("menuHelp"));
    add(help, QStringLiteral("actionAbout"), tr("&Informazioni su Adatta"), QKeySequence(), [this] {
        // The version macro is joined to the literal at compile time.
        ShowMessage(QStringLiteral("Adatta " ADATTA_VERSION_TEXT "\n\n") +
                    tr("Adattamento coniugato di un BJT con stub e trasformatori in lambda/4."));
    });
}

void InputWindow::BuildLanguageMenu() {
    // In both languages, as is each choice: whoever cannot read the one shown still finds the other.
    QMenu* menu = menuBar()->addMenu(QStringLiteral("&Lingua / Language"));
    menu->setObjectName(QStringLiteral("menuLanguage"));
    // A QActionGroup is exclusive by default, so checking one language unchecks the other.
    auto* choices = new QActionGroup(menu);
    struct Choice {
        const char* name;
        const char* text;
        catalogue::Language language;
    };
    for (const Choice& choice : {Choice{"actionItalian", "Italiano", catalogue::Language::Italian},
                                 Choice{"actionEnglish", "English", catalogue::Language::English}}) {
        const catalogue::Language language = choice.language;
        QAction* action = menu->addAction(QString::fromUtf8(choice.text));
        action->setObjectName(QString::fromLatin1(choice.name));
        action->setCheckable(true);
        action->setChecked(language == catalogue::CurrentLanguage());
        choices->addAction(action);
        connect(action, &QAction::triggered, this, [this, language] {
            // The choice is only kept for the next start; the texts already on screen stay in the
            // current language.
            KeepLanguage(language);
            ShowMessage(
                QStringLiteral("La lingua scelta vale dal prossimo avvio di Adatta.\n"
                               "The language chosen applies from the next start of Adatta."));
        });
    }
}

bool InputWindow::eventFilter(QObject* watched, QEvent* event) {
    // Only the line edits are filtered; any other watched object goes straight to the base class.
    if (qobject_cast<QLineEdit*>(watched) != nullptr) {
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            // QDragEnterEvent derives from QDragMoveEvent, so this cast holds for both event
            // types.
            auto* drag = static_cast<QDragMoveEvent*>(event);
            if (!DroppedFile(drag->mimeData()).isEmpty()) {
                drag->acceptProposedAction();
                // Returning true stops the line edit from handling the drop itself, which would
                // type the path into the field. Other drags, such as plain text, still reach it.
                return true;
            }
        } else if (event->type() == QEvent::Drop) {
            auto* drop = static_cast<QDropEvent*>(event);
            if (const QString path = DroppedFile(drop->mimeData()); !path.isEmpty()) {
                drop->acceptProposedAction();
                OpenPath(path);
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void InputWindow::WatchResultsWindow(QWidget* results) {
    // Placement is kept at the window's own starting size.
    KeepPlacement(*results, results->size());
    if (const std::optional<LineTexts>& opened = m_document.OpenedLines()) {
        // The saved m_loading is restored afterwards rather than cleared, as this can run while
        // another load is in progress.
        const bool wasLoading = m_loading;
        m_loading = true;
        // The lines of an opened design go in before the change handlers are connected below.
        SetLines(*opened);
        m_loading = wasLoading;
    }
    for (const std::string_view name : {control::kZos, control::kKvs, control::kKva}) {
        // An edit in any of the three line fields sends all three to the document together.
        connect(Control<QLineEdit>(*results, name), &QLineEdit::textChanged, this, [this] {
            if (!m_loading) {
                m_document.SetLines(CurrentLines());
            }
        });
    }
    // A new results window's own texts are the design's lines from now on.
    m_document.SetLines(CurrentLines());
}

LineTexts InputWindow::CurrentLines() const {
    // Without a results window the lines stay as the document holds them.
    if (const Form2* results = m_form->ResultsWindow()) {
        return {Control<QLineEdit>(*results, control::kZos)->text().toStdString(),
                Control<QLineEdit>(*results, control::kKvs)->text().toStdString(),
                Control<QLineEdit>(*results, control::kKva)->text().toStdString()};
    }
    return m_document.Inputs().lines;
}

void InputWindow::SetLines(const LineTexts& lines) {
    if (Form2* results = m_form->ResultsWindow()) {
        Control<QLineEdit>(*results, control::kZos)->setText(QString::fromStdString(lines.zos));
        Control<QLineEdit>(*results, control::kKvs)->setText(QString::fromStdString(lines.kvs));
        Control<QLineEdit>(*results, control::kKva)->setText(QString::fromStdString(lines.kva));
    }
}

void InputWindow::ShowDocument() {
    const bool wasLoading = m_loading;
    m_loading = true;
    const DesignInputs& inputs = m_document.Inputs();
    for (const auto& [field, text] : inputs.input.fields) {
        // Only the fields whose text differs are rewritten, so the others keep their cursor and
        // emit no change.
        if (m_form->FieldText(field) != text) {
            SetField(field, text);
        }
    }
    // Checking the chosen radio button unchecks its siblings, so only the document's feedback
    // option is marked.
    Control<QRadioButton>(*m_form, FeedbackOption(inputs.input.feedback))->setChecked(true);
    SetLines(inputs.lines);
    m_loading = wasLoading;
}

void InputWindow::SetField(std::string_view field, const std::string& text) {
    auto* edit = Control<QLineEdit>(*m_form, field);
    edit->setText(QString::fromStdString(text));
    // A number longer than the field shows its leading digits, not its last ones.
    edit->setCursorPosition(0);
}

void InputWindow::ShowMessage(const QString& text) { m_messages(this, text); }

void InputWindow::UpdateTitle() {
    if (m_document.Path().empty()) {
        // With no path the title has no "[*]" placeholder, so setWindowModified is not used.
        setWindowTitle(WindowTitle());  // no marker placeholder: the title stays as it always was
    } else {
        // Qt replaces "[*]" with a marker while the window is marked modified and drops it
        // otherwise.
        setWindowTitle(QFileInfo(DesignPath()).fileName() + QStringLiteral("[*] — ") + WindowTitle());
        setWindowModified(m_document.IsModified());
    }
}

bool InputWindow::MaybeSave() {
    if (!m_document.IsModified()) {
        return true;
    }
    const QString name = m_document.Path().empty() ? tr("Senza titolo") : QFileInfo(DesignPath()).fileName();
    // Save's own result is returned, so a failed save, or a Save As dialog the user cancels,
    // yields false. The caller then stops, and a close is ignored.
    switch (m_dialogs.askSave(this, tr("Salvare le modifiche a %1?").arg(name))) {
    case SaveAnswer::Save: return Save();
    case SaveAnswer::Discard: return true;
    case SaveAnswer::Cancel: break;
    }
    return false;
}

bool InputWindow::New() {
    if (!MaybeSave()) {
        return false;
    }
    // Windows of the fields go with them.
    for (const auto& [name, window] : m_windows) {
        // Analysis windows that do not close with a new design stay open.
        if (!window.isNull() && window->ClosesWithNewDesign()) {
            delete window.data();
        }
    }
    // A new client area is the initial values exactly; the old one takes its results window with it.
    const QSize client = m_form->size();
    // The new form's signals during its construction must not reach the document.
    m_loading = true;
    delete takeCentralWidget();
    BuildForm();
    m_form->resize(client);
    // A widget set into an already visible window must be shown explicitly.
    m_form->show();
    m_loading = false;
    // Runs after the new form exists, so the document's notification reaches the new widgets.
    m_document.New();
    return true;
}

bool InputWindow::Open() {
    if (!MaybeSave()) {
        return false;
    }
    // An empty path means the dialog was cancelled.
    const QString path = m_dialogs.openFile(this, tr("Apri progetto"), DesignFilter());
    return !path.isEmpty() && OpenDesign(path);
}

void InputWindow::OpenPath(const QString& path) {
    // Only a design replaces the document, so only it asks about unsaved changes. A Touchstone
    // import just fills the transistor fields.
    if (IsDesignPath(path)) {
        if (MaybeSave()) {
            OpenDesign(path);
        }
    } else {
        ImportTouchstoneFile(path);
    }
}

bool InputWindow::OpenDesign(const QString& path) {
    // The fields take the design as the document tells its windows.
    const io::Status opened = m_document.Open(FsPath(QFileInfo(path).absoluteFilePath()));
    if (!opened.ok()) {
        ShowMessage(QString::fromStdString(opened.error().text));
        return false;
    }
    // Only a design that opened is added to the recent files.
    AddRecent(path);
    return true;
}

// A design never saved has no path yet, so it goes through Save As.
bool InputWindow::Save() { return m_document.Path().empty() ? SaveAs() : WriteTo(DesignPath()); }

bool InputWindow::SaveAs() {
    const QString suggested = m_document.Path().empty() ? tr("progetto.adatta") : DesignPath();
    QString path = m_dialogs.saveFile(this, tr("Salva progetto con nome"), suggested, DesignFilter());
    if (path.isEmpty()) {
        return false;
    }
    if (!IsDesignPath(path)) {
        // "amp" becomes "amp.adatta"; "amp.ADATTA" keeps its suffix.
        path += QStringLiteral(".adatta");
    }
    return WriteTo(path);
}

bool InputWindow::WriteTo(const QString& path) {
    const io::Status saved = m_document.Save(FsPath(QFileInfo(path).absoluteFilePath()));
    if (!saved.ok()) {
        ShowMessage(QString::fromStdString(saved.error().text));
        return false;
    }
    AddRecent(path);
    return true;
}

bool InputWindow::ImportTouchstone() {
    const QString path = m_dialogs.openFile(this, tr("Importa parametri S (Touchstone)"), TouchstoneFilter());
    return !path.isEmpty() && ImportTouchstoneFile(path);
}

bool InputWindow::ImportTouchstoneFile(const QString& path) {
    io::Result<io::TouchstoneData> data = io::ReadTouchstoneFile(FsPath(path));
    if (!data.ok()) {
        ShowMessage(QString::fromStdString(data.error().text));
        return false;
    }
    // A field that is not a number gives nullopt, and the dialog then starts on the file's first
    // point.
    const std::optional<double> current = ParseNumber(m_form->FieldText(control::kFrequency));
    const std::optional<double> fMHz =
        m_dialogs.chooseFrequency(this, data.value(), QFileInfo(path).fileName(), current);
    // A cancelled frequency dialog leaves the fields and the document untouched.
    if (!fMHz) {
        return false;
    }
    const io::Result<TouchstoneImport> imported = ImportTouchstonePoint(data.value(), *fMHz);
    if (!imported.ok()) {
        ShowMessage(QString::fromStdString(imported.error().text));
        return false;
    }
    // The fields are written first, and the document's transistor is set only after they hold the
    // file's values.
    for (const auto& [field, text] : imported->fields) {
        SetField(field, text);
    }
    // The file's values as they stand in the fields, so an edit by hand can be told from them.
    FieldTexts fileTexts;
    for (const std::string_view field : kTouchstoneFields) {
        fileTexts.emplace_back(field, m_form->FieldText(field));
    }
    // The source keeps the absolute path and the chosen frequency in megahertz, and the document
    // takes the parsed data by move.
    m_document.SetTransistor(io::TouchstoneSource{QFileInfo(path).absoluteFilePath().toStdString(), *fMHz},
                             std::move(data).value(), std::move(fileTexts));
    // Notices are shown only after the document has the new transistor.
    for (const std::string& notice : imported->notices) {
        ShowMessage(QString::fromStdString(notice));
    }
    return true;
}

// A missing key gives an empty list.
QStringList InputWindow::RecentFiles() { return Settings().value(kRecentKey).toStringList(); }

void InputWindow::AddRecent(const QString& path) {
    QStringList recent = RecentFiles();
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // The path is first removed wherever it stands, so opening the third entry moves it to the top
    // instead of listing it twice.
    recent.removeAll(absolute);
    recent.prepend(absolute);
    while (recent.size() > kMaxRecent) {
        recent.removeLast();
    }
    Settings().setValue(kRecentKey, recent);
}

void InputWindow::FillRecentMenu() {
    m_recent->clear();
    const QStringList recent = RecentFiles();
    if (recent.isEmpty()) {
        m_recent->addAction(tr("(nessuno)"))->setEnabled(false);
        return;
    }
    // Entries are numbered &1 to &8, so a digit opens each one from the keyboard.
    for (int i = 0; i < recent.size(); ++i) {
        const QString& path = recent[i];
        QAction* action = m_recent->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName()));
        action->setToolTip(path);
        action->setStatusTip(path);
        // The path is captured by value, since the list it came from is gone once this returns.
        connect(action, &QAction::triggered, this, [this, path] { OpenPath(path); });
    }
}

void InputWindow::closeEvent(QCloseEvent* event) {
    // MaybeSave decides the close: a cancelled or failed save keeps the window open.
    if (MaybeSave()) {
        event->accept();
    } else {
        event->ignore();
    }
}

void InputWindow::dragEnterEvent(QDragEnterEvent* event) {
    // Covers drags over the window outside the line edits, which the event filter handles.
    if (!DroppedFile(event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
    }
}

void InputWindow::dropEvent(QDropEvent* event) {
    const QString path = DroppedFile(event->mimeData());
    if (!path.isEmpty()) {
        // The path goes through OpenPath, so a design still asks about unsaved changes first.
        event->acceptProposedAction();
        OpenPath(path);
    }
}

}  // namespace adatta::ui
