/*
 * Builds the results window: the circuit drawing, the line parameter fields and the value boxes
 * that the design and verification commands fill. It is the view that DesignCommand and
 * ShowVerificationCommand work through, setting captions, visibility and tooltips by control name.
 * Each value box takes the stale text colour whenever an input it depends on changes, and returns
 * to the normal colour when a caption is set on it. It subscribes to the document to show or hide
 * the noise design note, and unsubscribes in its destructor.
 */
#include "ui/Form2.h"

#include <QLabel>
#include <QLineEdit>

#include <initializer_list>

#include "commands/Commands.h"
#include "commands/NoiseCommand.h"
#include "ui/Controls.h"
#include "ui/Widgets.h"
#include "ui/art/Art.h"

namespace adatta::ui {
namespace {

// The client size, in the same Units as every geometry here.
constexpr Units kClientArea{0, 0, 15555, 10395};
constexpr int kBoxWidth = 1935;
constexpr int kBoxHeight = 375;

// Every value box, design and verification alike; MarkStale marks each of them stale.
constexpr const char* kValueBoxNames[] = {"Label1",  "Label2",  "Label3",  "Label20", "Label19", "Label28",
                                          "Label37", "Label38", "Label10", "Label11", "Label26", "Label25"};

// The value boxes each line parameter feeds: Zos and kvs the stubs and so the verification, kva
// only the transformers' length.
struct LineFieldUse {
    const char* field;
    std::initializer_list<const char*> boxes;
};
// Text13 and Text15 sit beside the Zos and kvs captions and mark the stub lengths Label1 and
// Label20 and all four verification boxes stale; Text16, beside kva, marks only the quarter-wave
// length Label3.
const LineFieldUse kLineFieldUses[] = {
    {"Text13", {"Label1", "Label20", "Label10", "Label11", "Label26", "Label25"}},
    {"Text15", {"Label1", "Label20", "Label10", "Label11", "Label26", "Label25"}},
    {"Text16", {"Label3"}},
};

// A value box's name and its top-left corner in Units; width and height are the shared box size.
struct BoxRow {
    const char* name;
    int left;
    int top;
};

}  // namespace

Form2::Form2(DesignDocument& document, MessageService messages, QWidget* parent)
    : QWidget(parent), m_document(document), m_messages(std::move(messages)) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(tr("Trasformatori d'impedenza e Stub"));
    setWindowIcon(art::WindowIcon());
    setFont(ControlFont());
    setAutoFillBackground(true);
    QPalette face = palette();
    // The window's background takes the button colour, which autoFillBackground then paints.
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    setPalette(face);
    resize(ToPixels(kClientArea).size());

    auto* picture = new PictureBox(art::ResultsCircuitDrawing(), this);
    picture->setObjectName(QStringLiteral("Picture1"));
    picture->setGeometry(ToPixels(Units{120, 120, 14775, 6135}));
    // Tab focus lets the drawing head the Tab order set below.
    picture->setFocusPolicy(Qt::TabFocus);

    // In the blank foot of the drawing, under its last line, shown only for a design for noise: the values stay
    // the maximum-gain ones.
    auto* noiseNote = new QLabel(this);
    noiseNote->setObjectName(QStringLiteral("NoiseDesignNote"));
    // Placed inside the drawing's area; because it is created after the picture, it is stacked
    // over it.
    noiseNote->setGeometry(ToPixels(Units{240, 5960, 14535, 285}));
    noiseNote->setAutoFillBackground(true);
    noiseNote->setStyleSheet(QStringLiteral("background: #fff4c0; padding-left: 4px;"));
    noiseNote->hide();

    auto* frame = new FilledRectangle(QColor::fromRgb(kFieldColour), this);
    frame->setObjectName(QStringLiteral("Shape1"));
    // The frame lies around Command1 and is created before it, so the button is stacked over the
    // frame.
    frame->setGeometry(ToPixels(Units{10440, 6360, 1815, 1455}));
    auto* design = AddButton(this, "Command1", tr("Calcola trasformatori di adattamento, stub e verifica"),
                             QColor::fromRgb(kDesignColour), {10560, 6480, 1575, 1215});
    auto* reveal = AddButton(this, "Command2", tr("Mostra i risultati della verifica"),
                             QColor::fromRgb(kVerificationColour), {6960, 8640, 1815, 735});

    // These fields start from FieldInitialText; unlike Form1's fields they emit no InputsEdited
    // and only drive the stale marking below.
    AddField(this, "Text13", FieldInitialText("Text13"), {13080, 6360, 1695, 375});
    AddField(this, "Text15", FieldInitialText("Text15"), {13080, 6840, 1695, 375});
    AddField(this, "Text16", FieldInitialText("Text16"), {13080, 7320, 1695, 375});

    AddCaptions(
        this,
        {
            {"Label18", QStringLiteral("Zos"), {12600, 6480, 375, 255}},
            {"Label30", QStringLiteral("kvs"), {12600, 6960, 375, 255}},
            {"Label29", QStringLiteral("kva"), {12600, 7440, 375, 255}},
            // Design results: names and units.
            {"Label4", QStringLiteral("Ls in"), {240, 6480, 495, 255}},
            {"Label7", QStringLiteral("[mm]"), {2880, 6480, 495, 255}},
            {"Label5", QStringLiteral("Zoin"), {240, 7080, 495, 255}},
            {"Label8", QStringLiteral("[ohm]"), {2880, 7080, 495, 255}},
            {"Label6", QStringLiteral("lambda / 4"), {720, 7560, 975, 255}},
            {"Label9", QStringLiteral("[mm]"), {3840, 7560, 495, 255}},
            {"Label17", QStringLiteral("Ls out"), {3720, 6480, 615, 255}},
            {"Label14", QStringLiteral("[mm]"), {6480, 6480, 495, 255}},
            {"Label16", QStringLiteral("Zoout"), {3720, 7080, 615, 255}},
            {"Label13", QStringLiteral("[ohm]"), {6480, 7080, 495, 255}},
            {"Label32", QStringLiteral("Rf"), {5160, 7560, 255, 255}},
            {"Label34", QStringLiteral("[kohm]"), {7560, 7560, 735, 255}},
            {"Label39", QStringLiteral("|Vo/Vi|"), {7560, 6480, 615, 255}},
            {"Label40", QStringLiteral(" Po / Pi"), {7440, 7080, 735, 255}},
            // Verification: heading and names.
            {"Label27", tr("Verifica:  (tutte le impedenze in ohm)"), {3720, 8160, 3255, 255}},
            {"Label21", QStringLiteral("Re(Zitot)"), {240, 8760, 735, 255}},
            {"Label22", QStringLiteral("Im(Zitot)"), {3480, 8760, 855, 255}},
            {"Label24", QStringLiteral("Re(Zotot)"), {240, 9240, 855, 255}},
            {"Label23", QStringLiteral("ImZotot)"), {3480, 9240, 855, 255}},
            // What the line parameters mean.
            {"Label15", tr("Zos = impedenza caratteristica stub"), {12120, 7920, 3135, 255}},
            {"Label31", tr("kva = fattore di velocità nei trasformatori di adattamento "), {12120, 8280, 2535, 495}},
            {"Label33", tr("kvs = fattore di velocità negli stub"), {12120, 8880, 2175, 495}},
            {"Label35",
             tr("Zoin = Impedenza caratteristica del trasformatore lamba / 4 in ingresso"),
             {9240, 7920, 2655, 615}},
            {"Label36",
             tr("Zoout=impedenza caratteristica del trasformatore lambda / 4 in uscita"),
             {9240, 8760, 2775, 615}},
            {"Label41",
             tr(" kv = velocità dell'onda nel dielettrico / velocità della luce. Velocità luce = 3 x 10^8 m/s"),
             {9240, 9480, 3015, 735}},
        });
    AddCaption(this, "Label12", kOhmUnit, {14880, 6480, 375, 255})->setFont(UnitFont());

    for (const BoxRow& box :
         {BoxRow{"Label1", 840, 6360}, BoxRow{"Label2", 840, 6960}, BoxRow{"Label3", 1800, 7440},
          BoxRow{"Label20", 4440, 6360}, BoxRow{"Label19", 4440, 6960}, BoxRow{"Label28", 5520, 7440},
          BoxRow{"Label37", 8280, 6360}, BoxRow{"Label38", 8280, 6960}}) {
        AddValueBox(this, box.name, kDesignColour, {box.left, box.top, kBoxWidth, kBoxHeight});
    }
    for (const BoxRow& box : {BoxRow{"Label10", 1200, 8640}, BoxRow{"Label11", 4440, 8640},
                              BoxRow{"Label26", 1200, 9120}, BoxRow{"Label25", 4440, 9120}}) {
        AddValueBox(this, box.name, kVerificationColour, {box.left, box.top, kBoxWidth, kBoxHeight});
    }

    // Hidden until a design passes its sign test, and until the user asks for the verification.
    for (const char* name : {"Label28", "Label32", "Label34", "Label10", "Label11", "Label21", "Label22", "Label23",
                             "Label24", "Label25", "Label26", "Label27"}) {
        // Label28 and the Rf captions belong to the feedback resistor result; the rest are the
        // verification heading, names and boxes.
        Control<QWidget>(*this, name)->hide();
    }

    for (const LineFieldUse& use : kLineFieldUses) {
        // use is captured by reference into kLineFieldUses, which has static storage and so
        // outlives the window.
        connect(Control<QLineEdit>(*this, use.field), &QLineEdit::textChanged, this, [this, &use] {
            for (const char* box : use.boxes) {
                // This only marks the boxes; they keep their old values until a caption is set on
                // them again.
                SetStale(box, true);
            }
        });
    }

    // Runs the design on the document with this window as its view.
    connect(design, &QPushButton::clicked, this, [this] { DesignCommand(m_document, *this); });
    // The verification needs only this view, not the document.
    connect(reveal, &QPushButton::clicked, this, [this] { ShowVerificationCommand(*this); });

    QWidget* previous = nullptr;
    for (const char* name : {"Picture1", "Command1", "Command2", "Text13", "Text15", "Text16"}) {
        auto* next = Control<QWidget>(*this, name);
        if (previous != nullptr) {
            setTabOrder(previous, next);
        }
        previous = next;
    }
    // Focus starts on the drawing, the head of that order.
    picture->setFocus();
    // The subscription token is kept for the destructor; ShowNoiseDesign runs on every document
    // notification, and once now for the state at creation.
    m_subscription = m_document.Subscribe([this] { ShowNoiseDesign(); });
    ShowNoiseDesign();
}

// Unsubscribing stops the document from calling back into a destroyed window.
Form2::~Form2() { m_document.Unsubscribe(m_subscription); }

void Form2::ShowNoiseDesign() {
    auto* note = Control<QLabel>(*this, "NoiseDesignNote");
    // The label's visibility follows the text: an empty note hides it.
    const std::string text = NoiseDesignNote(m_document.NoiseDesignGoal());
    note->setText(QString::fromStdString(text));
    note->setVisible(!text.empty());
}

void Form2::ShowMessage(const std::string& text) { m_messages(this, QString::fromStdString(text)); }

std::string Form2::FieldText(std::string_view field) const {
    return Control<QLineEdit>(*this, field)->text().toStdString();
}

void Form2::SetCaption(std::string_view label, const std::string& caption) {
    Control<QLabel>(*this, label)->setText(QString::fromStdString(caption));
    SetStale(label, false);  // a caption set is one just computed
}

void Form2::MarkStale() {
    for (const char* box : kValueBoxNames) {
        SetStale(box, true);
    }
}

// Each label gets its own palette. A box set back takes the window's text colour, and a stale one
// takes kStaleTextColour.
void Form2::SetStale(std::string_view box, bool stale) {
    auto* label = Control<QLabel>(*this, box);
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText,
                     stale ? QColor::fromRgb(kStaleTextColour) : palette().color(QPalette::WindowText));
    label->setPalette(colours);
}

// Any name the commands pass must exist, since Control throws otherwise.
void Form2::SetVisible(std::string_view control, bool visible) {
    Control<QWidget>(*this, control)->setVisible(visible);
}

void Form2::SetToolTip(std::string_view control, const std::string& text) {
    Control<QWidget>(*this, control)->setToolTip(QString::fromStdString(text));
}

}  // namespace adatta::ui
