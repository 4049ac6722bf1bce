/*
 * Paints a sweep's frequency response into a given rectangle of a QPainter. Curves turns each
 * sweep point into three parallel series of optional dB values: the gain, and the two reflections
 * raised to the floor. PaintResponse scans those series for the dB range. It then maps frequency
 * and dB onto the frame through two lambdas, which the grid, curves, f0 marker and legend all
 * share. Painter state is saved on entry and restored on exit, and inner saves wrap the rotated
 * axis title and the clip, so the caller gets its pen, font and clip back.
 */
#include "ui/report/ResponsePlot.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>
#include <QString>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "commands/AxisTicks.h"
#include "commands/ResponseCommand.h"

namespace adatta::report {
namespace {

// A perfect match would sink to -300 dB and flatten everything else.
constexpr double kFloorDb = -60.0;

// One plotted quantity: db[i] belongs to sweep.points[i], and an empty entry breaks the drawn line
// there.
struct Curve {
    QString name;
    QColor colour;
    std::vector<std::optional<double>> db;  // one a sweep point
};

// Down to the plot's floor.
std::optional<double> LevelDb(const response::ResponsePoint& p, rf::Cplx s) {
    // A missing reflection stays empty, while a present one below the floor is raised to it; for
    // example, -85 dB becomes -60 dB.
    const std::optional<double> level = ReflectionDb(p, s);
    return level ? std::optional(std::max(*level, kFloorDb)) : std::nullopt;
}

std::array<Curve, 3> Curves(const response::Sweep& sweep) {
    std::array<Curve, 3> curves{Curve{QStringLiteral("GT"), QColor(0x1f, 0x4e, 0xb4), {}},
                                Curve{QStringLiteral("|S11|"), QColor(0xc0, 0x39, 0x2b), {}},
                                Curve{QStringLiteral("|S22|"), QColor(0x27, 0x8e, 0x3c), {}}};
    for (const response::ResponsePoint& p : sweep.points) {
        // Gain counts only when it is present and finite, so an infinite or NaN gain neither
        // stretches the dB range nor gets drawn.
        const bool gainShown = p.gainDb && std::isfinite(*p.gainDb);
        curves[0].db.push_back(gainShown ? p.gainDb : std::nullopt);
        curves[1].db.push_back(LevelDb(p, p.s.s11));
        curves[2].db.push_back(LevelDb(p, p.s.s22));
    }
    return curves;
}

QString Number(double value) { return QString::number(value, 'g', 6); }

}  // namespace

void PaintResponse(QPainter& painter, const QRectF& target, const response::Sweep& sweep) {
    // With fewer than two points, or a last frequency not strictly above the first, nothing is
    // drawn; this also keeps fHi - fLo in x positive, and the negated form rejects NaN too.
    if (sweep.points.size() < 2 || !(sweep.points.back().fMHz > sweep.points.front().fMHz)) {
        return;
    }
    const std::array<Curve, 3> curves = Curves(sweep);
    // Starting both bounds at zero keeps 0 dB inside the axis even when every value has the same
    // sign.
    double dbLo = 0.0;
    double dbHi = 0.0;
    for (const Curve& curve : curves) {
        for (const std::optional<double>& v : curve.db) {
            if (v) {
                dbLo = std::min(dbLo, *v);
                dbHi = std::max(dbHi, *v);
            }
        }
    }
    // Whole tens, with room above the highest curve for the legend.
    dbLo = std::floor(dbLo / 10.0) * 10.0;
    // For values from -23.4 to 18.2 this gives -30 and 20 + 10 = 30; since dbLo is at most 0 and
    // dbHi at least 10, y never divides by zero.
    dbHi = std::ceil(dbHi / 10.0) * 10.0 + 10.0;
    const double fLo = sweep.points.front().fMHz;
    const double fHi = sweep.points.back().fMHz;

    painter.save();
    QFont font = painter.font();
    font.setPointSizeF(8);
    font.setBold(false);
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    const double row = metrics.height();
    // Only the top-left matters here: the left margin fits a label as wide as "-000", one text row
    // for the rotated title, and 6 units.
    const QRectF plot(target.left() + metrics.horizontalAdvance(QStringLiteral("-000")) + row + 6,
                      target.top() + row * 0.5, 0, 0);
    // The bottom leaves two text rows plus 6 for the tick labels and the frequency title below the
    // frame.
    const QRectF frame(plot.topLeft(), QPointF(target.right() - 4, target.bottom() - 2 * row - 6));
    const auto x = [&](double f) { return frame.left() + (f - fLo) / (fHi - fLo) * frame.width(); };
    // Screen y grows downward, so dbLo lands on the frame's bottom edge and dbHi on its top.
    const auto y = [&](double db) { return frame.bottom() - (db - dbLo) / (dbHi - dbLo) * frame.height(); };

    // Grid, ticks and their values.
    const QPen grid(QColor(215, 215, 215), 0.5);
    const QPen ink(Qt::black, 0.8);
    for (const Tick& tick : LinearTicks(fLo, fHi, 8)) {
        const double f = tick.value;
        painter.setPen(grid);
        painter.drawLine(QPointF(x(f), frame.top()), QPointF(x(f), frame.bottom()));
        painter.setPen(ink);
        painter.drawLine(QPointF(x(f), frame.bottom()), QPointF(x(f), frame.bottom() + 3));
        const QString text = QString::fromStdString(tick.label);
        painter.drawText(QPointF(x(f) - metrics.horizontalAdvance(text) / 2, frame.bottom() + 4 + metrics.ascent()),
                         text);
    }
    for (const Tick& tick : TicksEvery(dbLo, dbHi, 10.0)) {
        const double db = tick.value;
        painter.setPen(grid);
        painter.drawLine(QPointF(frame.left(), y(db)), QPointF(frame.right(), y(db)));
        painter.setPen(ink);
        painter.drawLine(QPointF(frame.left() - 3, y(db)), QPointF(frame.left(), y(db)));
        const QString text = QString::fromStdString(tick.label);
        // Dropping the baseline by ascent/2.5 roughly centres the label on its grid line.
        painter.drawText(QPointF(frame.left() - 5 - metrics.horizontalAdvance(text), y(db) + metrics.ascent() / 2.5),
                         text);
    }
    painter.setPen(ink);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(frame);
    const QString fTitle = QStringLiteral("f [MHz]");
    painter.drawText(QPointF(frame.center().x() - metrics.horizontalAdvance(fTitle) / 2,
                             frame.bottom() + 6 + row + metrics.ascent()),
                     fTitle);
    painter.save();
    // Turning -90 degrees about a point on the left margin writes the title bottom to top, and the
    // surrounding save keeps the rotation off later drawing.
    painter.translate(target.left() + metrics.ascent(), frame.center().y());
    painter.rotate(-90);
    const QString dbTitle = QStringLiteral("[dB]");
    painter.drawText(QPointF(-metrics.horizontalAdvance(dbTitle) / 2, 0), dbTitle);
    painter.restore();

    // The curves, broken where a point has no value.
    painter.save();
    painter.setClipRect(frame);
    for (const Curve& curve : curves) {
        painter.setPen(QPen(curve.colour, 1.4));
        QPolygonF run;
        // A run is drawn only with two or more points, so a lone value between gaps leaves no
        // mark; values v v - v v v give two polylines.
        const auto flush = [&] {
            if (run.size() > 1) {
                painter.drawPolyline(run);
            }
            run.clear();
        };
        for (std::size_t i = 0; i < curve.db.size(); ++i) {
            if (curve.db[i]) {
                run << QPointF(x(sweep.points[i].fMHz), y(*curve.db[i]));
            } else {
                flush();
            }
        }
        // This draws the run that reaches the last point, which no gap closed.
        flush();
    }
    painter.restore();

    // f0, where the design was made.
    if (sweep.f0MHz >= fLo && sweep.f0MHz <= fHi) {
        painter.setPen(QPen(Qt::darkGray, 0.8, Qt::DashLine));
        painter.drawLine(QPointF(x(sweep.f0MHz), frame.top()), QPointF(x(sweep.f0MHz), frame.bottom()));
        painter.setPen(ink);
        painter.drawText(QPointF(x(sweep.f0MHz) + 3, frame.top() + metrics.ascent() + 2),
                         QStringLiteral("f0 = ") + Number(sweep.f0MHz) + QStringLiteral(" MHz"));
    }

    // Legend, in the frame's top right corner.
    const double sample = 18.0;
    double legendWidth = 0.0;
    for (const Curve& curve : curves) {
        legendWidth = std::max(legendWidth, metrics.horizontalAdvance(curve.name + QStringLiteral(" [dB]")));
    }
    // The box is sized by the widest label and holds one row per curve; its right edge sits 4
    // units inside the frame.
    const QRectF legend(frame.right() - legendWidth - sample - 14, frame.top() + 4, legendWidth + sample + 10,
                        row * double(curves.size()) + 4);
    painter.setPen(QPen(Qt::gray, 0.5));
    painter.setBrush(Qt::white);
    painter.drawRect(legend);
    for (std::size_t i = 0; i < curves.size(); ++i) {
        // This is the centre of row i, so i = 1 sits at top + 2 + 1.5 rows.
        const double mid = legend.top() + 2 + row * (double(i) + 0.5);
        painter.setPen(QPen(curves[i].colour, 1.4));
        painter.drawLine(QPointF(legend.left() + 4, mid), QPointF(legend.left() + 4 + sample, mid));
        painter.setPen(ink);
        painter.drawText(QPointF(legend.left() + 8 + sample, mid + metrics.ascent() / 2.5),
                         curves[i].name + QStringLiteral(" [dB]"));
    }
    // This matches the save on entry and gives the caller back its font and pen.
    painter.restore();
}

}  // namespace adatta::report
