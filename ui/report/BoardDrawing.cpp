#include "ui/report/BoardDrawing.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <cmath>

#include "commands/AxisTicks.h"

namespace adatta::report {
namespace {

using microstrip::Line;

// What stands in for a line that cannot be made, so that the others keep their places [mm].
constexpr double kMissingWidth = 0.0;
constexpr double kMissingLength = 0.0;

double Width(const Line& line) { return line.realisable ? line.wMm : kMissingWidth; }
double Length(const Line& line) { return line.realisable ? line.lengthMm : kMissingLength; }

}  // namespace

void PaintBoard(QPainter& painter, const QRectF& target, const std::array<Line, 4>& lines) {
    const Line& stubIn = lines[0];
    const Line& stubOut = lines[1];
    const Line& trIn = lines[2];
    const Line& trOut = lines[3];

    // The pad is as wide as the widest line that meets it, and never smaller than 2 mm.
    const double pad = std::max({2.0, Width(stubIn) * 2.0, Width(stubOut) * 2.0, Width(trIn), Width(trOut)});
    const double xPad = Length(trIn);
    const double spanX = xPad + pad + Length(trOut);
    const double top = std::max({Width(trIn), Width(trOut), pad}) / 2.0;
    const double spanY = top + std::max({pad / 2.0, Length(stubIn), Length(stubOut)}) + 1.0;

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetricsF metrics(painter.font());
    const double textRow = metrics.height() * 1.3;
    // Room below for the scale bar and the notes.
    const QRectF area = target.adjusted(4, 4 + textRow, -4, -4 - 3 * textRow);
    const double scale = std::min(area.width() / spanX, area.height() / spanY);
    const QPointF origin(area.left() + (area.width() - spanX * scale) / 2.0, area.top() + top * scale);
    const auto at = [&](double x, double y) { return origin + QPointF(x * scale, y * scale); };
    const auto rect = [&](double x, double y, double w, double h) { return QRectF(at(x, y), at(x + w, y + h)); };

    const QColor copper(184, 115, 51);
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(copper);
    if (trIn.realisable) {
        painter.drawRect(rect(0, -trIn.wMm / 2, trIn.lengthMm, trIn.wMm));
    }
    if (trOut.realisable) {
        painter.drawRect(rect(xPad + pad, -trOut.wMm / 2, trOut.lengthMm, trOut.wMm));
    }
    painter.setBrush(QColor(120, 120, 120));
    painter.drawRect(rect(xPad, -pad / 2, pad, pad));
    painter.setBrush(copper);
    // Each stub leaves the pad's lower edge at the pad's own side and runs down to its via.
    const auto drawStub = [&](const Line& stub, double x) {
        if (!stub.realisable) {
            return;
        }
        painter.setBrush(copper);
        painter.drawRect(rect(x, pad / 2, stub.wMm, stub.lengthMm));
        const double via = stub.wMm * 0.6;
        painter.setBrush(Qt::white);
        painter.drawEllipse(rect(x + (stub.wMm - via) / 2, pad / 2 + stub.lengthMm - via * 1.2, via, via));
    };
    drawStub(stubIn, xPad);
    drawStub(stubOut, xPad + pad - Width(stubOut));

    // Where the generator and the load connect.
    painter.setPen(QPen(Qt::black, 0));
    const QPointF inputEnd = at(0, -top);
    painter.drawText(QPointF(inputEnd.x(), inputEnd.y() - metrics.descent() - 2), QStringLiteral("ingresso"));
    const QPointF outputEnd = at(spanX, -top);
    painter.drawText(QPointF(outputEnd.x() - metrics.horizontalAdvance(QStringLiteral("uscita")),
                             outputEnd.y() - metrics.descent() - 2),
                     QStringLiteral("uscita"));

    // Scale bar and the names of what is missing.
    const double bar = adatta::RoundStep(spanX, 5.0);  // a round length near a fifth of the span
    const double barY = area.bottom() + textRow;
    painter.setPen(QPen(Qt::black, 0));
    painter.drawLine(QPointF(area.left(), barY), QPointF(area.left() + bar * scale, barY));
    painter.drawLine(QPointF(area.left(), barY - 3), QPointF(area.left(), barY + 3));
    painter.drawLine(QPointF(area.left() + bar * scale, barY - 3), QPointF(area.left() + bar * scale, barY + 3));
    painter.drawText(QPointF(area.left() + bar * scale + 6, barY + metrics.ascent() / 2),
                     QString::number(bar) + QStringLiteral(" mm"));
    QStringList missing;
    for (const Line& line : lines) {
        if (!line.realisable) {
            missing << QString::fromUtf8(microstrip::LineTitle(line.name).data(),
                                         qsizetype(microstrip::LineTitle(line.name).size()));
        }
    }
    if (!missing.isEmpty()) {
        painter.setPen(Qt::red);
        painter.drawText(QPointF(area.left(), barY + textRow + metrics.ascent() / 2),
                         QStringLiteral("Non disegnato (non realizzabile): ") + missing.join(QStringLiteral(", ")));
    }
    painter.restore();
}

}  // namespace adatta::report
