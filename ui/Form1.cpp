/*
 * Builds the input window from fixed places in Units converted to pixels, and names every control
 * so the commands can reach it by name through Control. Field edits and option changes are relayed
 * as InputsEdited. The feedback radio buttons form one exclusive group whose selection shows that
 * element's fields. Command1 hands the document and this view to MatchCommand. The results window
 * is created once, tied to InputsEdited so its values go stale, and held through a QPointer that
 * clears when the window closes and deletes itself.
 */
#include "ui/Form1.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>

#include "commands/Commands.h"
#include "commands/Fields.h"
#include "ui/Controls.h"
#include "ui/Form2.h"
#include "ui/Widgets.h"
#include "ui/art/Art.h"

namespace adatta::ui {
namespace {

// The window's client size, in the same Units as every geometry below.
constexpr Units kClientArea{0, 0, 18795, 9165};

struct FieldRow {
    const char* name;
    Units at;
};

}  // namespace

Form1::Form1(DesignDocument& document, MessageService messages, QWidget* parent)
    : QWidget(parent), m_document(document), m_messages(std::move(messages)), m_fish(art::Fish()) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(tr("Adattamento BJT rappresentato con parametri S"));
    setWindowIcon(art::WindowIcon());
    setFont(ControlFont());
    resize(ToPixels(kClientArea).size());

    AddCaptions(this, {
                          {"Label3", tr("Modulo"), {1200, 120, 855, 255}, Qt::AlignHCenter},
                          {"Label4", tr("Fase [°]"), {3120, 120, 855, 255}},
                          {"Label5", tr("Modulo"), {5760, 120, 855, 255}, Qt::AlignHCenter},
                          {"Label14", tr("Fase [°]"), {7680, 120, 855, 255}},
                          {"Label1", QStringLiteral("S11"), {480, 600, 375, 255}},
                          {"Label2", QStringLiteral("S21"), {480, 1080, 375, 255}},
                          {"Label7", QStringLiteral("S12"), {4920, 600, 375, 255}},
                          {"Label8", QStringLiteral("S22"), {4920, 1080, 375, 255}},
                          {"Label9",
                           tr("Ro = 50 ohm (resistenza di riferimento caratteristica per i parametri S)"),
                           {1200, 1440, 2655, 615}},
                          {"Label27", QStringLiteral("R"), {9600, 480, 375, 255}},
                          {"Label12", QStringLiteral("E"), {9720, 600, 255, 255}},
                          {"Label29", QStringLiteral("R"), {9600, 960, 255, 255}},
                          {"Label13", QStringLiteral("L"), {9720, 1080, 255, 375}},
                          {"Label16", QStringLiteral("[MHz]"), {14640, 600, 615, 255}},
                          {"Label17", QStringLiteral("Rf"), {9720, 1680, 255, 255}},
                          {"Label23", QStringLiteral("[kohm]"), {11760, 1680, 615, 255}},
                          {"Label42", QStringLiteral("Lf"), {9720, 2160, 255, 255}},
                          {"Label43", QStringLiteral("[uH]"), {11760, 2160, 615, 255}},
                          {"Label44", QStringLiteral("Cf"), {9720, 2160, 255, 255}},
                          {"Label45", QStringLiteral("[pF]"), {11760, 2160, 615, 255}},
                      });
    // These three captions show the ohm unit in the unit font rather than the control font.
    for (const auto& [name, at] :
         {std::pair{"Label10", Units{5880, 1680, 375, 255}}, std::pair{"Label6", Units{11760, 600, 375, 255}},
          std::pair{"Label11", Units{11760, 1080, 375, 255}}}) {
        AddCaption(this, name, kOhmUnit, at)->setFont(UnitFont());
    }
    AddCaption(this, "Label15", QStringLiteral("f"), {12720, 600, 135, 255})->setFont(LargeFont());

    // Text17 and Text18 share one place, as their captions do; ShowFeedbackFields shows at most
    // one of them at a time.
    const FieldRow fields[] = {
        {"Text1", {840, 480, 1575, 375}},     {"Text2", {2760, 480, 1575, 375}},
        {"Text3", {840, 960, 1575, 375}},     {"Text4", {2760, 960, 1575, 375}},
        {"Text5", {5400, 480, 1575, 375}},    {"Text6", {7320, 480, 1575, 375}},
        {"Text7", {5400, 960, 1575, 375}},    {"Text8", {7320, 960, 1575, 375}},
        {"Text9", {4080, 1560, 1695, 375}},   {"Text10", {10080, 480, 1575, 375}},
        {"Text12", {10080, 960, 1575, 375}},  {"Text14", {12960, 480, 1575, 405}},
        {"Text11", {10080, 1560, 1575, 375}}, {"Text17", {10080, 2040, 1575, 375}},
        {"Text18", {10080, 2040, 1575, 375}},
    };
    for (const FieldRow& row : fields) {
        // Each field starts from the text FieldInitialText gives for its name, and any change,
        // typed or set by the program, emits InputsEdited.
        QLineEdit* field = AddField(this, row.name, FieldInitialText(row.name), row.at);
        connect(field, &QLineEdit::textChanged, this, &Form1::InputsEdited);
    }

    auto* match = AddButton(this, "Command1", tr("Trova gli stub e i trasformatori di adattamento in lambda / 4"),
                            QColor::fromRgb(kFieldColour), {12960, 1080, 1935, 1095});
    auto* testValues = AddButton(this, "Command2", tr("Valori di |Sij| di prova"), QColor(), {12480, 2280, 2655, 435});

    auto* withFeedback =
        AddOption(this, "Option1", QStringLiteral("Yf -> Rf"), kWithFeedbackColour, {15960, 480, 2055, 375});
    auto* withoutFeedback =
        AddOption(this, "Option4", tr("Yf = 0 ; non esiste"), kWithoutFeedbackColour, {15960, 960, 2055, 375});
    auto* withInductor =
        AddOption(this, "Option2", QStringLiteral("Yf -> Rf-Lf"), kWithInductorColour, {15960, 1440, 2055, 375});
    auto* withCapacitor =
        AddOption(this, "Option3", QStringLiteral("Yf -> Rf-Cf"), kWithCapacitorColour, {15960, 1920, 2055, 375});
    // Parented to the window, so it is deleted with it; a QButtonGroup is exclusive by default, so
    // only one option is checked at a time.
    m_feedbackOptions = new QButtonGroup(this);
    for (QAbstractButton* option :
         {static_cast<QAbstractButton*>(withFeedback), static_cast<QAbstractButton*>(withoutFeedback),
          static_cast<QAbstractButton*>(withInductor), static_cast<QAbstractButton*>(withCapacitor)}) {
        m_feedbackOptions->addButton(option);
    }
    // Set before any toggled connection is made, so it emits no InputsEdited; the fields it
    // implies are shown by the explicit call below.
    withoutFeedback->setChecked(true);

    auto* picture = new PictureBox(art::InputCircuitDrawing(), this);
    picture->setObjectName(QStringLiteral("Picture1"));
    picture->setGeometry(ToPixels(Units{120, 3240, 15855, 5175}));

    ShowFeedbackFields("Option4");

    // Selection, by click or by keyboard, is what shows or hides the feedback fields; a clearing
    // (DeselectOption) leaves them as they are.
    for (QAbstractButton* option : m_feedbackOptions->buttons()) {
        connect(option, &QAbstractButton::toggled, this, [this, option](bool on) {
            if (on) {
                // The option's object name is the key that ShowFeedbackFields compares against.
                ShowFeedbackFields(option->objectName().toStdString());
            }
        });
    }
    // Tab stops at the selected option only, as the group is one control to the keyboard.
    const auto tabToSelectedOption = [this] {
        for (QAbstractButton* option : m_feedbackOptions->buttons()) {
            // Unchecked options can still take focus by click, but Tab skips them.
            option->setFocusPolicy(option->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
        }
    };
    tabToSelectedOption();
    // Rerun on every toggle, both the unchecking and the checking in a switch, so the focus
    // policies end up matching the final selection.
    connect(m_feedbackOptions, &QButtonGroup::buttonToggled, this, tabToSelectedOption);
    // A switch between options emits buttonToggled twice, once for each button, so InputsEdited
    // fires twice for one change.
    connect(m_feedbackOptions, &QButtonGroup::buttonToggled, this, &Form1::InputsEdited);
    // Runs the match on the document with this window as its InputView.
    connect(match, &QPushButton::clicked, this, [this] { MatchCommand(m_document, *this); });
    connect(testValues, &QPushButton::clicked, this, [this] { FillTestValues(); });

    QWidget* previous = nullptr;
    // Chains the Tab order through the listed controls in turn; Control throws if any name is
    // missing, so a renamed control fails here, at construction.
    for (const char* name : {"Text14", "Text12", "Text10",   "Text1",   "Text2",   "Text3",    "Text4",
                             "Text5",  "Text6",  "Text7",    "Text8",   "Text9",   "Command1", "Text11",
                             "Text17", "Text18", "Command2", "Option1", "Option4", "Option2",  "Option3"}) {
        auto* next = Control<QWidget>(*this, name);
        if (previous != nullptr) {
            setTabOrder(previous, next);
        }
        previous = next;
    }
    // Initial focus goes to Text14, the first stop in that order.
    Control<QWidget>(*this, "Text14")->setFocus();
}

// Deleting a null pointer does nothing, so a results window that has already closed, deleted
// itself and been nulled by the QPointer is skipped.
Form1::~Form1() {
    // The results window is a window of its own, not a child; it goes with the window that opened it.
    delete m_results.data();
}

// Null once the window has closed, since WA_DeleteOnClose deletes it and the QPointer then clears.
Form2* Form1::ResultsWindow() const { return m_results.data(); }

void Form1::ShowMessage(const std::string& text) { m_messages(this, QString::fromStdString(text)); }

std::string Form1::FieldText(std::string_view field) const {
    return Control<QLineEdit>(*this, field)->text().toStdString();
}

bool Form1::IsOptionSelected(std::string_view option) const {
    return Control<QRadioButton>(*this, option)->isChecked();
}

void Form1::DeselectOption(std::string_view option) {
    auto* button = Control<QRadioButton>(*this, option);
    // An exclusive group refuses to clear its selected button.
    m_feedbackOptions->setExclusive(false);
    button->setChecked(false);
    // Restoring exclusivity leaves the group with no checked button until the next selection; the
    // shown feedback fields stay as they were.
    m_feedbackOptions->setExclusive(true);
}

void Form1::OpenResultsWindow() {
    // A closed window has deleted itself, so a new one is built; an open one is reused.
    if (m_results.isNull()) {
        // No parent, so it is a top-level window; it ends either through WA_DeleteOnClose or in
        // this window's destructor.
        m_results = new Form2(m_document, m_messages);
        m_results->setAttribute(Qt::WA_DeleteOnClose);
        // Every value box is computed from this window's inputs.
        connect(this, &Form1::InputsEdited, m_results.data(), &Form2::MarkStale);
        emit ResultsWindowCreated(m_results);
    } else {
        m_results->MarkStale();  // a new match: the shown design belongs to the one before
    }
    // Together, show, raise and activateWindow bring the window to the front even when it was
    // already open behind others.
    m_results->show();
    m_results->raise();
    m_results->activateWindow();
}

void Form1::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    // The fish pixmap is painted at the top-left corner, behind the child controls.
    painter.drawPixmap(0, 0, m_fish);
}

void Form1::FillTestValues() {
    // Fields with an empty test value keep their text; each setText emits InputsEdited through the
    // textChanged connection.
    for (const FieldSpec& field : kInputFields) {
        if (!field.testValue.empty()) {
            Control<QLineEdit>(*this, field.control)->setText(ToQString(field.testValue));
        }
    }
}

void Form1::ShowFeedbackFields(const std::string& option) {
    // Every option except Option4 has a feedback resistor, so Rf shows for Option1, Option2 and
    // Option3, Lf only for Option2 and Cf only for Option3.
    const bool rf = option != "Option4";
    for (const char* name : {"Text11", "Label17", "Label23"}) {
        Control<QWidget>(*this, name)->setVisible(rf);
    }
    for (const char* name : {"Text17", "Label42", "Label43"}) {
        Control<QWidget>(*this, name)->setVisible(option == "Option2");
    }
    for (const char* name : {"Text18", "Label44", "Label45"}) {
        Control<QWidget>(*this, name)->setVisible(option == "Option3");
    }
}

}  // namespace adatta::ui
