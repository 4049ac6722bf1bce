/*
 * Shows what a source reflection Γs does for the transistor with its feedback, and lets a goal or
 * a click choose that Γs. Update reads the typed noise fields, builds a NoiseRequest from the
 * checked goal, the transistor data and any typed noise, and keeps the result in m_outcome.
 * ShowGoal then turns the goal into m_cursor, ShowCursor fills the readout and verdict from it,
 * and FillChart redraws the Smith chart. ShowGoal reads m_outcome, so it gives dashes until Update
 * has found a device. Edits to the typed noise and "Progetta" write into the document's noise
 * settings, and the design itself goes through the input window's commands.
 */
#include "ui/NoiseWindow.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QVBoxLayout>

#include <cmath>
#include <string>
#include <utility>

#include "commands/Catalogue.h"
#include "commands/Commands.h"
#include "commands/EverydayText.h"
#include "commands/NumberText.h"
#include "commands/ResponseCommand.h"
#include "commands/StabilityReport.h"
#include "engine/Constants.h"
#include "engine/Stability.h"
#include "engine/StabilityCircles.h"
#include "engine/Texts.h"
#include "ui/Form1.h"
#include "ui/Form2.h"
#include "ui/SmithChart.h"
#include "ui/WindowPlacement.h"

namespace adatta::ui {
namespace {

// Each colour ties a chart item to its readout: red for source stability, orange for load
// stability and the ΓL marker, green for Ga circles, purple for NF circles and Γopt, blue for the
// Γs cursor.
const QColor kSourceColour(200, 40, 40);
const QColor kLoadColour(220, 120, 0);
const QColor kGainColour(30, 130, 60);
const QColor kNoiseColour(130, 50, 170);
const QColor kCursorColour(20, 60, 200);
// The side panel may widen to 120 pixels beyond this, so between 380 and 500; the chart takes the
// rest.
constexpr int kPanelWidth = 380;

// The length is passed explicitly, so a view that is not null-terminated converts correctly from
// UTF-8.
QString Q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// An absent value shows a dash instead of a number with units.
QString Db(std::optional<double> value) {
    return value ? Q(Fixed(value, 2)) + QStringLiteral(" dB") : QStringLiteral("—");
}

// Draws one stability boundary and shades the side that is not stable: a circle whose stable side
// is its inside is shaded outside, and the reverse.
void AddRegion(SmithChart& chart, const stability::StabilityRegion& region, const QColor& colour,
               const QString& label) {
    using Shape = stability::StabilityRegion::Shape;
    switch (region.shape) {
    case Shape::kCircle:
        // A circle of zero or negative radius draws nothing.
        if (region.circle.radius > 0.0) {
            chart.AddCircle(region.circle.center, region.circle.radius, colour,
                            region.stableInside ? SmithChart::Shade::kOutside : SmithChart::Shade::kInside, label);
        }
        break;
    // A straight boundary is always shaded on its outside.
    case Shape::kLine: chart.AddLine(region.normal, region.offset, colour, SmithChart::Shade::kOutside, label); break;
    case Shape::kNone: break;
    }
}

// "MAG:DEG" as a design file and the command line write a Γs.
std::string PolarText(rf::Cplx gamma) {
    // The angle is turned from radians to degrees; for Γ = 0.5j this joins ExactNumber's text for
    // 0.5 and for 90 with a colon.
    return ExactNumber(std::abs(gamma)) + ":" + ExactNumber(std::arg(gamma) * 180.0 / kPi);
}

}  // namespace

// m_input may be null. Design then does nothing, and Update keeps the button disabled.
NoiseWindow::NoiseWindow(const AnalysisContext& context)
    : AnalysisWindow(context.document, context.messages, QString()),
      m_input(context.input),
      m_status(new QLabel(this)),
      m_device(new QLabel(this)),
      m_smith(new SmithChart(this)),
      m_goals(new QButtonGroup(this)),
      m_targetNf(new QLineEdit(QStringLiteral("1"), this)),
      m_verdict(new QLabel(this)),
      m_nfMin(new QLineEdit(this)),
      m_gammaOpt(new QLineEdit(this)),
      m_rn(new QLineEdit(this)),
      m_typedNote(new QLabel(this)),
      m_design(new QPushButton(tr("Progetta"), this)) {
    // Object names give each control a fixed name to look it up by.
    setObjectName(QStringLiteral("NoiseWindow"));
    setWindowTitle(tr("Progetto a basso rumore"));
    m_status->setObjectName(QStringLiteral("Status"));
    m_device->setObjectName(QStringLiteral("DeviceNoise"));
    m_smith->setObjectName(QStringLiteral("NoiseSmith"));
    m_targetNf->setObjectName(QStringLiteral("TargetNf"));
    m_verdict->setObjectName(QStringLiteral("Verdict"));
    m_nfMin->setObjectName(QStringLiteral("NfMin"));
    m_gammaOpt->setObjectName(QStringLiteral("GammaOpt"));
    m_rn->setObjectName(QStringLiteral("Rn"));
    m_typedNote->setObjectName(QStringLiteral("TypedNote"));
    m_design->setObjectName(QStringLiteral("Design"));
    for (QLabel* label : {m_status, m_device, m_verdict, m_typedNote}) {
        label->setWordWrap(true);
    }
    // With picking on, clicks and drags on the chart emit Picked, which is connected below to
    // PlaceCursor.
    m_smith->SetPicking(true);

    auto* goals = new QGroupBox(tr("Obiettivo"), this);
    auto* goalsLayout = new QGridLayout(goals);
    const char* const captions[] = {QT_TR_NOOP("massimo guadagno"), QT_TR_NOOP("minimo rumore"),
                                    QT_TR_NOOP("NF obiettivo"), QT_TR_NOOP("Γs scelto")};
    // The loop index becomes each button's id, so the ids 0 to 3 match the Goal enum (kGain,
    // kNoise, kTarget, kChosen). Choice and TakeSettings depend on that match, so captions and
    // names must keep this order.
    const char* const objectNames[] = {"GoalGain", "GoalNoise", "GoalTarget", "GoalChosen"};
    for (int i = 0; i < 4; ++i) {
        auto* button = new QRadioButton(tr(captions[i]), goals);
        button->setObjectName(QString::fromLatin1(objectNames[i]));
        m_goals->addButton(button, i);
        goalsLayout->addWidget(button, i, 0);
    }
    // Maximum gain is checked until TakeSettings reads a kept goal.
    m_goals->button(kGain)->setChecked(true);
    auto* target = new QHBoxLayout;
    target->addWidget(m_targetNf);
    target->addWidget(new QLabel(QStringLiteral("dB"), goals));
    m_targetNf->setMaximumWidth(70);
    // The rows are the button ids, so the NF field sits in column 1 beside the "NF obiettivo"
    // button.
    goalsLayout->addLayout(target, kTarget, 1, Qt::AlignLeft);
    goalsLayout->setColumnStretch(1, 1);

    auto* cursor = new QGroupBox(tr("Cursore Γs (clic o trascina sulla carta)"), this);
    auto* cursorLayout = new QFormLayout(cursor);
    const char* const readoutCaptions[] = {
        "Γs", "ΓL = Γout*", "NF", "Ga", "GT", QT_TR_NOOP("ROS ingresso"), QT_TR_NOOP("ROS uscita")};
    const char* const readoutNames[] = {"GammaS", "GammaL", "NF", "GA", "GT", "InputVswr", "OutputVswr"};
    // The seven captions and names match the seven labels of m_readout.
    for (std::size_t i = 0; i < m_readout.size(); ++i) {
        m_readout[i] = new QLabel(QStringLiteral("—"), cursor);
        m_readout[i]->setObjectName(QString::fromLatin1(readoutNames[i]));
        m_readout[i]->setTextInteractionFlags(Qt::TextSelectableByMouse);
        cursorLayout->addRow(tr(readoutCaptions[i]), m_readout[i]);
    }
    cursorLayout->addRow(m_verdict);

    auto* typed = new QGroupBox(tr("Rumore del transistor"), this);
    auto* typedLayout = new QFormLayout(typed);
    m_nfMin->setPlaceholderText(tr("dal file"));
    m_gammaOpt->setPlaceholderText(tr("modulo:fase, dal file"));
    m_rn->setPlaceholderText(tr("dal file"));
    typedLayout->addRow(QStringLiteral("NFmin [dB]"), m_nfMin);
    typedLayout->addRow(QStringLiteral("Γopt"), m_gammaOpt);
    typedLayout->addRow(QStringLiteral("Rn [ohm]"), m_rn);
    typedLayout->addRow(m_typedNote);

    auto* panel = new QWidget(this);
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addWidget(m_device);
    panelLayout->addWidget(goals);
    panelLayout->addWidget(cursor);
    panelLayout->addWidget(typed);
    panelLayout->addStretch(1);
    panelLayout->addWidget(m_design, 0, Qt::AlignRight);
    panel->setMinimumWidth(kPanelWidth);
    panel->setMaximumWidth(kPanelWidth + 120);

    auto* split = new QSplitter(Qt::Horizontal, this);
    split->addWidget(m_smith);
    split->addWidget(panel);
    split->setStretchFactor(0, 1);
    // Neither the chart nor the panel can be dragged shut.
    split->setChildrenCollapsible(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_status);
    layout->addWidget(split, 1);
    auto* help = new QLabel(
        tr("clic o trascina: Γs, tasto destro trascinato: sposta, rotella: zoom, doppio clic: vista intera"), this);
    help->setWordWrap(true);
    layout->addWidget(help);

    connect(m_smith, &SmithChart::Picked, this, &NoiseWindow::PlaceCursor);
    // The id is ignored: GoalChosen reads checkedId itself.
    connect(m_goals, &QButtonGroup::idClicked, this, [this](int /*id*/) { GoalChosen(); });
    connect(m_targetNf, &QLineEdit::editingFinished, this, [this] {
        // Finishing an edit of the target NF selects that goal, so the typed figure takes effect
        // at once.
        m_goals->button(kTarget)->setChecked(true);
        GoalChosen();
    });
    for (QLineEdit* edit : {m_nfMin, m_gammaOpt, m_rn}) {
        // Any typed noise field that loses focus or gets Enter goes to the document through
        // TypedEdited.
        connect(edit, &QLineEdit::editingFinished, this, &NoiseWindow::TypedEdited);
    }
    connect(m_design, &QPushButton::clicked, this, &NoiseWindow::Design);
    KeepPlacement(*this, QSize(1000, 680));
    StartFollowing(true);
}

NoiseWindow::~NoiseWindow() {
    // A field losing the focus as the window goes says its editing finished: no one is left to hear it.
    for (QLineEdit* edit : {m_targetNf, m_nfMin, m_gammaOpt, m_rn}) {
        // disconnect(this) drops every link from these fields to this window, so a late
        // editingFinished cannot reach GoalChosen or TypedEdited on a window being destroyed.
        edit->disconnect(this);
    }
}

ADATTA_MODULE_WINDOW(adatta_noise_window, NoiseWindow)

void NoiseWindow::TakeSettings() {
    // Copies the document's noise settings into the controls. A goal that ParseGoal rejects leaves
    // the goal buttons as they were.
    const NoiseSettings& kept = Document().Noise();
    m_nfMin->setText(Q(kept.nfMinDb));
    m_gammaOpt->setText(Q(kept.gammaOpt));
    m_rn->setText(Q(kept.rnOhm));
    if (kept.goal == "gammaS") {
        // A "gammaS" text that does not parse keeps the previous m_chosen, but the chosen-Γs goal
        // is still checked.
        if (const std::optional<rf::Cplx> gamma = ParsePolar(kept.gammaS)) {
            m_chosen = *gamma;
        }
        m_goals->button(kChosen)->setChecked(true);
    } else if (const std::optional<NoiseChoice> choice = ParseGoal(kept.goal)) {
        switch (choice->goal) {
        case rf::NoiseGoal::MinimumNoise: m_goals->button(kNoise)->setChecked(true); break;
        case rf::NoiseGoal::TargetNoiseFigure:
            m_targetNf->setText(Q(ExactNumber(choice->targetNfDb)));
            m_goals->button(kTarget)->setChecked(true);
            break;
        // Maximum gain, and any other goal ParseGoal returns, checks the gain button.
        default: m_goals->button(kGain)->setChecked(true); break;
        }
    }
}

NoiseChoice NoiseWindow::Choice() const {
    // With kGain checked, or no button checked (id -1), a default-constructed NoiseChoice is
    // returned.
    switch (m_goals->checkedId()) {
    case kNoise: return {rf::NoiseGoal::MinimumNoise, 0.0, {}};
    case kTarget: {
        const std::optional<double> nf = ParseNumber(m_targetNf->text().toStdString());
        // A target that does not parse or is not finite becomes 0 dB; for example "abc" or "inf"
        // gives 0.
        return {rf::NoiseGoal::TargetNoiseFigure, nf && std::isfinite(*nf) ? *nf : 0.0, {}};
    }
    case kChosen: return {rf::NoiseGoal::ChosenSource, 0.0, m_chosen};
    default: break;
    }
    return {};
}

NoiseRequest NoiseWindow::Request() const {
    NoiseRequest request;
    request.choice = Choice();
    request.data = Document().TransistorData();
    const NoiseTexts texts{m_nfMin->text().toStdString(), m_gammaOpt->text().toStdString(), m_rn->text().toStdString()};
    if (!texts.nfMinDb.empty() || !texts.gammaOpt.empty() || !texts.rnOhm.empty()) {
        // Typed noise is read against 50 ohm. When it fails to read, parameters stays empty and
        // the file's noise block is used, as the note in Update says.
        request.typed = ReadTypedNoise(texts, 50.0).parameters;
    }
    return request;
}

void NoiseWindow::Update(bool /*opened*/) {
    const NoiseTexts texts{m_nfMin->text().toStdString(), m_gammaOpt->text().toStdString(), m_rn->text().toStdString()};
    // Update reads the fields again, separately from Request, to tell the user whether the typed
    // data were accepted.
    const bool typing = !texts.nfMinDb.empty() || !texts.gammaOpt.empty() || !texts.rnOhm.empty();
    const TypedNoiseReading reading = ReadTypedNoise(texts, 50.0);
    if (typing && !reading.parameters) {
        m_typedNote->setText(Q(reading.message) + tr(" Si usano i dati del file."));
        m_typedNote->setStyleSheet(QStringLiteral("color: #b00000;"));
    } else {
        m_typedNote->setStyleSheet(QString());
        m_typedNote->setText(typing ? tr("Scritti: valgono a ogni frequenza, al posto del file.")
                                    : tr("Vuoti: si usa il blocco di rumore del file del transistor."));
    }

    // Everything below depends on whether a device could be built; without one the goals, target,
    // chart and Design button are disabled.
    m_outcome = NoiseOfInputs(Document(), Request());
    const bool known = m_outcome.device.has_value();
    m_smith->setEnabled(known);
    m_targetNf->setEnabled(known);
    // Design also needs an input window to run its commands through.
    m_design->setEnabled(known && m_input != nullptr);
    for (QAbstractButton* button : m_goals->buttons()) {
        button->setEnabled(known);
    }
    if (!known) {
        m_status->setText(Q(m_outcome.message));
        m_status->setStyleSheet(QStringLiteral("color: #b00000;"));
        m_device->clear();
        m_cursor.reset();
        m_smith->Clear();
        // With the cursor reset, ShowCursor puts dashes everywhere and FillChart leaves the chart
        // empty.
        ShowCursor();
        return;
    }
    m_status->setStyleSheet(QString());
    const rf::LowNoiseDevice& device = *m_outcome.device;
    m_status->setText(tr("f0 = %1, Ro = %2; rumore %3")
                          .arg(Q(Quantity(device.fMHz * 1e6, "Hz")), Q(Plain(device.referenceOhm, "ohm")),
                               typing && reading.parameters ? tr("scritto") : tr("dal file del transistor")));
    if (const std::optional<rf::NoiseParameters>& p = device.parameters) {
        m_device->setText(tr("Con la reazione: NFmin = %1, Γopt = %2, Rn = %3")
                              .arg(Db(p->nfMinDb), p->rnOhm > 0.0 ? Q(Polar(p->gammaOpt)) : QStringLiteral("—"),
                                   Q(Plain(p->rnOhm, "ohm"))));
    } else {
        m_device->setText(Q(rf::text::Tr(rf::kNoNoiseParameters)));
    }
    ShowGoal();
}

void NoiseWindow::ShowGoal() {
    // The cursor, the conjugate load and the verdict are cleared first, so a goal that cannot be
    // met leaves dashes and no stale point.
    m_gammaML.reset();
    m_cursor.reset();
    m_verdict->clear();
    if (!m_outcome.device) {
        return;
    }
    const rf::LowNoiseDevice& device = *m_outcome.device;
    const NoiseChoice choice = Choice();
    QString message;
    switch (choice.goal) {
    case rf::NoiseGoal::MaximumGain: {
        const stability::Figures figures = stability::Analyze(device.s);
        // Both matched reflections exist only when a simultaneous conjugate match does; otherwise
        // the message says there is none.
        if (figures.gammaMS && figures.gammaML) {
            m_gammaML = figures.gammaML;
            m_cursor = rf::Readout(device, *figures.gammaMS, *figures.gammaML);
        } else {
            message = Q(catalogue::Tr(messages::kNoMaximumGainSource));
        }
        break;
    }
    case rf::NoiseGoal::ChosenSource:
        // Only a Γs strictly inside the unit circle is evaluated; for example |Γs| = 1.2 gives the
        // "outside" message and no cursor.
        if (std::abs(m_chosen) < 1.0) {
            m_cursor = rf::Readout(device, m_chosen);
        } else {
            message = Q(rf::text::Tr(rf::kSourceOutside));
        }
        break;
    default: {
        // Minimum noise and target NF go through DesignForNoise with 50 ohm at both ports; its
        // point may be empty, and its message is shown whenever it is not empty.
        const rf::NoiseDesign design = rf::DesignForNoise(device, {choice.goal, choice.targetNfDb, {}, {}}, 50.0, 50.0);
        m_cursor = design.at;
        message = Q(design.message);
        break;
    }
    }
    // ShowCursor writes the stability verdict first; a goal message then replaces it in red, so
    // the message wins.
    ShowCursor();
    if (!message.isEmpty()) {
        m_verdict->setText(message);
        m_verdict->setStyleSheet(QStringLiteral("color: #b00000;"));
    }
}

void NoiseWindow::PlaceCursor(Cx gammaS) {
    // Without a device there is no chart to pick on, so the click is ignored.
    if (!m_outcome.device) {
        return;
    }
    m_chosen = gammaS;
    m_goals->button(kChosen)->setChecked(true);
    ShowGoal();
}

void NoiseWindow::ShowCursor() {
    // The readout order is Γs, ΓL, NF, Ga, GT, input VSWR, output VSWR, as in the constructor's
    // captions.
    const std::optional<rf::SourceReadout>& at = m_cursor;
    const auto vswr = [](std::optional<double> v) { return v ? Q(Fixed(v, 2)) : QStringLiteral("—"); };
    m_readout[0]->setText(at ? Q(Polar(at->gammaS)) : QStringLiteral("—"));
    m_readout[1]->setText(at ? Q(Polar(at->gammaL)) : QStringLiteral("—"));
    m_readout[2]->setText(at ? Db(at->nfDb) : QStringLiteral("—"));
    m_readout[3]->setText(at ? Db(at->gaDb) : QStringLiteral("—"));
    m_readout[4]->setText(at ? Db(at->gtDb) : QStringLiteral("—"));
    m_readout[5]->setText(at ? vswr(at->inputVswr) : QStringLiteral("—"));
    m_readout[6]->setText(at ? vswr(at->outputVswr) : QStringLiteral("—"));
    if (at) {
        // The test is SourceReadout::Stable; the text states the 0.95 limit it is meant to show.
        const bool stable = at->Stable();
        m_verdict->setText(stable ? tr("Stabile: |Γout(Γs)| e |Γin(ΓL)| non superano 0.95.")
                                  : Q(rf::OscillationMessage(*at)));
        m_verdict->setStyleSheet(stable ? QString() : QStringLiteral("color: #b00000;"));
    }
    FillChart();
}

void NoiseWindow::FillChart() {
    // The chart is rebuilt whole on every cursor move: stability regions, then NF and Ga circles
    // from m_outcome, then the markers.
    m_smith->Clear();
    if (!m_outcome.device) {
        return;
    }
    const rf::LowNoiseDevice& device = *m_outcome.device;
    m_smith->SetReference(device.referenceOhm);
    AddRegion(*m_smith, stability::SourceStabilityRegion(device.s), kSourceColour, tr("stabilità sorgente (Γs)"));
    AddRegion(*m_smith, stability::LoadStabilityRegion(device.s), kLoadColour, tr("stabilità carico (ΓL)"));
    for (const rf::NoiseFigureCircleAt& c : m_outcome.nfCircles) {
        m_smith->AddCircle(c.circle.center, c.circle.radius, kNoiseColour, SmithChart::Shade::kNone,
                           QStringLiteral("NF = %1").arg(Db(c.nfDb)));
    }
    for (const rf::GainCircleAt& c : m_outcome.gaCircles) {
        m_smith->AddCircle(c.circle.center, c.circle.radius, kGainColour, SmithChart::Shade::kNone,
                           QStringLiteral("Ga = %1").arg(Db(c.gaDb)));
    }
    // Γopt is marked only when Rn is positive and Γopt is known, as in the device line of Update.
    if (device.parameters && device.parameters->rnOhm > 0.0 && device.parameters->gammaOpt) {
        m_smith->AddMarker(*device.parameters->gammaOpt, QStringLiteral("Γopt"), kNoiseColour);
    }
    if (m_cursor) {
        m_smith->AddMarker(m_cursor->gammaS, QStringLiteral("Γs"), kCursorColour);
        if (m_cursor->gammaL) {
            m_smith->AddMarker(*m_cursor->gammaL, QStringLiteral("ΓL"), kLoadColour);
        }
    }
}

void NoiseWindow::GoalChosen() {
    // Switching to the chosen-Γs goal adopts the Γs the current goal placed, so the cursor stays
    // where it was; for example the minimum-noise point becomes the hand-placed one.
    if (m_goals->checkedId() == kChosen && m_cursor) {
        m_chosen = m_cursor->gammaS;
    }
    ShowGoal();
}

void NoiseWindow::TypedEdited() {
    // The three field texts replace the document's typed noise, and the goal and Γs are kept.
    NoiseSettings settings = Document().Noise();
    settings.nfMinDb = m_nfMin->text().toStdString();
    settings.gammaOpt = m_gammaOpt->text().toStdString();
    settings.rnOhm = m_rn->text().toStdString();
    // The document tells every window, this one too, which then shows the new noise data.
    if (settings == Document().Noise()) {
        // Unchanged settings are not written, so the window refreshes itself directly.
        Update(false);
    } else {
        Document().SetNoise(settings);
    }
}

void NoiseWindow::Design() {
    if (m_input == nullptr || !m_outcome.device) {
        return;
    }
    const NoiseRequest request = Request();
    NoiseSettings settings = Document().Noise();
    // The goal and, for the chosen-Γs goal only, its "MAG:DEG" text go into the document before
    // the commands run, so the design file records what was designed.
    settings.goal = GoalName(request.choice);
    settings.gammaS = request.choice.goal == rf::NoiseGoal::ChosenSource ? PolarText(m_chosen) : std::string();
    Document().SetNoise(settings);
    if (request.choice.goal == rf::NoiseGoal::MaximumGain) {
        // The input window's own press, then the results window's, so that the design is complete as with
        // the other goals, its values in the results window.
        MatchCommand(Document(), *m_input);
        // The results window's design runs only after the match was accepted; without a results
        // window the design stops after the match.
        if (Form2* results = m_input->ResultsWindow(); results != nullptr && Document().HasAcceptedMatch()) {
            (void)DesignCommand(Document(), *results);
        }
        return;
    }
    // Refusals are shown by the input window, as its press shows them.
    (void)NoiseDesignCommand(Document(), *m_input, request);
}

}  // namespace adatta::ui
