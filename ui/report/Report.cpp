// The report, drawn page by page with Qt's PDF writer.
//
//   Po/Pi [dB] = 10 log10(Po/Pi);  |Vo/Vi| = sqrt(RL Po/Pi / RE)
// The stability figures are those of the stability window, for the record's transistor and feedback.
#include "ui/report/Report.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <string_view>
#include <vector>

#include "commands/Catalogue.h"
#include "commands/NumberText.h"
#include "commands/ResponseCommand.h"
#include "commands/SweepCommand.h"
#include "engine/BoardNetwork.h"
#include "engine/Constants.h"
#include "io/TextFile.h"
#include "ui/art/Art.h"
#include "ui/report/BoardDrawing.h"
#include "ui/report/ResponsePlot.h"

namespace adatta::report {
namespace {

// Passes the view's length explicitly, so the text need not be NUL-terminated.
QString Q(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// Results as the windows show them.
QString Shown(double x) { return Q(FormatNumber(x)); }

// Inputs as short as they can be, "." as separator whatever the locale.
QString Typed(double x) {
    // std::to_chars in general format with precision 6 gives at most six significant digits,
    // always with "." and without trailing zeros, choosing fixed or scientific like %g. For
    // example 50 gives "50" and 0.000012345 gives "1.2345e-05". The 32-byte buffer holds any such
    // result.
    std::array<char, 32> buffer{};
    const auto r = std::to_chars(buffer.data(), buffer.data() + buffer.size(), x, std::chars_format::general, 6);
    return QString::fromLatin1(buffer.data(), qsizetype(r.ptr - buffer.data()));
}

// The sign of the imaginary part becomes the separator and its magnitude is printed. For example
// {25, -12.5} with "ohm" gives "25 - j 12.5 ohm".
QString ShownComplex(const Complex& z, const char* unit) {
    return Shown(z.re) + (z.im < 0 ? QStringLiteral(" - j ") : QStringLiteral(" + j ")) + Shown(std::fabs(z.im)) +
           QStringLiteral(" ") + QString::fromUtf8(unit);
}

// Writes down the page, opening a new one when the next block does not fit.
class PageWriter {
public:
    // The page size is read once from the viewport and every position is measured in its units.
    // WritePdfReport sets 72 dpi, so a unit is one point. m_y is the distance already used down
    // the current page.
    PageWriter(QPdfWriter& writer, QPainter& painter) : m_writer(writer), m_painter(painter) {
        m_width = painter.viewport().width();
        m_height = painter.viewport().height();
        SetFont(10, false);
    }

    // Replaces the painter's whole font. Every method that changes the size ends with SetFont(10,
    // false), and the height estimates copy the painter's font, so both rely on this 10 pt regular
    // default being in place between calls.
    void SetFont(double points, bool bold) {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSizeF(points);
        font.setBold(bold);
        // No ligatures: "fi" stays two letters for whoever searches the PDF's text.
        font.setStyleStrategy(QFont::PreferNoShaping);
        m_painter.setFont(font);
    }

    // Starts a new page only when the block would cross the bottom edge, and it never splits the
    // block. For example, with m_y = 700 on an 800-high page, a 120-high block moves to the top of
    // the next page.
    void Room(double height) {
        if (m_y + height > m_height) {
            m_writer.newPage();
            m_y = 0;
        }
    }

    void NewPage() {
        m_writer.newPage();
        m_y = 0;
    }

    // The Room check asks for three line heights, so a title is not left alone at the foot of a
    // page. The spacing used is 0.6 line heights above and 1.3 after, 1.9 in all, which is the
    // figure TitleHeight reports.
    void Title(const QString& text, double points) {
        SetFont(points, true);
        const double h = QFontMetricsF(m_painter.font()).height();
        Room(h * 3);
        m_y += h * 0.6;
        m_painter.drawText(QPointF(0, m_y + QFontMetricsF(m_painter.font()).ascent()), text);
        m_y += h * 1.3;
        SetFont(10, false);
    }

    // Rows of cells; the columns start at the given fractions of the width.
    void Table(const std::vector<QStringList>& rows, const std::vector<double>& columns, bool header = false) {
        // Each row checks for room on its own, so a long table may continue on the next page. When
        // it does, the bold header row stays on the first page only.
        for (std::size_t r = 0; r < rows.size(); ++r) {
            SetFont(9, header && r == 0);
            const QFontMetricsF metrics(m_painter.font());
            const double h = metrics.height() * 1.25;
            Room(h);
            // Each cell is drawn at its column's fraction of the width. Cells beyond the number of
            // columns are not drawn: with three fractions, a fourth cell is dropped.
            for (int c = 0; c < rows[r].size() && c < int(columns.size()); ++c) {
                m_painter.drawText(QPointF(columns[std::size_t(c)] * m_width, m_y + metrics.ascent()), rows[r][c]);
            }
            m_y += h;
        }
        SetFont(10, false);
    }

    void Paragraph(const QString& text, QColor color = Qt::black) {
        SetFont(9, false);
        // Measures the wrapped text at full width inside an unbounded height, so the Room check
        // and the drawing use the same block height.
        const QRectF bounds = m_painter.boundingRect(QRectF(0, 0, m_width, 1e6), Qt::TextWordWrap, text);
        Room(bounds.height());
        // The save/restore pair keeps the colour on this paragraph only; later text stays black.
        m_painter.save();
        m_painter.setPen(color);
        m_painter.drawText(QRectF(0, m_y, m_width, bounds.height()), Qt::TextWordWrap, text);
        m_painter.restore();
        // The 2-unit gap after a paragraph is the same one ParagraphHeight adds.
        m_y += bounds.height() + 2;
        SetFont(10, false);
    }

    // Scales the pixmap to the full width and keeps its aspect ratio. For example, an 800 × 400
    // pixmap on a 500-wide page takes 250 units, plus a 6-unit gap.
    void Picture(const QPixmap& picture) {
        const double w = m_width;
        const double h = w * picture.height() / picture.width();
        Room(h);
        m_painter.drawPixmap(QRectF(0, m_y, w, h), picture, QRectF(picture.rect()));
        m_y += h + 6;
    }

    [[nodiscard]] QPainter* Painter() const { return &m_painter; }

    // What each part above takes down the page, so that a section can be kept on one page.
    [[nodiscard]] double TitleHeight(double points) const { return Metrics(points, true).height() * 1.9; }
    // The height methods copy the arithmetic of Title, Table, Paragraph and Picture. Any change to
    // the spacing there must be repeated here, or a section kept together with Room may break
    // across pages.
    [[nodiscard]] double TableHeight(std::size_t rows) const {
        return Metrics(9, false).height() * 1.25 * double(rows);
    }
    // The painter's current font was set by SetFont, so it has the same family and shaping that
    // Paragraph will use; only the size and weight are changed to match.
    [[nodiscard]] double ParagraphHeight(const QString& text) const {
        QFont font = m_painter.font();
        font.setPointSizeF(9);
        font.setBold(false);
        return QFontMetricsF(font).boundingRect(QRectF(0, 0, m_width, 1e6), Qt::TextWordWrap, text).height() + 2;
    }
    [[nodiscard]] double PictureHeight(const QPixmap& picture) const {
        return m_width * picture.height() / picture.width() + 6;
    }

    // A block of the given height for the caller to paint in.
    QRectF Block(double height) {
        Room(height);
        const QRectF r(0, m_y, m_width, height);
        m_y += height + 6;
        return r;
    }

private:
    [[nodiscard]] QFontMetricsF Metrics(double points, bool bold) const {
        QFont font = m_painter.font();
        font.setPointSizeF(points);
        font.setBold(bold);
        return QFontMetricsF(font);
    }

    QPdfWriter& m_writer;
    QPainter& m_painter;
    double m_width = 0;
    double m_height = 0;
    double m_y = 0;
};

// Example: -1.5708 rad gives "-90.0002°", printed with Typed's six significant digits.
QString Degrees(double radians) { return Typed(radians * 180.0 / kPi) + QStringLiteral("°"); }

// The feedback element as the stability window names it: "Rf = 1.1 kohm + Lf = 0.33 uH".
QString FeedbackElement(const DesignState& s) {
    // Gives an empty string when there is no feedback; the callers test for that with isEmpty.
    return s.feedback == Feedback::None ? QString() : Q(FeedbackText(StabilityInputsOf(s)));
}

// The Touchstone rows appear only when the inputs came from a file. The rows for the S-parameters
// use three columns: name, magnitude and phase.
void WriteInputs(PageWriter& page, const DesignState& s, const std::optional<TransistorFile>& file) {
    page.Title(QCoreApplication::translate("Report", "Dati d'ingresso"), 12);
    // names[k] is paired with Smag[k] and Sphase[k] by index, so this order must follow the order
    // of those arrays.
    const char* names[4] = {"S11", "S12", "S21", "S22"};
    std::vector<QStringList> rows;
    if (file) {
        rows.push_back({QCoreApplication::translate("Report", "File Touchstone"), Q(file->name)});
        rows.push_back(
            {QCoreApplication::translate("Report", "Frequenza letta"), Typed(file->fMHz) + QStringLiteral(" MHz")});
    }
    for (std::size_t k = 0; k < 4; ++k) {
        rows.push_back({QString::fromLatin1(names[k]),
                        QCoreApplication::translate("Report", "modulo %1").arg(Typed(s.Smag[k])),
                        QCoreApplication::translate("Report", "fase %1").arg(Degrees(s.Sphase[k]))});
    }
    rows.push_back({QStringLiteral("Ro"), Typed(s.Ro) + QStringLiteral(" ohm")});
    rows.push_back({QStringLiteral("RE"), Typed(s.RE) + QStringLiteral(" ohm")});
    rows.push_back({QStringLiteral("RL"), Typed(s.RL) + QStringLiteral(" ohm")});
    rows.push_back({QCoreApplication::translate("Report", "Frequenza"), Typed(s.fMHz) + QStringLiteral(" MHz")});
    const QString element = FeedbackElement(s);
    rows.push_back({QCoreApplication::translate("Report", "Reazione"),
                    element.isEmpty() ? QCoreApplication::translate("Report", "nessuna reazione") : element});
    rows.push_back({QStringLiteral("Zos"), Typed(s.Zos) + QStringLiteral(" ohm")});
    rows.push_back({QStringLiteral("kv stub"), Typed(s.kvs)});
    rows.push_back({QCoreApplication::translate("Report", "kv trasformatori"), Typed(s.kva)});
    page.Table(rows, {0.0, 0.3, 0.55});
}

// The figures come from the same StabilityReport that WriteStability shows. When the match is
// reported with feedback, the K and μ labels get a suffix saying so.
void WriteMatch(PageWriter& page, const DesignState& s, const StabilityReport& stability) {
    page.Title(QCoreApplication::translate("Report", "Adattamento coniugato simultaneo"), 12);
    // The two-port that was matched: with its feedback, when there is one.
    const stability::Figures& f = stability.Chosen().figures;
    const QString withFeedback =
        stability.withFeedback ? QCoreApplication::translate("Report", " (con la reazione)") : QString();
    page.Table(
        {
            {QStringLiteral("Zi"), ShownComplex(s.Zi, "ohm")},
            {QStringLiteral("Zo"), ShownComplex(s.Zo, "ohm")},
            {QStringLiteral("Po / Pi"),
             Shown(s.PoPi) + QStringLiteral("  (") + Shown(10.0 * std::log10(s.PoPi)) + QStringLiteral(" dB)")},
            {QStringLiteral("K") + withFeedback, f.K ? Shown(*f.K) : Q(KText(f, 0))},
            {QStringLiteral("μ") + withFeedback, f.mu ? Shown(*f.mu) : QStringLiteral("—")},
        },
        {0.0, 0.3});
}

// |Vo/Vi| is sqrt(RL·Po/Pi / RE). For example, RL = RE = 50 ohm with PoPi = 100 gives 10. Rf is
// listed in kohm only when there is feedback, and as "infinito" otherwise.
void WriteNetworks(PageWriter& page, const DesignState& s) {
    page.Title(QCoreApplication::translate("Report", "Reti di adattamento"), 12);
    const bool feedback = s.feedback != Feedback::None;
    page.Table(
        {
            {QCoreApplication::translate("Report", "Ls in (stub d'ingresso)"), Shown(s.LsIn) + QStringLiteral(" mm")},
            {QCoreApplication::translate("Report", "Ls out (stub d'uscita)"), Shown(s.LsOut) + QStringLiteral(" mm")},
            {QCoreApplication::translate("Report", "lambda / 4 (trasformatori)"),
             Shown(s.lambdaQuarter) + QStringLiteral(" mm")},
            {QStringLiteral("Zoin"), Shown(s.Zoin) + QStringLiteral(" ohm")},
            {QStringLiteral("Zoout"), Shown(s.Zoout) + QStringLiteral(" ohm")},
            {QStringLiteral("Zos"), Shown(s.Zos) + QStringLiteral(" ohm")},
            {QStringLiteral("|Vo/Vi|"), Shown(std::sqrt(s.RL * s.PoPi / s.RE))},
            {QStringLiteral("Rf"),
             feedback ? Shown(s.RfShown) + QStringLiteral(" kohm") : QCoreApplication::translate("Report", "infinito")},
        },
        {0.0, 0.3});
}

void WriteVerification(PageWriter& page, const DesignState& s) {
    page.Title(QCoreApplication::translate("Report", "Verifica"), 12);
    page.Table(
        {
            {QCoreApplication::translate("Report", "Zitot (vista dal generatore)"), ShownComplex(s.Zitot, "ohm")},
            {QCoreApplication::translate("Report", "Zotot (vista dal carico)"), ShownComplex(s.Zotot, "ohm")},
        },
        {0.0, 0.3});
}

// The figures as the stability window shows them, bare and with the chosen feedback.
void WriteStability(PageWriter& page, const StabilityReport& report) {
    // An empty feedback element means the line above the table ends with ", senza retroazione".
    const QString element = Q(FeedbackText(report.inputs));
    const QString about = QStringLiteral("f = ") + Typed(report.inputs.fMHz) + QStringLiteral(" MHz, Ro = ") +
                          Q(ResistanceText(report.inputs.z0)) +
                          (element.isEmpty() ? QCoreApplication::translate("Report", ", senza retroazione")
                                             : QStringLiteral(", ") + element);
    using Text = std::string (*)(const stability::Figures&);
    // The lambdas capture nothing, so they convert to the Text function pointer. The captions
    // marked QT_TRANSLATE_NOOP are translated later under the "Report" context. Unmarked ones such
    // as "K" pass through translate unchanged.
    const std::pair<const char*, Text> figures[] = {
        {"K", [](const stability::Figures& f) { return KText(f, 4); }},
        {"|Δ|", [](const stability::Figures& f) { return Fixed(f.deltaMag, 4); }},
        {QT_TRANSLATE_NOOP("Report", "μ (carico)"), [](const stability::Figures& f) { return Fixed(f.mu, 4); }},
        {QT_TRANSLATE_NOOP("Report", "μ′ (sorgente)"), [](const stability::Figures& f) { return Fixed(f.muPrime, 4); }},
        {"MAG [dB]", [](const stability::Figures& f) { return Fixed(stability::ToDecibels(f.MAG), 2); }},
        {"MSG [dB]", [](const stability::Figures& f) { return Fixed(stability::ToDecibels(f.MSG), 2); }},
        {QT_TRANSLATE_NOOP("Report", "U (unilateralità)"), [](const stability::Figures& f) { return Fixed(f.U, 4); }},
    };
    const bool feedback = report.inputs.feedback != Feedback::None;
    // The header row comes first. The third column exists only when the inputs have feedback, and
    // then every later row gets a third cell too.
    std::vector<QStringList> rows{{QString(), QCoreApplication::translate("Report", "senza retroazione")}};
    if (feedback) {
        rows[0] << QCoreApplication::translate("Report", "con %1").arg(element);
    }
    for (const auto& [caption, text] : figures) {
        QStringList row{QCoreApplication::translate("Report", caption), Q(text(report.bare.figures))};
        if (feedback) {
            // A dash stands in the feedback column when feedback was asked for but no figures with
            // it came back.
            row << (report.withFeedback ? Q(text(report.withFeedback->figures)) : QStringLiteral("—"));
        }
        rows.push_back(row);
    }
    QStringList verdicts{QCoreApplication::translate("Report", "Senza retroazione: ") +
                         Q(StabilityVerdict(report.bare.figures))};
    // A second verdict line is written only with feedback figures or a failed feedback; otherwise
    // the bare verdict is followed directly by the suggestion.
    if (report.withFeedback) {
        verdicts << QCoreApplication::translate("Report", "Con retroazione: ") +
                        Q(StabilityVerdict(report.withFeedback->figures));
    } else if (report.feedbackFailed) {
        verdicts << QCoreApplication::translate(
            "Report", "Con retroazione: il transistore con questa retroazione non ha parametri S");
    }
    verdicts << Q(SuggestionText(report.suggestion));

    // Adds up the heights of everything drawn below, in the same order, so that one Room check
    // keeps the section on one page. Each drawing call still checks for room on its own, and those
    // checks then pass.
    double height = page.TitleHeight(12) + page.ParagraphHeight(about) + page.TableHeight(rows.size());
    for (const QString& verdict : verdicts) {
        height += page.ParagraphHeight(verdict);
    }
    page.Room(height);
    page.Title(QCoreApplication::translate("Report", "Stabilità e guadagno a f0"), 12);
    page.Paragraph(about);
    page.Table(rows, {0.0, 0.3, 0.55}, true);
    for (const QString& verdict : verdicts) {
        page.Paragraph(verdict);
    }
}

// QString::number does not depend on the locale, so the decimal separator is always ".".
QString Number(double value) { return QString::number(value, 'g', 6); }

QString BandText(const std::optional<response::Band>& band) {
    return band ? Number(band->loMHz) + QStringLiteral(" – ") + Number(band->hiMHz) + QStringLiteral(" MHz")
                : QCoreApplication::translate("Report", "non definita");
}

QString DbText(const std::optional<double>& value) {
    return value ? Number(*value) + QStringLiteral(" dB") : QStringLiteral("—");
}

void WriteResponse(PageWriter& page, const response::Sweep& sweep) {
    constexpr double kPlotHeight = 330;
    // Reads the first and last points unchecked, so the sweep must not be empty. WritePdfReport
    // tests that before calling.
    QString about =
        QCoreApplication::translate("Report", "Da %1 a %2 MHz, %3 punti; riferimenti RE = %4 ohm, RL = %5 ohm; ")
            .arg(Number(sweep.points.front().fMHz), Number(sweep.points.back().fMHz),
                 QString::number(sweep.points.size()), Number(sweep.RE), Number(sweep.RL));
    about += sweep.transistorHeldConstant
                 ? Q(catalogue::Tr(messages::kTransistorHeldConstant)) +
                       QCoreApplication::translate("Report", " (quelli di f0, a ogni frequenza)")
                 : QCoreApplication::translate("Report", "S del transistor dal file, interpolati tra i suoi punti");
    const response::Figures& f = sweep.figures;
    const std::vector<QStringList> rows{
        {QCoreApplication::translate("Report", "GT a f0"), DbText(f.gainAtF0Db)},
        {QCoreApplication::translate("Report", "Banda a -1 dB"), BandText(f.gain1Db)},
        {QCoreApplication::translate("Report", "Banda a -3 dB"), BandText(f.gain3Db)},
        {QCoreApplication::translate("Report", "Ondulazione nella banda a -3 dB"), DbText(f.rippleDb)},
        {QCoreApplication::translate("Report", "Piattezza di GT su tutta la banda calcolata"),
         DbText(f.gainFlatnessDb)},
        {QCoreApplication::translate("Report", "RL d'ingresso > 10 dB"), BandText(f.inputRl10Db)},
        {QCoreApplication::translate("Report", "RL d'uscita > 10 dB"), BandText(f.outputRl10Db)},
    };
    QStringList runs;
    for (const response::RiskRange& range : f.oscillationRisk) {
        runs << (range.side == response::Side::Input ? QCoreApplication::translate("Report", "ingresso da %1 a %2 MHz")
                                                     : QCoreApplication::translate("Report", "uscita da %1 a %2 MHz"))
                    .arg(Number(range.fromMHz), Number(range.toMHz));
    }
    const QString risk = runs.isEmpty()
                             ? QString()
                             : QCoreApplication::translate("Report", "Può oscillare (|Γin| o |Γout| ≥ 1): ") +
                                   runs.join(QStringLiteral(", ")) + QLatin1Char('.');
    // Reserves the title, the paragraph, the plot with Block's 6-unit gap, the table and the
    // optional risk paragraph together.
    page.Room(page.TitleHeight(12) + page.ParagraphHeight(about) + kPlotHeight + 6 + page.TableHeight(rows.size()) +
              (risk.isEmpty() ? 0.0 : page.ParagraphHeight(risk)));
    page.Title(QCoreApplication::translate("Report", "Risposta in frequenza"), 12);
    page.Paragraph(about);
    // The block is painted at once, before the Table call below can move to a new page.
    PaintResponse(*page.Painter(), page.Block(kPlotHeight), sweep);
    page.Table(rows, {0.0, 0.35});
    if (!risk.isEmpty()) {
        page.Paragraph(risk);
    }
}

// Example: Γ = 0.5j gives "0.5 ∠ 90°". A missing Γ gives a dash.
QString PolarText(std::optional<rf::Cplx> gamma) {
    if (!gamma) {
        return QStringLiteral("—");
    }
    return Typed(std::abs(*gamma)) + QStringLiteral(" ∠ ") + Degrees(std::arg(*gamma));
}

// A Smith chart's frame (the unit circle, circles of constant resistance and arcs of constant reactance)
// with the noise figure and available-gain circles, Γopt and the design's Γs.
void PaintNoiseCircles(QPainter& painter, const QRectF& area, const ReportNoise& noise) {
    // The radius leaves a 4-unit margin inside the smaller side. The y term is negated because
    // page y grows downwards while the imaginary axis goes up.
    const double radius = std::min(area.width(), area.height()) / 2.0 - 4.0;
    const QPointF centre = area.center();
    const auto at = [&](rf::Cplx gamma) {
        return QPointF(centre.x() + radius * gamma.real(), centre.y() - radius * gamma.imag());
    };
    const auto circle = [&](rf::Cplx c, double r) { painter.drawEllipse(at(c), radius * r, radius * r); };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath inside;
    inside.addEllipse(centre, radius, radius);
    painter.setPen(QPen(QColor(190, 190, 190), 0.5));
    painter.setBrush(Qt::NoBrush);
    painter.setClipPath(inside);
    // A circle of constant resistance r has its centre at r/(1+r) and radius 1/(1+r): r = 1 gives
    // centre 0.5 and radius 0.5. A reactance arc ±x has its centre at (1, ±1/x) and radius 1/x.
    // The clip to the unit circle keeps only the part inside the chart.
    for (const double r : {0.2, 0.5, 1.0, 2.0, 5.0}) {
        circle({r / (1.0 + r), 0.0}, 1.0 / (1.0 + r));
    }
    for (const double x : {0.2, 0.5, 1.0, 2.0, 5.0}) {
        circle({1.0, 1.0 / x}, 1.0 / x);
        circle({1.0, -1.0 / x}, 1.0 / x);
    }
    // The real axis is the line of zero reactance.
    painter.drawLine(at({-1.0, 0.0}), at({1.0, 0.0}));
    // Clipping is turned off so the chart's outline is drawn whole, then replaced by the area's
    // rectangle for the circles below.
    painter.setClipping(false);
    painter.setPen(QPen(Qt::black, 1.0));
    painter.drawEllipse(centre, radius, radius);
    // The circles may reach outside the chart: clipped to the area.
    painter.setClipRect(area);
    painter.setPen(QPen(QColor(130, 50, 170), 1.0));
    for (const rf::NoiseFigureCircleAt& c : noise.outcome.nfCircles) {
        circle(c.circle.center, c.circle.radius);
    }
    painter.setPen(QPen(QColor(30, 130, 60), 1.0, Qt::DashLine));
    for (const rf::GainCircleAt& c : noise.outcome.gaCircles) {
        circle(c.circle.center, c.circle.radius);
    }
    const auto mark = [&](rf::Cplx gamma, const QColor& colour, const QString& label) {
        painter.setPen(QPen(colour, 1.5));
        painter.setBrush(colour);
        painter.drawEllipse(at(gamma), 2.5, 2.5);
        painter.setBrush(Qt::NoBrush);
        painter.drawText(at(gamma) + QPointF(5, -4), label);
    };
    const std::optional<rf::NoiseParameters>& p =
        noise.outcome.device ? noise.outcome.device->parameters : std::optional<rf::NoiseParameters>();
    // Γopt is marked only when Rn is above zero and a Γopt is present, matching the table in
    // WriteNoise.
    if (p && p->rnOhm > 0.0 && p->gammaOpt) {
        mark(*p->gammaOpt, QColor(130, 50, 170), QStringLiteral("Γopt"));
    }
    if (noise.outcome.design.at) {
        mark(noise.outcome.design.at->gammaS, QColor(20, 60, 200), QStringLiteral("Γs"));
    }
    painter.restore();
}

void WriteNoise(PageWriter& page, const ReportNoise& noise) {
    constexpr double kChartHeight = 300;
    const NoiseOutcome& o = noise.outcome;
    std::vector<QStringList> rows;
    rows.push_back({QCoreApplication::translate("Report", "Obiettivo"), Q(GoalText(noise.goal))});
    // The device rows appear only when the noise parameters are known. With Rn = 0, the Γopt row
    // shows a dash.
    if (o.device && o.device->parameters) {
        const rf::NoiseParameters& p = *o.device->parameters;
        rows.push_back({QCoreApplication::translate("Report", "NFmin (con la reazione)"), DbText(p.nfMinDb)});
        rows.push_back({QCoreApplication::translate("Report", "Γopt (con la reazione)"),
                        p.rnOhm > 0.0 ? PolarText(p.gammaOpt) : QStringLiteral("—")});
        rows.push_back(
            {QCoreApplication::translate("Report", "Rn (con la reazione)"), Number(p.rnOhm) + QStringLiteral(" ohm")});
    }
    if (const std::optional<rf::SourceReadout>& at = o.design.at) {
        rows.push_back({QStringLiteral("Γs"), PolarText(at->gammaS)});
        rows.push_back({QStringLiteral("ΓL"), PolarText(at->gammaL)});
        rows.push_back({QCoreApplication::translate("Report", "NF del transistor a Γs"), DbText(at->nfDb)});
        rows.push_back({QStringLiteral("GA / GT"), DbText(at->gaDb) + QStringLiteral(" / ") + DbText(at->gtDb)});
    }
    rows.push_back(
        {QCoreApplication::translate("Report", "NF dell'amplificatore a f0 (linee ideali)"), DbText(noise.nfAmpDb)});
    if (noise.nfBoardDb) {
        rows.push_back({QCoreApplication::translate("Report", "NF dell'amplificatore a f0 (microstriscia)"),
                        DbText(noise.nfBoardDb)});
    }
    if (noise.nfBuiltDb) {
        rows.push_back({QCoreApplication::translate("Report", "NF dell'amplificatore a f0 (parti acquistate)"),
                        DbText(noise.nfBuiltDb)});
    }
    QStringList circles;
    for (const rf::NoiseFigureCircleAt& c : o.nfCircles) {
        circles << Number(c.nfDb);
    }
    QString about = circles.isEmpty() ? QString()
                                      : QCoreApplication::translate("Report", "Cerchi di NF costante (viola): ") +
                                            circles.join(QStringLiteral(", ")) + QStringLiteral(" dB");
    QStringList gains;
    for (const rf::GainCircleAt& c : o.gaCircles) {
        gains << Number(c.gaDb);
    }
    if (!gains.isEmpty()) {
        about += QCoreApplication::translate("Report", "; cerchi di guadagno disponibile (verdi, tratteggiati): ") +
                 gains.join(QStringLiteral(", ")) + QStringLiteral(" dB");
    }
    const bool chart = o.device.has_value();
    // The title, the table and the chart are reserved together. The chart is drawn only when the
    // device's data are known.
    page.Room(page.TitleHeight(12) + page.TableHeight(rows.size()) + (chart ? kChartHeight + 6 : 0.0));
    page.Title(QCoreApplication::translate("Report", "Rumore"), 12);
    page.Table(rows, {0.0, 0.45});
    if (!o.message.empty()) {
        page.Paragraph(Q(o.message));
    }
    if (chart) {
        if (!about.isEmpty()) {
            page.Paragraph(about);
        }
        PaintNoiseCircles(*page.Painter(), page.Block(kChartHeight), noise);
    }
}

void WriteDiagrams(PageWriter& page, const DesignState& s) {
    const QString inputValues =
        QStringLiteral("S11 = ") + Typed(s.Smag[kS11]) + QStringLiteral(" ∠ ") + Degrees(s.Sphase[kS11]) +
        QStringLiteral(",  S21 = ") + Typed(s.Smag[kS21]) + QStringLiteral(" ∠ ") + Degrees(s.Sphase[kS21]) +
        QStringLiteral(",  S12 = ") + Typed(s.Smag[kS12]) + QStringLiteral(" ∠ ") + Degrees(s.Sphase[kS12]) +
        QStringLiteral(",  S22 = ") + Typed(s.Smag[kS22]) + QStringLiteral(" ∠ ") + Degrees(s.Sphase[kS22]) +
        QStringLiteral(";  RE = ") + Typed(s.RE) + QStringLiteral(" ohm,  RL = ") + Typed(s.RL) +
        QStringLiteral(" ohm,  f = ") + Typed(s.fMHz) + QStringLiteral(" MHz,  ") +
        (s.feedback != Feedback::None ? FeedbackElement(s) : QCoreApplication::translate("Report", "senza reazione"));
    const QString networkValues = QStringLiteral("Ls in = ") + Shown(s.LsIn) + QStringLiteral(" mm,  Ls out = ") +
                                  Shown(s.LsOut) + QStringLiteral(" mm,  lambda / 4 = ") + Shown(s.lambdaQuarter) +
                                  QStringLiteral(" mm,  Zoin = ") + Shown(s.Zoin) + QStringLiteral(" ohm,  Zoout = ") +
                                  Shown(s.Zoout) + QStringLiteral(" ohm,  Zos = ") + Shown(s.Zos) +
                                  QStringLiteral(" ohm,  kv stub = ") + Typed(s.kvs) +
                                  QCoreApplication::translate("Report", ",  kv trasformatori = ") + Typed(s.kva);
    // Each diagram stays on one page with its values.
    const std::pair<QString, QPixmap> diagrams[] = {
        {QCoreApplication::translate("Report", "Schema d'ingresso"), art::InputCircuit()},
        {QCoreApplication::translate("Report", "Schema delle reti di adattamento"), art::ResultsCircuit()}};
    const QString values[] = {inputValues, networkValues};
    // Each diagram is kept on one page with its title and its line of values, using the same
    // height sums as the calls below.
    for (std::size_t k = 0; k < 2; ++k) {
        page.Room(page.TitleHeight(12) + page.PictureHeight(diagrams[k].second) + page.ParagraphHeight(values[k]));
        page.Title(diagrams[k].first, 12);
        page.Picture(diagrams[k].second);
        page.Paragraph(values[k]);
    }
}

void WriteMicrostrip(PageWriter& page, const microstrip::Board& board, const rf::AmplifierOnBoard& lines) {
    // The microstrip section always starts on a fresh page.
    page.NewPage();
    page.Title(QCoreApplication::translate("Report", "Realizzazione in microstriscia"), 12);
    page.Paragraph(
        QCoreApplication::translate("Report", "Scheda: εr = %1,  h = %2 mm,  t = %3 µm,  tan δ = %4,  σ = %5 S/m")
            .arg(Typed(board.er), Typed(board.hMm), Typed(board.tUm), Typed(board.tand), Shown(board.sigmaSm)));
    std::vector<QStringList> rows{{QCoreApplication::translate("Report", "Linea"), QStringLiteral("Z0 (ohm)"),
                                   QStringLiteral("W (mm)"), QStringLiteral("εeff"), QStringLiteral("kv"),
                                   QStringLiteral("λg (mm)"), QCoreApplication::translate("Report", "gradi"),
                                   QStringLiteral("l (mm)"), QCoreApplication::translate("Report", "perdita (dB)")}};
    QStringList notes;
    for (const rf::AmplifierLine& placed : lines.lines) {
        const rf::StripOfLine& line = placed.strip;
        const QString title = Q(rf::LineTitle(placed.place));
        // A line that cannot be made keeps its name and Z0 and has dashes elsewhere. Every row has
        // nine cells, one for each of the nine column fractions below.
        if (line.realisable) {
            rows.push_back({title, Shown(line.z0), Shown(line.wMm), Shown(line.epsEff), Shown(line.kv),
                            Shown(line.lambdaGMm), Shown(line.electricalDeg), Shown(line.lengthMm),
                            Shown(line.lossDb)});
        } else {
            rows.push_back({title, Shown(line.z0), QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-"),
                            QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-")});
        }
        // Warnings are collected here and printed in dark red after the whole table, each under
        // its line's title.
        for (const microstrip::Warning w : line.warnings) {
            notes << title + QStringLiteral(": ") + Q(microstrip::WarningText(w));
        }
    }
    // With no lines there is a sentence instead of a table that would have only its header.
    if (lines.lines.empty()) {
        page.Paragraph(QCoreApplication::translate(
            "Report", "Le reti scelte non hanno linee: i loro componenti sono nel disegno."));
    } else {
        page.Table(rows, {0.0, 0.235, 0.331, 0.426, 0.522, 0.618, 0.713, 0.809, 0.905}, true);
    }
    for (const QString& note : notes) {
        page.Paragraph(note, Qt::darkRed);
    }
    // Any element that is not a line counts as a part, and parts make the drawing's title say that
    // components are not to scale.
    const auto hasParts = [](const rf::Network& network) {
        return std::any_of(network.elements.begin(), network.elements.end(),
                           [](const rf::Element& e) { return rf::LineOf(e) == nullptr; });
    };
    page.Title(
        hasParts(lines.input) || hasParts(lines.output)
            ? QCoreApplication::translate("Report", "Disegno della scheda (linee in scala, componenti non in scala)")
            : QCoreApplication::translate("Report", "Disegno della scheda (in scala)"),
        12);
    QPainter& painter = *page.Painter();
    // PaintBoard scales the board to fit the 360-unit block.
    PaintBoard(painter, page.Block(360), lines);
}

// The networks as chosen, each port's elements from its termination, and the parts to buy.
void WriteBuiltNetworks(PageWriter& page, const NetworksReport& networks) {
    page.Title(QCoreApplication::translate("Report", "Reti con parti in commercio"), 12);
    // The input port comes first, then the output. A port that cannot be made gets only its
    // heading and message in dark red.
    for (const PortReport* port : {&networks.input, &networks.output}) {
        const QString heading = Q(port->title) + QStringLiteral(": ") + Q(TopologyCaption(port->topology));
        if (!port->realisable) {
            page.Paragraph(heading + QCoreApplication::translate("Report", " - non realizzabile: ") + Q(port->message),
                           Qt::darkRed);
            continue;
        }
        std::vector<QStringList> rows{
            {QCoreApplication::translate("Report", "Elemento"), QCoreApplication::translate("Report", "Rif."),
             QCoreApplication::translate("Report", "Esatto"), QCoreApplication::translate("Report", "Acquistato"),
             QCoreApplication::translate("Report", "Scopo")}};
        for (const ElementRow& row : port->rows) {
            rows.push_back({Q(row.element), Q(row.reference), Q(row.exact), Q(row.bought), Q(row.purpose)});
        }
        // The heading and the table are kept together. The DC verdict after them may still go to
        // the next page.
        page.Room(page.ParagraphHeight(heading) + page.TableHeight(rows.size()));
        page.Paragraph(heading);
        page.Table(rows, {0.0, 0.18, 0.26, 0.56, 0.76}, true);
        if (!port->dcVerdict.empty()) {
            // dcVerdict was just checked to be non-empty, so index 0 exists. Only the first letter
            // is raised to capital.
            QString verdict = Q(port->dcVerdict) + QLatin1Char('.');
            verdict[0] = verdict[0].toUpper();
            page.Paragraph(verdict);
        }
    }
    if (!networks.feedback.empty()) {
        std::vector<QStringList> rows;
        for (const ElementRow& row : networks.feedback) {
            rows.push_back({Q(row.element), Q(row.reference), Q(row.exact), Q(row.bought), Q(row.purpose)});
        }
        page.Paragraph(QCoreApplication::translate("Report", "Reazione"));
        page.Table(rows, {0.0, 0.18, 0.26, 0.56, 0.76});
    }
    for (const std::string& message : networks.messages) {
        page.Paragraph(Q(message), Qt::darkRed);
    }
    if (!networks.gain.empty()) {
        page.Paragraph(Q(networks.gain));
    }
    if (networks.bom.empty()) {
        return;
    }
    std::vector<QStringList> rows{
        {QCoreApplication::translate("Report", "Rif."), QCoreApplication::translate("Report", "Valore"),
         QCoreApplication::translate("Report", "Serie"), QCoreApplication::translate("Report", "Tolleranza"),
         QCoreApplication::translate("Report", "Scopo")}};
    for (const BomTextRow& row : networks.bom) {
        rows.push_back({Q(row.reference), Q(row.value), Q(row.series), Q(row.tolerance), Q(row.purpose)});
    }
    // Keeps the title with at most the first eight rows. A longer bill of materials continues row
    // by row on the next page.
    page.Room(page.TitleHeight(12) + page.TableHeight(std::min<std::size_t>(rows.size(), 8)));
    page.Title(QCoreApplication::translate("Report", "Distinta dei componenti"), 12);
    page.Table(rows, {0.0, 0.1, 0.3, 0.45, 0.62}, true);
}

}  // namespace

// Dereferences document.Design() without a check, so a design record must exist. Noise, the
// transistor file, the sweep and the networks are filled in only when the document has what each
// needs. The board and lines are not set here.
ReportData CollectReport(const DesignDocument& document) {
    ReportData data;
    data.record = *document.Design();
    if (const rf::TransistorNoise noise = DocumentNoise(document, data.record.Ro); noise.Known()) {
        ReportNoise kept;
        // An empty noise goal is reported as "gain".
        kept.goal = document.NoiseDesignGoal().empty() ? std::string("gain") : std::string(document.NoiseDesignGoal());
        const NoiseSettings& settings = document.Noise();
        NoiseRequest request;
        request.typed =
            ReadTypedNoise({settings.nfMinDb, settings.gammaOpt, settings.rnOhm}, data.record.Ro).parameters;
        request.data = document.TransistorData();
        // The matched record asks the networks for Γs and ΓL, whichever goal chose them: the figures there.
        const DesignState* matched = document.MatchedRecord();
        // Uses the matched record when the document has one, otherwise the current record.
        kept.outcome = NoiseOfMatch(matched != nullptr ? *matched : data.record, true, request);
        kept.outcome.goal = kept.goal;
        kept.nfAmpDb = AmplifierNoiseFigureAtF0(document, noise, std::nullopt);
        // The microstrip and bought-part noise figures are computed only when a board is in use.
        if (document.BoardInUse()) {
            kept.nfBoardDb = AmplifierNoiseFigureAtF0(document, noise, document.BoardInUse());
            kept.nfBuiltDb = BuiltNoiseFigureAtF0(document, noise, document.BoardInUse());
        }
        data.noise = std::move(kept);
    }
    if (const std::optional<io::TouchstoneSource>& source = document.Inputs().source) {
        // Only the file's name, without its folder, goes into the report.
        data.transistorFile = TransistorFile{std::filesystem::path(source->file).filename().string(), source->fMHz};
    }
    // The response is swept only when AmplifierToSweep yields an amplifier.
    if (const SweptAmplifier swept = AmplifierToSweep(document, {}); swept.amplifier) {
        data.response =
            response::RunSweep(*swept.amplifier, BandToSweep(document, data.record.fMHz, std::nullopt).frequencies);
    }
    data.networks = ReportNetworks(document);
    return data;
}

// Returns true on success and leaves message untouched. Both failure paths, a painter that will
// not start and a failed finish or save, set message to the same text and return false.
bool WritePdfReport(const std::string& path, const ReportData& data, std::string& message) {
    // Made in memory and saved whole, as every file is: a failed write leaves any earlier report as it was.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    QPdfWriter writer(&pdf);
    writer.setTitle(QCoreApplication::translate("Report", "Adatta - relazione di progetto"));
    writer.setCreator(QStringLiteral("Adatta"));
    // At 72 dpi one device unit is one point. The fixed heights here (330, 300, 360) and the
    // 6-unit gaps are therefore in points on an A4 portrait page with 15 mm margins.
    writer.setResolution(72);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                                     QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&writer)) {
        message = QCoreApplication::translate("Report", "Non riesco a scrivere la relazione in %1")
                      .arg(Q(path))
                      .toStdString();
        return false;
    }
    PageWriter page(writer, painter);
    page.Title(QCoreApplication::translate("Report", "Adatta - relazione di progetto"), 16);
    // Stability is analysed once and passed to both WriteMatch and WriteStability, so the two
    // sections show the same figures.
    const StabilityReport stability = AnalyzeStability(StabilityInputsOf(data.record));
    WriteInputs(page, data.record, data.transistorFile);
    WriteMatch(page, data.record, stability);
    WriteNetworks(page, data.record);
    WriteVerification(page, data.record);
    WriteStability(page, stability);
    WriteDiagrams(page, data.record);
    // WriteResponse reads the first and last sweep points, hence the test that the sweep has
    // points.
    if (data.response && !data.response->points.empty()) {
        WriteResponse(page, *data.response);
    }
    if (data.networks) {
        WriteBuiltNetworks(page, *data.networks);
    }
    if (data.noise) {
        WriteNoise(page, *data.noise);
    }
    // The microstrip section needs both the board and its lines.
    if (data.board && data.lines) {
        WriteMicrostrip(page, *data.board, *data.lines);
    }
    // painter.end() completes the PDF in the buffer, so the bytes are read only after it. If it
    // fails, the short-circuit skips the save and the file on disk is left as it was.
    if (!painter.end() ||
        !io::SaveTextFile(path, std::string_view(pdf.data().constData(), static_cast<std::size_t>(pdf.size()))).ok()) {
        message = QCoreApplication::translate("Report", "Non riesco a scrivere la relazione in %1")
                      .arg(Q(path))
                      .toStdString();
        return false;
    }
    return true;
}

}  // namespace adatta::report
