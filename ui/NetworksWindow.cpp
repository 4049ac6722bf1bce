/*
 * Lets the user choose the matching networks and shows what the design becomes with them: an
 * element table, a bill of materials, gain and DC-path verdicts, and one Smith chart per port. The
 * choices are input and output topology, component value series, part Qs and loaded Q. An edit
 * goes only into the document, through ChoicesEdited. Update designs the networks on the board in
 * use, keeps the result in m_design and a NetworksReport in m_report, and Show fills every view
 * from that report. The bill of materials is saved through a replaceable file chooser, and only
 * while the shown report is current and buildable.
 */
#include "ui/NetworksWindow.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <complex>
#include <string>
#include <utility>

#include "commands/NumberText.h"
#include "commands/ResponseCommand.h"
#include "engine/RecordAmplifier.h"
#include "io/BillOfMaterials.h"
#include "ui/SmithChart.h"
#include "ui/WindowPlacement.h"

namespace adatta::ui {
namespace {

// The length is passed explicitly, so the view does not need to be null-terminated.
QString Q(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// Colours of the three marker kinds in FillSmith: the network's path, its target, and where the
// bought parts land.
const QColor kPathColour(20, 60, 200);
const QColor kTargetColour(200, 40, 40);
const QColor kBoughtColour(30, 130, 60);

// Each item shows a caption and carries the topology's name as its data, so findData and
// currentData work with names rather than indices.
QComboBox* TopologyBox(QWidget* parent, const char* name) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    for (const std::string_view topology : rf::TopologyNames()) {
        box->addItem(Q(TopologyCaption(topology)), Q(topology));
    }
    return box;
}

// An empty field shows the placeholder text; for the part Qs, empty means ideal parts.
QLineEdit* QField(QWidget* parent, const char* name, const QString& placeholder) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setPlaceholderText(placeholder);
    field->setAlignment(Qt::AlignRight);
    field->setMaximumWidth(80);
    return field;
}

QTableWidget* Table(QWidget* parent, const char* name, const QStringList& headers) {
    auto* table = new QTableWidget(0, int(headers.size()), parent);
    table->setObjectName(QString::fromLatin1(name));
    table->setHorizontalHeaderLabels(headers);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->horizontalHeader()->setStretchLastSection(true);
    // Rows are 6 pixels taller than the font height.
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    return table;
}

// Writes only as many cells as given, starting at column 0; a shorter list leaves the rest of the
// row empty, which is what the unrealisable rows rely on.
void SetRow(QTableWidget& table, int row, const QStringList& cells) {
    for (int c = 0; c < cells.size(); ++c) {
        table.setItem(row, c, new QTableWidgetItem(cells[c]));
    }
}

// Empty text is a valid absence (ok true, nullopt); otherwise the text must parse to a number
// above zero. Example: " 50 " gives 50, while "0" or "abc" set ok to false and give nullopt.
std::optional<double> OptionalQ(const QString& text, bool& ok) {
    const QString trimmed = text.trimmed();
    ok = true;
    if (trimmed.isEmpty()) {
        return std::nullopt;
    }
    const std::optional<double> value = ParseNumber(trimmed.toStdString());
    ok = value && *value > 0.0;
    return ok ? value : std::nullopt;
}

// The display counterpart of OptionalQ: no value shows as empty text, which reads back as no
// value.
QString QText(std::optional<double> q) { return q ? Q(ExactNumber(*q)) : QString(); }

// Each network's path from RE or RL (its start) to what the match asks of it, and where the bought parts land.
void FillSmith(SmithChart& chart, const PortReport& port, const QString& start) {
    // Cleared first, so a chart refilled after new choices keeps nothing from the previous report.
    chart.Clear();
    chart.SetReference(port.path.referenceOhm);
    if (!port.path.gamma.empty()) {
        chart.AddTrace(port.path.gamma, kPathColour, Q(port.topology));
        // The path's first point is its start, labelled RE or RL by the caller.
        chart.AddMarker(port.path.gamma.front(), start, kPathColour);
    }
    if (port.path.target) {
        chart.AddMarker(*port.path.target, NetworksWindow::tr("obiettivo"), kTargetColour);
    }
    // The bought-parts marker appears only when it lies more than 1e-3 from the target in the
    // reflection plane, so parts that land on the target add no overlapping marker.
    if (port.path.presented && port.path.target && std::abs(*port.path.presented - *port.path.target) > 1e-3) {
        chart.AddMarker(*port.path.presented, NetworksWindow::tr("con parti acquistate"), kBoughtColour);
    }
}

}  // namespace

// The stale text is this window's own and is passed to the base class; TopologyBox fills both
// topology boxes while the members are initialised.
NetworksWindow::NetworksWindow(const AnalysisContext& context)
    : AnalysisWindow(context.document, context.messages,
                     tr("Reti non aggiornate: i dati sono cambiati, ripeti il progetto.")),
      m_input(TopologyBox(this, "InputTopology")),
      m_output(TopologyBox(this, "OutputTopology")),
      m_series(new QComboBox(this)),
      m_qL(QField(this, "InductorQ", tr("ideale"))),
      m_qC(QField(this, "CapacitorQ", tr("ideale"))),
      m_loadedQ(QField(this, "LoadedQ", QString())),
      m_status(new QLabel(this)),
      m_elements(Table(this, "ElementsTable",
                       {tr("Rete"), tr("Elemento"), tr("Rif."), tr("Esatto"), tr("Acquistato"), tr("Scopo")})),
      m_gain(new QLabel(this)),
      m_dc(new QLabel(this)),
      m_bom(Table(this, "BomTable", {tr("Rif."), tr("Valore"), tr("Serie"), tr("Tolleranza"), tr("Scopo")})),
      m_saveBom(new QPushButton(tr("Salva distinta…"), this)),
      m_inputSmith(new SmithChart(this)),
      m_outputSmith(new SmithChart(this)) {
    setObjectName(QStringLiteral("NetworksWindow"));
    setWindowTitle(tr("Reti di adattamento"));
    // The default chooser is the standard save dialog; SetSaveFileChooser replaces it.
    m_chooser = [](QWidget* over, const QString& title, const QString& filter) {
        return QFileDialog::getSaveFileName(over, title, QString(), filter);
    };
    m_series->setObjectName(QStringLiteral("PartSeries"));
    // Exact comes first, so index 0, which ShowChoices falls back to for an unknown series, means
    // exact values.
    for (const rf::PartSeries s :
         {rf::PartSeries::Exact, rf::PartSeries::E12, rf::PartSeries::E24, rf::PartSeries::E48, rf::PartSeries::E96}) {
        m_series->addItem(Q(SeriesCaption(s)), Q(rf::SeriesName(s)));
    }
    m_status->setObjectName(QStringLiteral("Status"));
    m_status->setWordWrap(true);
    m_gain->setObjectName(QStringLiteral("Gain"));
    m_gain->setWordWrap(true);
    m_dc->setObjectName(QStringLiteral("DcCheck"));
    m_dc->setWordWrap(true);
    m_saveBom->setObjectName(QStringLiteral("SaveBom"));
    m_inputSmith->setObjectName(QStringLiteral("InputSmith"));
    m_outputSmith->setObjectName(QStringLiteral("OutputSmith"));

    auto* choices = new QGridLayout;
    const auto caption = [this](const QString& text) { return new QLabel(text, this); };
    choices->addWidget(caption(tr("Ingresso")), 0, 0);
    choices->addWidget(m_input, 0, 1);
    choices->addWidget(caption(tr("Valori")), 0, 2);
    choices->addWidget(m_series, 0, 3);
    choices->addWidget(caption(tr("Q induttori")), 0, 4);
    choices->addWidget(m_qL, 0, 5);
    choices->addWidget(caption(tr("Uscita")), 1, 0);
    choices->addWidget(m_output, 1, 1);
    choices->addWidget(caption(tr("Q caricato (Pi, T)")), 1, 2);
    choices->addWidget(m_loadedQ, 1, 3);
    choices->addWidget(caption(tr("Q condensatori")), 1, 4);
    choices->addWidget(m_qC, 1, 5);
    choices->setColumnStretch(6, 1);

    auto* left = new QWidget(this);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(m_elements, 1);
    leftLayout->addWidget(m_gain);
    leftLayout->addWidget(m_dc);
    auto* bomHeading = new QHBoxLayout;
    bomHeading->addWidget(caption(tr("<b>Distinta dei componenti</b>")));
    bomHeading->addStretch(1);
    bomHeading->addWidget(m_saveBom);
    leftLayout->addLayout(bomHeading);
    leftLayout->addWidget(m_bom, 1);

    auto* right = new QWidget(this);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(caption(tr("Rete d'ingresso, da RE")));
    rightLayout->addWidget(m_inputSmith, 1);
    rightLayout->addWidget(caption(tr("Rete d'uscita, da RL")));
    rightLayout->addWidget(m_outputSmith, 1);

    auto* split = new QSplitter(Qt::Horizontal, this);
    split->addWidget(left);
    split->addWidget(right);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    split->setChildrenCollapsible(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(StaleNote());
    layout->addLayout(choices);
    layout->addWidget(m_status);
    layout->addWidget(split, 1);

    // The boxes report every index change; ShowChoices blocks their signals, so showing the
    // document's choices does not count as an edit.
    for (QComboBox* box : {m_input, m_output, m_series}) {
        connect(box, &QComboBox::currentIndexChanged, this, [this] { ChoicesEdited(); });
    }
    for (QLineEdit* field : {m_qL, m_qC, m_loadedQ}) {
        // The fields report on editingFinished, so a number is read once when editing ends, not at
        // every key.
        connect(field, &QLineEdit::editingFinished, this, [this] { ChoicesEdited(); });
    }
    connect(m_saveBom, &QPushButton::clicked, this, [this] { SaveBillOfMaterials(); });

    GreyWhileStale(m_elements);
    GreyWhileStale(m_gain);
    GreyWhileStale(m_dc);
    GreyWhileStale(m_bom);
    FadeWhileStale(m_inputSmith);
    FadeWhileStale(m_outputSmith);
    // The boxes' signals are blocked and setText does not emit editingFinished, so opening the
    // window writes nothing back to the document.
    ShowChoices(Document().Networks());
    KeepPlacement(*this, QSize(1120, 700));
    StartFollowing(true);
}

ADATTA_MODULE_WINDOW(adatta_networks_window, NetworksWindow)

void NetworksWindow::SetSaveFileChooser(SaveFileChooser chooser) { m_chooser = std::move(chooser); }

void NetworksWindow::ShowChoices(const NetworkChoices& choices) {
    // The blockers stop currentIndexChanged from reaching ChoicesEdited while the document's
    // choices are shown, and they release on return.
    const QSignalBlocker a(m_input);
    const QSignalBlocker b(m_output);
    const QSignalBlocker c(m_series);
    // findData returns -1 for an unknown name, and the clamp turns that into 0, the first item.
    m_input->setCurrentIndex(std::max(0, m_input->findData(Q(choices.inputTopology))));
    m_output->setCurrentIndex(std::max(0, m_output->findData(Q(choices.outputTopology))));
    m_series->setCurrentIndex(std::max(0, m_series->findData(Q(rf::SeriesName(choices.series)))));
    m_qL->setText(QText(choices.qL));
    m_qC->setText(QText(choices.qC));
    // Unlike qL and qC, loadedQ always holds a number, so this field is always written as one.
    m_loadedQ->setText(Q(ExactNumber(choices.loadedQ)));
    const auto usesQ = [](const std::string& t) { return t == "pi" || t == "tee"; };
    // Loaded Q can be edited only when either port uses a pi or tee network.
    m_loadedQ->setEnabled(usesQ(choices.inputTopology) || usesQ(choices.outputTopology));
}

void NetworksWindow::ChoicesEdited() {
    // Starts from the document's choices, so any members this window does not set keep their
    // values.
    NetworkChoices choices = Document().Networks();
    choices.inputTopology = m_input->currentData().toString().toStdString();
    choices.outputTopology = m_output->currentData().toString().toStdString();
    // An unknown series name falls back to exact values.
    choices.series = rf::SeriesNamed(m_series->currentData().toString().toStdString()).value_or(rf::PartSeries::Exact);
    QStringList refused;
    bool ok = true;
    // A refused Q keeps the document's previous value rather than clearing it; the loaded Q below
    // behaves the same way.
    if (const std::optional<double> q = OptionalQ(m_qL->text(), ok); ok) {
        choices.qL = q;
    } else {
        refused << tr("Q induttori");
    }
    if (const std::optional<double> q = OptionalQ(m_qC->text(), ok); ok) {
        choices.qC = q;
    } else {
        refused << tr("Q condensatori");
    }
    // Unlike the part Qs, the loaded Q has no meaning for empty text: anything other than a
    // positive number is refused.
    const std::optional<double> loaded = ParseNumber(m_loadedQ->text().trimmed().toStdString());
    if (loaded && *loaded > 0.0) {
        choices.loadedQ = *loaded;
    } else {
        refused << tr("Q caricato");
    }
    const auto usesQ = [](const std::string& t) { return t == "pi" || t == "tee"; };
    m_loadedQ->setEnabled(usesQ(choices.inputTopology) || usesQ(choices.outputTopology));
    // The accepted choices reach the document even when some field was refused, so a bad Q does
    // not lose a change of topology or series.
    Document().SetNetworks(choices);
    // Without a refusal the status is left as it was; Show sets it from the next report.
    if (!refused.isEmpty()) {
        m_status->setText(tr("%1: serve un numero maggiore di zero (vuoto: parti ideali per i Q delle parti).")
                              .arg(refused.join(QStringLiteral(", "))));
        m_status->setStyleSheet(QStringLiteral("color: #b00000;"));
    }
}

void NetworksWindow::TakeSettings() { ShowChoices(Document().Networks()); }

void NetworksWindow::Update(bool /*opened*/) {
    const DesignDocument& document = Document();
    const DesignState* matched = document.MatchedRecord();
    // Without a design or a matched record there is nothing to realise.
    if (document.Design() == nullptr || matched == nullptr) {
        // If a report is already shown, its figures stay and only saving is turned off; the hint
        // appears only when no report has ever been made.
        if (!m_report) {
            m_status->setText(
                tr("Prima completa il progetto: qui si realizzano le sue reti di adattamento con parti in commercio."));
            m_status->setStyleSheet(QString());
            m_saveBom->setEnabled(false);
        } else {
            m_saveBom->setEnabled(false);
        }
        return;
    }
    // Designed on BoardInUse, the board that MicrostripWindow::Realize hands to UseBoard.
    m_design = DesignNetworks(document, document.Networks(), document.BoardInUse());
    // m_design is now empty, so saving refuses, while m_report and the views keep the previous
    // ones.
    if (!m_design) {
        return;
    }
    // The targets come from the matched record, one for each port.
    m_report = ReportNetworks(*m_design, rf::InputTarget(*matched), rf::OutputTarget(*matched));
    Show();
    FiguresShown();
}

void NetworksWindow::Show() {
    const NetworksReport& report = *m_report;
    QStringList lines;
    for (const std::string& message : report.messages) {
        lines << Q(message);
    }
    // When the report has no messages, the networks are realisable and free of DC paths, and this
    // is stated in the plain colour.
    if (lines.isEmpty()) {
        m_status->setText(tr("Reti realizzabili, senza percorsi in continua verso massa o verso generatore e carico."));
        m_status->setStyleSheet(QString());
    } else {
        m_status->setText(lines.join(QLatin1Char('\n')));
        m_status->setStyleSheet(QStringLiteral("color: #b00000;"));
    }
    FillElements();
    FillBom();
    m_gain->setText(report.gain.empty() ? QString() : Q(report.gain));
    m_gain->setVisible(!report.gain.empty());
    QStringList dc;
    for (const PortReport* port : {&report.input, &report.output}) {
        if (!port->dcVerdict.empty()) {
            dc << Q(port->title) + QStringLiteral(": ") + Q(port->dcVerdict) + QLatin1Char('.');
        }
    }
    m_dc->setText(dc.join(QLatin1Char('\n')));
    m_dc->setVisible(!dc.isEmpty());
    // Saving needs a buildable report with at least one part.
    m_saveBom->setEnabled(report.buildable && !report.bom.empty());
    FillSmith(*m_inputSmith, report.input, QStringLiteral("RE"));
    FillSmith(*m_outputSmith, report.output, QStringLiteral("RL"));
}

void NetworksWindow::FillElements() {
    const NetworksReport& report = *m_report;
    // Spans from an earlier report's unrealisable rows are cleared along with the rows, so no
    // merged cell carries over.
    m_elements->clearSpans();
    m_elements->setRowCount(0);
    const auto add = [this](const QString& network, const ElementRow& row) {
        const int r = m_elements->rowCount();
        m_elements->insertRow(r);
        SetRow(*m_elements, r,
               {network, Q(row.element), Q(row.reference), Q(row.exact), Q(row.bought), Q(row.purpose)});
    };
    for (const PortReport* port : {&report.input, &report.output}) {
        const QString network = port == &report.input ? tr("ingresso") : tr("uscita");
        // An unrealisable port takes a single row, whose message spans every column after the
        // first.
        if (!port->realisable) {
            const int r = m_elements->rowCount();
            m_elements->insertRow(r);
            SetRow(*m_elements, r, {network, tr("non realizzabile: ") + Q(port->message)});
            m_elements->setSpan(r, 1, 1, m_elements->columnCount() - 1);
            continue;
        }
        for (const ElementRow& row : port->rows) {
            add(network, row);
        }
    }
    // The feedback parts follow both ports, under their own network name.
    for (const ElementRow& row : report.feedback) {
        add(tr("reazione"), row);
    }
}

void NetworksWindow::FillBom() {
    const NetworksReport& report = *m_report;
    // The row count is set once from the report, and the rows are then filled in order.
    m_bom->setRowCount(int(report.bom.size()));
    int r = 0;
    for (const BomTextRow& row : report.bom) {
        SetRow(*m_bom, r++, {Q(row.reference), Q(row.value), Q(row.series), Q(row.tolerance), Q(row.purpose)});
    }
}

bool NetworksWindow::SaveBillOfMaterials() {
    // Also refused while stale, so the file never holds parts for a design that is no longer
    // current.
    if (!m_design || !m_design->Buildable() || IsStale()) {
        return false;
    }
    // An empty path comes back on cancel and means no save.
    QString path = m_chooser(this, tr("Salva distinta dei componenti"), tr("Distinta CSV (*.csv)"));
    if (path.isEmpty()) {
        return false;
    }
    // Example: "parts" becomes "parts.csv", while "parts.txt" stays as chosen.
    if (QFileInfo(path).suffix().isEmpty()) {
        path += QStringLiteral(".csv");
    }
    // What gets written is m_design's built bill of materials, not the text rows of the table.
    if (const io::Status saved = io::SaveBillOfMaterials(path.toStdString(), m_design->built.bom); !saved) {
        // On failure the io error's text is said to the user, and the method returns false.
        Say(Q(saved.error().text));
        return false;
    }
    return true;
}

}  // namespace adatta::ui
