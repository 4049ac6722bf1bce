#include "ui/InputWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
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
#include "commands/NumberText.h"
#include "commands/ResponseCommand.h"
#include "io/DesignFile.h"
#include "ui/Controls.h"
#include "ui/ExportFiles.h"
#include "ui/Form1.h"
#include "ui/Form2.h"
#include "ui/MicrostripWindow.h"
#include "ui/WindowPlacement.h"

namespace adatta::ui {
namespace {

const QString kWindowTitle = QStringLiteral("Adattamento BJT rappresentato con parametri S");
const QString kDesignFilter = QStringLiteral("Progetti di Adatta (*.adatta)");
const QString kTouchstoneFilter = QStringLiteral("Parametri S Touchstone (*.s2p *.S2P *.ts *.TS);;Tutti i file (*)");
constexpr int kMaxRecent = 8;
const QString kRecentKey = QStringLiteral("recentFiles");

// The program's organisation and application names, which tests replace with their own.
QSettings Settings() { return QSettings(); }

bool IsDesignPath(const QString& path) {
    return QFileInfo(path).suffix().compare(QStringLiteral("adatta"), Qt::CaseInsensitive) == 0;
}

// The one local file of a drop that Adatta opens, or empty.
QString DroppedFile(const QMimeData* mime) {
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

InputWindow::InputWindow(Session& session, MessageService messages, FileDialogs dialogs, QWidget* parent)
    : QMainWindow(parent), m_session(session), m_messages(std::move(messages)), m_dialogs(std::move(dialogs)) {
    setObjectName(QStringLiteral("InputWindow"));
    setAcceptDrops(true);
    BuildMenus();
    BuildForm();
    // The client area keeps its size: the window grows by the bar.
    resize(m_form->width(), m_form->height() + menuBar()->sizeHint().height());
    UpdateTitle();
    m_session.document.SetInput(ReadInputTexts(*m_form));
    DocumentChanged();
}

InputWindow::~InputWindow() {
    // The analysis windows are windows of their own, not children; they go with this one.
    delete m_stability.data();
    delete m_response.data();
    delete m_microstrip.data();
}

namespace {

// Shows a window of its own that closes for good, in front.
void Present(QWidget* window) {
    window->show();
    window->raise();
    window->activateWindow();
}

QString Q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

QWidget* InputWindow::Stability() const { return m_stability.data(); }
QWidget* InputWindow::Response() const { return m_response.data(); }
MicrostripWindow* InputWindow::Microstrip() const { return m_microstrip.data(); }

const AnalysisWindows* InputWindow::Analysis() {
    QString error;
    const AnalysisWindows* windows = GetAnalysisWindows(error);
    if (windows == nullptr) {
        ShowMessage(error);
    }
    return windows;
}

void InputWindow::OpenStability() {
    if (m_stability.isNull()) {
        const AnalysisWindows* windows = Analysis();
        if (windows == nullptr) {
            return;
        }
        m_stability = windows->stability(*m_form);
        m_stability->setAttribute(Qt::WA_DeleteOnClose);
        connect(m_form, &Form1::InputsEdited, m_stability.data(), [this] { UpdateStability(); });
    }
    UpdateStability();
    Present(m_stability);
}

// The imported file's band and, at the typed frequency, its noise go with the fields into the window.
void InputWindow::UpdateStability() {
    if (m_stability.isNull()) {
        return;
    }
    // Open, so the module is loaded already.
    QString error;
    const AnalysisWindows* windows = GetAnalysisWindows(error);
    if (m_session.transistorData) {
        const std::optional<double> fMHz = ParseNumber(m_form->FieldText("Text14"));
        windows->stabilityData(m_stability, FileBand(*m_session.transistorData),
                               fMHz ? FileNoise(*m_session.transistorData, *fMHz) : std::nullopt);
    } else {
        windows->stabilityData(m_stability, {}, std::nullopt);
    }
}

void InputWindow::OpenResponse() {
    if (!m_session.designCompleted) {
        return;
    }
    if (m_response.isNull()) {
        const AnalysisWindows* windows = Analysis();
        if (windows == nullptr) {
            return;
        }
        m_response = windows->response(m_session, m_messages);
        m_response->setAttribute(Qt::WA_DeleteOnClose);
        // Its band, scale and lines go into the design file.
        for (const char* name : {"StartField", "StopField", "PointsField"}) {
            connect(Control<QLineEdit>(*m_response, name), &QLineEdit::textEdited, this, &InputWindow::MarkModified);
        }
        for (const char* name : {"ScaleBox", "LinesBox"}) {
            connect(Control<QComboBox>(*m_response, name), &QComboBox::activated, this, &InputWindow::MarkModified);
        }
    }
    Present(m_response);
}

void InputWindow::OpenMicrostrip() {
    if (m_microstrip.isNull()) {
        m_microstrip = new MicrostripWindow(m_session, m_messages);
        m_microstrip->setAttribute(Qt::WA_DeleteOnClose);
        connect(m_microstrip.data(), &MicrostripWindow::BoardRead, this, &InputWindow::BoardRead);
        for (const char* name : {"BoardEr", "BoardH", "BoardT", "BoardTand"}) {
            connect(Control<QLineEdit>(*m_microstrip, name), &QLineEdit::textEdited, this, &InputWindow::MarkModified);
        }
        BoardRead();  // the window read its fields once as it opened
    }
    Present(m_microstrip);
}

// The board read in the microstrip window is the one the response's microstrip lines lie on, also once
// that window is closed.
void InputWindow::BoardRead() {
    if (m_microstrip.isNull() || !m_microstrip->Board() || m_session.board == m_microstrip->Board()) {
        return;
    }
    m_session.board = m_microstrip->Board();
    if (!m_response.isNull()) {
        QString error;
        GetAnalysisWindows(error)->responseBoardChanged(m_response);
    }
}

void InputWindow::InputsChanged() {
    m_session.document.SetInput(ReadInputTexts(*m_form));
    DocumentChanged();
}

void InputWindow::DocumentChanged() {
    const bool designed = m_session.document.Design() != nullptr;
    m_responseAction->setEnabled(designed);
    // Nothing of an earlier design is written as if it were the one of the inputs shown.
    for (QAction* action : {m_exportSpice, m_exportPdf}) {
        action->setEnabled(designed);
        action->setToolTip(designed ? QString() : Q(messages::kDesignFirst));
    }
    if (!m_response.isNull()) {
        QString error;
        GetAnalysisWindows(error)->responseSessionChanged(m_response);
    }
    if (!m_microstrip.isNull()) {
        m_microstrip->Follow();
    }
}

void InputWindow::BuildForm() {
    m_form = new Form1(m_session, m_messages);
    const QSize client = m_form->size();
    setCentralWidget(m_form);
    m_form->resize(client);
    for (QLineEdit* field : m_form->findChildren<QLineEdit*>()) {
        connect(field, &QLineEdit::textChanged, this, &InputWindow::MarkModified);
        connect(field, &QLineEdit::textChanged, this, &InputWindow::ForgetFileIfEdited);
        field->installEventFilter(this);  // a dropped file opens, not its name typed into the field
    }
    for (QRadioButton* option : m_form->findChildren<QRadioButton*>()) {
        connect(option, &QRadioButton::toggled, this, &InputWindow::MarkModified);
    }
    connect(m_form, &Form1::InputsEdited, this, &InputWindow::InputsChanged);
    connect(m_form, &Form1::ResultsWindowCreated, this, &InputWindow::WatchResultsWindow);
    // Connected after the form's own handler, so this runs once the match is done.
    connect(Control<QPushButton>(*m_form, "Command1"), &QPushButton::clicked, this, &InputWindow::DocumentChanged);
}

void InputWindow::BuildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("menuFile"));
    file->setToolTipsVisible(true);  // why an export is not offered
    const auto add = [this](QMenu* menu, const char* name, const QString& text, const QKeySequence& keys, auto slot) {
        QAction* action = menu->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(keys);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    add(file, "actionNew", QStringLiteral("&Nuovo"), QKeySequence(Qt::CTRL | Qt::Key_N), [this] { New(); });
    add(file, "actionOpen", QStringLiteral("&Apri progetto…"), QKeySequence(Qt::CTRL | Qt::Key_O), [this] { Open(); });
    add(file, "actionSave", QStringLiteral("&Salva progetto"), QKeySequence(Qt::CTRL | Qt::Key_S), [this] { Save(); });
    add(file, "actionSaveAs", QStringLiteral("Salva progetto con &nome…"),
        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), [this] { SaveAs(); });
    m_recent = file->addMenu(QStringLiteral("File &recenti"));
    m_recent->setObjectName(QStringLiteral("menuRecent"));
    connect(m_recent, &QMenu::aboutToShow, this, &InputWindow::FillRecentMenu);
    FillRecentMenu();
    file->addSeparator();
    add(file, "actionImport", QStringLiteral("&Importa parametri S (Touchstone)…"), QKeySequence(Qt::CTRL | Qt::Key_I),
        [this] { ImportTouchstone(); });
    file->addSeparator();
    m_exportSpice = add(file, "actionExportSpice", QStringLiteral("Esporta netlist &SPICE…"), QKeySequence(),
                        [this] { ExportSpiceNetlist(this, m_session, m_dialogs, m_messages); });
    // The board last read in the microstrip window, also once it is closed; FR-4 before any.
    m_exportPdf = add(file, "actionExportPdf", QStringLiteral("Esporta relazione &PDF…"), QKeySequence(),
                      [this] { ExportPdfReport(this, m_session, m_dialogs, m_messages); });
    file->addSeparator();
    add(file, "actionQuit", QStringLiteral("&Esci"), QKeySequence(Qt::CTRL | Qt::Key_Q), [this] {
        if (close()) {
            if (Form2* results = m_form->ResultsWindow()) {
                results->close();
            }
            for (QWidget* window : {static_cast<QWidget*>(m_stability.data()), static_cast<QWidget*>(m_response.data()),
                                    static_cast<QWidget*>(m_microstrip.data())}) {
                if (window != nullptr) {
                    window->close();
                }
            }
        }
    });

    m_analysis = menuBar()->addMenu(QStringLiteral("A&nalisi"));
    m_analysis->setObjectName(QStringLiteral("menuAnalysis"));
    add(m_analysis, "actionStability", QStringLiteral("&Stabilità e guadagno"), QKeySequence(Qt::Key_F5),
        [this] { OpenStability(); });
    m_responseAction = add(m_analysis, "actionResponse", QStringLiteral("&Risposta in frequenza"),
                           QKeySequence(Qt::Key_F6), [this] { OpenResponse(); });
    add(m_analysis, "actionMicrostrip", QStringLiteral("Realizzazione in &microstriscia"), QKeySequence(Qt::Key_F7),
        [this] { OpenMicrostrip(); });

    QMenu* help = menuBar()->addMenu(QStringLiteral("A&iuto"));
    help->setObjectName(QStringLiteral("menuHelp"));
    add(help, "actionAbout", QStringLiteral("&Informazioni su Adatta"), QKeySequence(), [this] {
        ShowMessage(QStringLiteral("Adatta " ADATTA_VERSION_TEXT "\n\nAdattamento coniugato di un BJT con stub e "
                                   "trasformatori in lambda/4."));
    });
}

bool InputWindow::eventFilter(QObject* watched, QEvent* event) {
    if (qobject_cast<QLineEdit*>(watched) != nullptr) {
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            auto* drag = static_cast<QDragMoveEvent*>(event);
            if (!DroppedFile(drag->mimeData()).isEmpty()) {
                drag->acceptProposedAction();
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
    KeepPlacement(*results, results->size());
    if (m_openedLines) {
        const bool wasLoading = m_loading;
        m_loading = true;
        SetLines(*m_openedLines);
        m_loading = wasLoading;
    }
    for (const char* name : {"Text13", "Text15", "Text16"}) {
        connect(Control<QLineEdit>(*results, name), &QLineEdit::textChanged, this, [this] {
            m_session.document.SetLines(CurrentLines());
            MarkModified();
            DocumentChanged();
        });
    }
    // A new results window's own texts are the design's lines from now on.
    m_session.document.SetLines(CurrentLines());
    // Connected after the results window's own handler, so this runs once the design is done.
    connect(Control<QPushButton>(*results, "Command1"), &QPushButton::clicked, this, &InputWindow::DocumentChanged);
}

LineTexts InputWindow::CurrentLines() const {
    if (const Form2* results = m_form->ResultsWindow()) {
        return {Control<QLineEdit>(*results, "Text13")->text().toStdString(),
                Control<QLineEdit>(*results, "Text15")->text().toStdString(),
                Control<QLineEdit>(*results, "Text16")->text().toStdString()};
    }
    return m_session.document.Inputs().lines;
}

void InputWindow::SetLines(const LineTexts& lines) {
    m_session.document.SetLines(lines);
    if (Form2* results = m_form->ResultsWindow()) {
        Control<QLineEdit>(*results, "Text13")->setText(QString::fromStdString(lines.zos));
        Control<QLineEdit>(*results, "Text15")->setText(QString::fromStdString(lines.kvs));
        Control<QLineEdit>(*results, "Text16")->setText(QString::fromStdString(lines.kva));
    }
}

void InputWindow::SetField(const std::string& field, const std::string& text) {
    auto* edit = Control<QLineEdit>(*m_form, field);
    edit->setText(QString::fromStdString(text));
    // A number longer than the field shows its leading digits, not its last ones.
    edit->setCursorPosition(0);
}

void InputWindow::SetFeedback(const std::string& feedback) {
    Control<QRadioButton>(*m_form, FeedbackOption(feedback))->setChecked(true);
}

void InputWindow::ShowMessage(const QString& text) { m_messages(this, text); }

// The file's values as they stand in the fields, so an edit by hand can be told from them.
void InputWindow::RememberFileTexts() {
    m_fileTexts.clear();
    if (m_session.transistorData) {
        for (const std::string_view control : kTouchstoneFields) {
            m_fileTexts.emplace_back(control, m_form->FieldText(control));
        }
    }
}

// A transistor typed over the imported one is no longer the file's: its band must not stand for it.
void InputWindow::ForgetFileIfEdited() {
    if (m_loading || !m_session.transistorData) {
        return;
    }
    for (const auto& [control, text] : m_fileTexts) {
        if (m_form->FieldText(control) != text) {
            m_session.transistorData.reset();
            m_session.document.SetSource(std::nullopt);
            m_fileTexts.clear();
            UpdateStability();
            DocumentChanged();
            return;
        }
    }
}

void InputWindow::MarkModified() {
    if (!m_loading) {
        SetModified(true);
    }
}

void InputWindow::SetModified(bool modified) {
    m_modified = modified;
    // Without a file the title has no marker to show.
    if (!m_path.isEmpty()) {
        setWindowModified(modified);
    }
}

void InputWindow::SetPath(const QString& path) {
    m_path = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
    UpdateTitle();
}

void InputWindow::UpdateTitle() {
    if (m_path.isEmpty()) {
        setWindowTitle(kWindowTitle);  // no marker placeholder: the title stays as it always was
    } else {
        setWindowTitle(QFileInfo(m_path).fileName() + QStringLiteral("[*] — ") + kWindowTitle);
        setWindowModified(m_modified);
    }
}

bool InputWindow::MaybeSave() {
    if (!m_modified) {
        return true;
    }
    const QString name = m_path.isEmpty() ? QStringLiteral("Senza titolo") : QFileInfo(m_path).fileName();
    switch (m_dialogs.askSave(this, QStringLiteral("Salvare le modifiche a %1?").arg(name))) {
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
    // A new client area is the initial values exactly; the old one takes its results window with it.
    const QSize client = m_form->size();
    delete m_stability.data();  // it reads the fields of the form that goes
    delete takeCentralWidget();
    BuildForm();
    m_form->resize(client);
    m_form->show();
    m_session.lastMatchAccepted = false;
    m_openedLines.reset();
    m_keptFields.clear();
    m_session.transistorData.reset();
    m_session.board.reset();
    m_fileTexts.clear();
    m_session.document.Replace({ReadInputTexts(*m_form), LineTexts{}, std::nullopt}, BoardTexts{}, ResponseSettings{});
    DocumentChanged();
    SetPath(QString());
    SetModified(false);
    return true;
}

bool InputWindow::Open() {
    if (!MaybeSave()) {
        return false;
    }
    const QString path = m_dialogs.openFile(this, QStringLiteral("Apri progetto"), kDesignFilter);
    return !path.isEmpty() && OpenDesign(path);
}

void InputWindow::OpenPath(const QString& path) {
    if (IsDesignPath(path)) {
        if (MaybeSave()) {
            OpenDesign(path);
        }
    } else {
        ImportTouchstoneFile(path);
    }
}

bool InputWindow::OpenDesign(const QString& path) {
    // The whole file is checked before any field changes.
    const io::Result<io::DesignFile> design = io::ReadDesignFile(FsPath(path));
    if (!design.ok()) {
        ShowMessage(QString::fromStdString(design.error().text));
        return false;
    }
    m_loading = true;
    for (const auto& [field, text] : DesignFieldTexts(design.value())) {
        SetField(field, text);
    }
    SetFeedback(design->feedback);
    m_openedLines = DesignLineTexts(design.value());
    SetLines(*m_openedLines);
    m_keptFields = DesignKeptFields(design.value());
    std::optional<io::TouchstoneSource> source;
    m_session.transistorData.reset();
    if (design->touchstone) {
        const QString file =
            QFileInfo(path).absoluteDir().absoluteFilePath(QString::fromStdString(design->touchstone->file));
        source = io::TouchstoneSource{file.toStdString(), design->touchstone->fMHz};
        // The fields hold the file's values as saved; its band serves the analyses when it can be read.
        if (io::Result<io::TouchstoneData> data = io::ReadTouchstoneFile(FsPath(file)); data.ok()) {
            m_session.transistorData = data.value();
        }
    }
    // The board the design keeps is the one its report and its response take, until another is read.
    const BoardTexts board = DesignBoardTexts(design.value());
    m_session.board = ReadBoard(board).board;
    m_session.document.Replace({ReadInputTexts(*m_form), *m_openedLines, source}, board,
                               DesignResponseSettings(design.value()));
    RememberFileTexts();
    UpdateStability();
    m_loading = false;
    DocumentChanged();
    SetPath(path);
    SetModified(false);
    AddRecent(path);
    return true;
}

bool InputWindow::Save() { return m_path.isEmpty() ? SaveAs() : WriteTo(m_path); }

bool InputWindow::SaveAs() {
    const QString suggested = m_path.isEmpty() ? QStringLiteral("progetto.adatta") : m_path;
    QString path = m_dialogs.saveFile(this, QStringLiteral("Salva progetto con nome"), suggested, kDesignFilter);
    if (path.isEmpty()) {
        return false;
    }
    if (!IsDesignPath(path)) {
        path += QStringLiteral(".adatta");
    }
    if (!WriteTo(path)) {
        return false;
    }
    SetPath(path);
    return true;
}

bool InputWindow::WriteTo(const QString& path) {
    io::DesignFile design = DocumentDesignFile(m_session.document, m_keptFields);
    if (const std::optional<io::TouchstoneSource>& source = m_session.document.Inputs().source) {
        const QString relative = QFileInfo(path).absoluteDir().relativeFilePath(QString::fromStdString(source->file));
        design.touchstone = io::TouchstoneSource{relative.toStdString(), source->fMHz};
    }
    const io::Status saved = io::SaveTextFile(FsPath(path), io::WriteDesign(design));
    if (!saved.ok()) {
        ShowMessage(QString::fromStdString(saved.error().text));
        return false;
    }
    SetModified(false);
    AddRecent(path);
    return true;
}

bool InputWindow::ImportTouchstone() {
    const QString path =
        m_dialogs.openFile(this, QStringLiteral("Importa parametri S (Touchstone)"), kTouchstoneFilter);
    return !path.isEmpty() && ImportTouchstoneFile(path);
}

bool InputWindow::ImportTouchstoneFile(const QString& path) {
    const io::Result<io::TouchstoneData> data = io::ReadTouchstoneFile(FsPath(path));
    if (!data.ok()) {
        ShowMessage(QString::fromStdString(data.error().text));
        return false;
    }
    const std::optional<double> current = ParseNumber(m_form->FieldText("Text14"));
    const std::optional<double> fMHz =
        m_dialogs.chooseFrequency(this, data.value(), QFileInfo(path).fileName(), current);
    if (!fMHz) {
        return false;
    }
    const io::Result<TouchstoneImport> imported = ImportTouchstonePoint(data.value(), *fMHz);
    if (!imported.ok()) {
        ShowMessage(QString::fromStdString(imported.error().text));
        return false;
    }
    for (const auto& [field, text] : imported->fields) {
        SetField(field, text);
    }
    m_session.transistorData = data.value();
    m_session.document.SetSource(io::TouchstoneSource{QFileInfo(path).absoluteFilePath().toStdString(), *fMHz});
    RememberFileTexts();
    UpdateStability();
    DocumentChanged();
    for (const std::string& notice : imported->notices) {
        ShowMessage(QString::fromStdString(notice));
    }
    return true;
}

QStringList InputWindow::RecentFiles() { return Settings().value(kRecentKey).toStringList(); }

void InputWindow::AddRecent(const QString& path) {
    QStringList recent = RecentFiles();
    const QString absolute = QFileInfo(path).absoluteFilePath();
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
        m_recent->addAction(QStringLiteral("(nessuno)"))->setEnabled(false);
        return;
    }
    for (int i = 0; i < recent.size(); ++i) {
        const QString& path = recent[i];
        QAction* action = m_recent->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName()));
        action->setToolTip(path);
        action->setStatusTip(path);
        connect(action, &QAction::triggered, this, [this, path] { OpenPath(path); });
    }
}

void InputWindow::closeEvent(QCloseEvent* event) {
    if (MaybeSave()) {
        event->accept();
    } else {
        event->ignore();
    }
}

void InputWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (!DroppedFile(event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
    }
}

void InputWindow::dropEvent(QDropEvent* event) {
    const QString path = DroppedFile(event->mimeData());
    if (!path.isEmpty()) {
        event->acceptProposedAction();
        OpenPath(path);
    }
}

}  // namespace adatta::ui
