// The report, drawn page by page with Qt's PDF writer.
//
//   Po/Pi [dB] = 10 log10(Po/Pi);  |Vo/Vi| = sqrt(RL Po/Pi / RE)
//   K, mu of the two-port that was matched (feedback included), from S = (I - Ro Y)(I + Ro Y)^-1:
//   K = (1 - |S11|^2 - |S22|^2 + |D|^2) / (2 |S12 S21|),  mu = (1 - |S11|^2) / (|S22 - D S11*| + |S12 S21|)
#include "ui/report/Report.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QString>
#include <QStringList>

#include <array>
#include <charconv>
#include <cmath>
#include <complex>
#include <vector>

#include "commands/NumberText.h"
#include "engine/Constants.h"
#include "ui/art/Art.h"
#include "ui/report/BoardDrawing.h"

namespace adatta::report {
namespace {

using cd = std::complex<double>;

QString Q(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// Results as the windows show them.
QString Shown(double x) { return Q(FormatNumber(x)); }

// Inputs as short as they can be, "." as separator whatever the locale.
QString Typed(double x) {
    std::array<char, 32> buffer{};
    const auto r = std::to_chars(buffer.data(), buffer.data() + buffer.size(), x, std::chars_format::general, 6);
    return QString::fromLatin1(buffer.data(), qsizetype(r.ptr - buffer.data()));
}

QString ShownComplex(const Complex& z, const char* unit) {
    return Shown(z.re) + (z.im < 0 ? QStringLiteral(" - j ") : QStringLiteral(" + j ")) + Shown(std::fabs(z.im)) +
           QStringLiteral(" ") + QString::fromUtf8(unit);
}

struct Stability {
    double k;
    double mu;
};

using Matrix = std::array<std::array<cd, 2>, 2>;

Matrix Product(const Matrix& a, const Matrix& b) {
    Matrix p{};
    for (std::size_t i = 0; i < 2; ++i) {
        for (std::size_t j = 0; j < 2; ++j) {
            p[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j];
        }
    }
    return p;
}

Matrix Inverse(const Matrix& m) {
    const cd det = m[0][0] * m[1][1] - m[0][1] * m[1][0];
    return {{{m[1][1] / det, -m[0][1] / det}, {-m[1][0] / det, m[0][0] / det}}};
}

Stability StabilityOf(const DesignState& s) {
    const cd yf(s.Yf.re, s.Yf.im);
    const Matrix y{{{cd(s.Y11.re, s.Y11.im) + yf, cd(s.Y12.re, s.Y12.im) - yf},
                    {cd(s.Y21.re, s.Y21.im) - yf, cd(s.Y22.re, s.Y22.im) + yf}}};
    Matrix plus{};
    Matrix minus{};
    for (std::size_t i = 0; i < 2; ++i) {
        for (std::size_t j = 0; j < 2; ++j) {
            const cd unit = i == j ? 1.0 : 0.0;
            plus[i][j] = unit + s.Ro * y[i][j];
            minus[i][j] = unit - s.Ro * y[i][j];
        }
    }
    const Matrix sp = Product(minus, Inverse(plus));
    const cd s11 = sp[0][0];
    const cd s12 = sp[0][1];
    const cd s21 = sp[1][0];
    const cd s22 = sp[1][1];
    const cd delta = s11 * s22 - s12 * s21;
    const double k = (1.0 - std::pow(std::abs(s11), 2) - std::pow(std::abs(s22), 2) + std::pow(std::abs(delta), 2)) /
                     (2.0 * std::abs(s12 * s21));
    const double mu =
        (1.0 - std::pow(std::abs(s11), 2)) / (std::abs(s22 - delta * std::conj(s11)) + std::abs(s12 * s21));
    return {k, mu};
}

// Writes down the page, opening a new one when the next block does not fit.
class PageWriter {
public:
    PageWriter(QPdfWriter& writer, QPainter& painter) : m_writer(writer), m_painter(painter) {
        m_width = painter.viewport().width();
        m_height = painter.viewport().height();
        SetFont(10, false);
    }

    void SetFont(double points, bool bold) {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSizeF(points);
        font.setBold(bold);
        // No ligatures: "fi" stays two letters for whoever searches the PDF's text.
        font.setStyleStrategy(QFont::PreferNoShaping);
        m_painter.setFont(font);
    }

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
        for (std::size_t r = 0; r < rows.size(); ++r) {
            SetFont(9, header && r == 0);
            const QFontMetricsF metrics(m_painter.font());
            const double h = metrics.height() * 1.25;
            Room(h);
            for (int c = 0; c < rows[r].size() && c < int(columns.size()); ++c) {
                m_painter.drawText(QPointF(columns[std::size_t(c)] * m_width, m_y + metrics.ascent()), rows[r][c]);
            }
            m_y += h;
        }
        SetFont(10, false);
    }

    void Paragraph(const QString& text, QColor color = Qt::black) {
        SetFont(9, false);
        const QRectF bounds = m_painter.boundingRect(QRectF(0, 0, m_width, 1e6), Qt::TextWordWrap, text);
        Room(bounds.height());
        m_painter.save();
        m_painter.setPen(color);
        m_painter.drawText(QRectF(0, m_y, m_width, bounds.height()), Qt::TextWordWrap, text);
        m_painter.restore();
        m_y += bounds.height() + 2;
        SetFont(10, false);
    }

    void Picture(const QPixmap& picture) {
        const double w = m_width;
        const double h = w * picture.height() / picture.width();
        Room(h);
        m_painter.drawPixmap(QRectF(0, m_y, w, h), picture, QRectF(picture.rect()));
        m_y += h + 6;
    }

    [[nodiscard]] QPainter* Painter() const { return &m_painter; }

    // A block of the given height for the caller to paint in.
    QRectF Block(double height) {
        Room(height);
        const QRectF r(0, m_y, m_width, height);
        m_y += height + 6;
        return r;
    }

private:
    QPdfWriter& m_writer;
    QPainter& m_painter;
    double m_width = 0;
    double m_height = 0;
    double m_y = 0;
};

QString Degrees(double radians) { return Typed(radians * 180.0 / kPi) + QStringLiteral("°"); }

void WriteInputs(PageWriter& page, const DesignState& s) {
    page.Title(QStringLiteral("Dati d'ingresso"), 12);
    const bool feedback = s.Yf.re != 0.0;
    const char* names[4] = {"S11", "S12", "S21", "S22"};
    std::vector<QStringList> rows;
    for (std::size_t k = 0; k < 4; ++k) {
        rows.push_back({QString::fromLatin1(names[k]), QStringLiteral("modulo ") + Typed(s.Smag[k]),
                        QStringLiteral("fase ") + Degrees(s.Sphase[k])});
    }
    rows.push_back({QStringLiteral("Ro"), Typed(s.Ro) + QStringLiteral(" ohm")});
    rows.push_back({QStringLiteral("RE"), Typed(s.RE) + QStringLiteral(" ohm")});
    rows.push_back({QStringLiteral("RL"), Typed(s.RL) + QStringLiteral(" ohm")});
    rows.push_back({QStringLiteral("Frequenza"), Typed(s.fMHz) + QStringLiteral(" MHz")});
    rows.push_back({QStringLiteral("Rf"),
                    feedback ? Typed(0.001 / s.Yf.re) + QStringLiteral(" kohm") : QStringLiteral("nessuna reazione")});
    rows.push_back({QStringLiteral("Zos"), Typed(s.Zos) + QStringLiteral(" ohm")});
    rows.push_back({QStringLiteral("kv stub"), Typed(s.kvs)});
    rows.push_back({QStringLiteral("kv trasformatori"), Typed(s.kva)});
    page.Table(rows, {0.0, 0.3, 0.55});
}

void WriteMatch(PageWriter& page, const DesignState& s) {
    page.Title(QStringLiteral("Adattamento coniugato simultaneo"), 12);
    const Stability st = StabilityOf(s);
    const QString withFeedback = s.Yf.re != 0.0 ? QStringLiteral(" (con la reazione)") : QString();
    page.Table(
        {
            {QStringLiteral("Zi"), ShownComplex(s.Zi, "ohm")},
            {QStringLiteral("Zo"), ShownComplex(s.Zo, "ohm")},
            {QStringLiteral("Po / Pi"),
             Shown(s.PoPi) + QStringLiteral("  (") + Shown(10.0 * std::log10(s.PoPi)) + QStringLiteral(" dB)")},
            {QStringLiteral("K") + withFeedback, Shown(st.k)},
            {QStringLiteral("μ") + withFeedback, Shown(st.mu)},
        },
        {0.0, 0.3});
}

void WriteNetworks(PageWriter& page, const DesignState& s) {
    page.Title(QStringLiteral("Reti di adattamento"), 12);
    const bool feedback = s.Yf.re != 0.0;
    page.Table(
        {
            {QStringLiteral("Ls in (stub d'ingresso)"), Shown(s.LsIn) + QStringLiteral(" mm")},
            {QStringLiteral("Ls out (stub d'uscita)"), Shown(s.LsOut) + QStringLiteral(" mm")},
            {QStringLiteral("lambda / 4 (trasformatori)"), Shown(s.lambdaQuarter) + QStringLiteral(" mm")},
            {QStringLiteral("Zoin"), Shown(s.Zoin) + QStringLiteral(" ohm")},
            {QStringLiteral("Zoout"), Shown(s.Zoout) + QStringLiteral(" ohm")},
            {QStringLiteral("Zos"), Shown(s.Zos) + QStringLiteral(" ohm")},
            {QStringLiteral("|Vo/Vi|"), Shown(std::sqrt(s.RL * s.PoPi / s.RE))},
            {QStringLiteral("Rf"), feedback ? Shown(s.RfShown) + QStringLiteral(" kohm") : QStringLiteral("infinito")},
        },
        {0.0, 0.3});
}

void WriteVerification(PageWriter& page, const DesignState& s) {
    page.Title(QStringLiteral("Verifica"), 12);
    page.Table(
        {
            {QStringLiteral("Zitot (vista dal generatore)"), ShownComplex(s.Zitot, "ohm")},
            {QStringLiteral("Zotot (vista dal carico)"), ShownComplex(s.Zotot, "ohm")},
        },
        {0.0, 0.3});
}

void WriteDiagrams(PageWriter& page, const DesignState& s) {
    page.NewPage();
    page.Title(QStringLiteral("Schema d'ingresso"), 12);
    page.Picture(art::InputCircuit());
    page.Paragraph(QStringLiteral("S11 = ") + Typed(s.Smag[kS11]) + QStringLiteral(" ∠ ") + Degrees(s.Sphase[kS11]) +
                   QStringLiteral(",  S21 = ") + Typed(s.Smag[kS21]) + QStringLiteral(" ∠ ") + Degrees(s.Sphase[kS21]) +
                   QStringLiteral(",  S12 = ") + Typed(s.Smag[kS12]) + QStringLiteral(" ∠ ") + Degrees(s.Sphase[kS12]) +
                   QStringLiteral(",  S22 = ") + Typed(s.Smag[kS22]) + QStringLiteral(" ∠ ") + Degrees(s.Sphase[kS22]) +
                   QStringLiteral(";  RE = ") + Typed(s.RE) + QStringLiteral(" ohm,  RL = ") + Typed(s.RL) +
                   QStringLiteral(" ohm,  f = ") + Typed(s.fMHz) + QStringLiteral(" MHz,  Rf = ") +
                   (s.Yf.re != 0.0 ? Typed(0.001 / s.Yf.re) + QStringLiteral(" kohm") : QStringLiteral("assente")));
    page.Title(QStringLiteral("Schema delle reti di adattamento"), 12);
    page.Picture(art::ResultsCircuit());
    page.Paragraph(QStringLiteral("Ls in = ") + Shown(s.LsIn) + QStringLiteral(" mm,  Ls out = ") + Shown(s.LsOut) +
                   QStringLiteral(" mm,  lambda / 4 = ") + Shown(s.lambdaQuarter) + QStringLiteral(" mm,  Zoin = ") +
                   Shown(s.Zoin) + QStringLiteral(" ohm,  Zoout = ") + Shown(s.Zoout) +
                   QStringLiteral(" ohm,  Zos = ") + Shown(s.Zos) + QStringLiteral(" ohm,  kv stub = ") + Typed(s.kvs) +
                   QStringLiteral(",  kv trasformatori = ") + Typed(s.kva));
}

void WriteMicrostrip(PageWriter& page, const microstrip::Board& board, const std::array<microstrip::Line, 4>& lines) {
    page.NewPage();
    page.Title(QStringLiteral("Realizzazione in microstriscia"), 12);
    page.Paragraph(QStringLiteral("Scheda: εr = ") + Typed(board.er) + QStringLiteral(",  h = ") + Typed(board.hMm) +
                   QStringLiteral(" mm,  t = ") + Typed(board.tUm) + QStringLiteral(" µm,  tan δ = ") +
                   Typed(board.tand) + QStringLiteral(",  σ = ") + Shown(board.sigmaSm) + QStringLiteral(" S/m"));
    std::vector<QStringList> rows{{QStringLiteral("Linea"), QStringLiteral("Z0 (ohm)"), QStringLiteral("W (mm)"),
                                   QStringLiteral("εeff"), QStringLiteral("kv"), QStringLiteral("λg (mm)"),
                                   QStringLiteral("gradi"), QStringLiteral("l (mm)"), QStringLiteral("perdita (dB)")}};
    QStringList notes;
    for (const microstrip::Line& line : lines) {
        const QString title = Q(microstrip::LineTitle(line.name));
        if (line.realisable) {
            rows.push_back({title, Shown(line.z0), Shown(line.wMm), Shown(line.epsEff), Shown(line.kv),
                            Shown(line.lambdaGMm), Shown(line.electricalDeg), Shown(line.lengthMm),
                            Shown(line.lossDb)});
        } else {
            rows.push_back({title, Shown(line.z0), QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-"),
                            QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-")});
        }
        for (const microstrip::Warning w : line.warnings) {
            notes << title + QStringLiteral(": ") + Q(microstrip::WarningText(w));
        }
    }
    page.Table(rows, {0.0, 0.235, 0.331, 0.426, 0.522, 0.618, 0.713, 0.809, 0.905}, true);
    for (const QString& note : notes) {
        page.Paragraph(note, Qt::darkRed);
    }
    page.Title(QStringLiteral("Disegno della scheda (in scala)"), 12);
    QPainter& painter = *page.Painter();
    PaintBoard(painter, page.Block(360), lines);
}

}  // namespace

bool WritePdfReport(const std::string& path, const ReportData& data, std::string& message) {
    QPdfWriter writer(QString::fromStdString(path));
    writer.setTitle(QStringLiteral("Adatta - relazione di progetto"));
    writer.setCreator(QStringLiteral("Adatta"));
    writer.setResolution(72);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                                     QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&writer)) {
        message = "Non riesco a scrivere la relazione in " + path;
        return false;
    }
    PageWriter page(writer, painter);
    page.Title(QStringLiteral("Adatta - relazione di progetto"), 16);
    WriteInputs(page, data.record);
    WriteMatch(page, data.record);
    WriteNetworks(page, data.record);
    WriteVerification(page, data.record);
    WriteDiagrams(page, data.record);
    if (data.board && data.lines) {
        WriteMicrostrip(page, *data.board, *data.lines);
    }
    if (!painter.end()) {
        message = "Non riesco a scrivere la relazione in " + path;
        return false;
    }
    return true;
}

}  // namespace adatta::report
