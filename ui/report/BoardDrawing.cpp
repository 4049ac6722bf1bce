#include "ui/report/BoardDrawing.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <variant>
#include <vector>

#include "commands/AxisTicks.h"
#include "commands/NetworksReport.h"
#include "engine/BoardNetwork.h"

namespace adatta::report {
namespace {

// The size of a part's box [mm]: parts are drawn as footprints, not to scale.
constexpr double kPartMm = 2.0;

QString Q(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// One element as drawn, in signal order: its size on the board, zero where a line cannot be made, so
// that the others keep their places [mm].
struct Piece {
    const rf::Element* element;
    bool inSeries;  // in the row; else hanging from its node
    bool made;
    double w;
    double l;
    bool onInput;
};

Piece PieceOf(const rf::AmplifierOnBoard& board, rf::Port port, std::size_t i) {
    const rf::Network& network = port == rf::Port::Input ? board.input : board.output;
    const rf::Element& e = network.elements[i];
    const bool inSeries = std::holds_alternative<rf::SeriesLine>(e) || std::holds_alternative<rf::SeriesParts>(e);
    Piece piece{&e, inSeries, true, kPartMm, kPartMm, port == rf::Port::Input};
    if (rf::LineOf(e) != nullptr) {
        const rf::AmplifierLine* line = rf::LineAt(board, port, i);
        piece.made = line != nullptr && line->strip.realisable;
        piece.w = piece.made ? line->strip.wMm : 0.0;
        piece.l = piece.made ? line->strip.lengthMm : 0.0;
    }
    return piece;
}

// The drawing's size [mm]: the row along x from the generator's end, the pad at xPad; y from the
// row's top edge down past the longest hanging element.
struct Extent {
    double pad = 2.0;
    double xPad = 0.0;
    double spanX = 0.0;
    double top = 0.0;
    double spanY = 0.0;
};

Extent ExtentOf(const std::vector<Piece>& input, const std::vector<Piece>& output) {
    // The pad is as wide as the widest line that meets it, and never smaller than 2 mm.
    Extent e;
    double rowWidth = 0.0;
    double hanging = 0.0;
    for (const std::vector<Piece>* side : {&input, &output}) {
        for (const Piece& p : *side) {
            if (p.inSeries) {
                e.pad = std::max(e.pad, p.w);
                rowWidth = std::max(rowWidth, p.w);
            } else {
                e.pad = std::max(e.pad, p.w * 2.0);
                hanging = std::max(hanging, p.l);
            }
        }
    }
    for (const Piece& p : input) {
        e.xPad += p.inSeries ? p.l : 0.0;
    }
    e.spanX = e.xPad + e.pad;
    for (const Piece& p : output) {
        e.spanX += p.inSeries ? p.l : 0.0;
    }
    e.top = std::max(rowWidth, e.pad) / 2.0;
    e.spanY = e.top + std::max(e.pad / 2.0, hanging) + 1.0;
    return e;
}

QStringList Missing(const rf::AmplifierOnBoard& board) {
    QStringList missing;
    for (const rf::AmplifierLine& line : board.lines) {
        if (!line.strip.realisable) {
            missing << Q(rf::LineTitle(line.place));
        }
    }
    return missing;
}

QColor Copper() { return {184, 115, 51}; }

// Board millimetres on the page.
struct Canvas {
    QPainter& painter;
    QPointF origin;
    double scale;

    [[nodiscard]] QPointF At(double x, double y) const { return origin + QPointF(x * scale, y * scale); }
    [[nodiscard]] QRectF Rect(double x, double y, double w, double h) const { return {At(x, y), At(x + w, y + h)}; }
    // A part's footprint: its body between two copper pads at the ends it connects, along the row for a
    // part in series, down from the row for one to ground.
    void Part(const QRectF& box, bool inSeries) const {
        painter.setBrush(Qt::white);
        painter.drawRect(box);
        painter.setBrush(Copper());
        const double padW = inSeries ? box.width() / 4 : box.width();
        const double padH = inSeries ? box.height() : box.height() / 4;
        painter.drawRect(QRectF(box.topLeft(), QSizeF(padW, padH)));
        painter.drawRect(QRectF(box.bottomRight() - QPointF(padW, padH), QSizeF(padW, padH)));
    }
};

// The value written beside a part's footprint ("3.9 nH"); parts in series in one element joined by "+".
QString PartLabel(const rf::Element& e) {
    QStringList values;
    for (const rf::Part& part : rf::PartsOf(e)) {
        values << Q(adatta::PartValueText(part));
    }
    return values.join(QStringLiteral(" + "));
}

// Labels of the parts, centred on their footprints: those in the row above it, those hanging below their
// footprints, each a text row further out than its neighbour so that labels of adjacent parts do not meet.
struct Label {
    QRectF box;
    QString text;
    bool onInput;
};
struct Labels {
    std::vector<Label> row;
    std::vector<Label> hanging;
};

// An element hanging from the row, and where its left edge is.
struct Node {
    const Piece* piece;
    double x;
};

// A side's elements in the row from x; those that hang from a node are kept in nodes for later.
void DrawRow(const Canvas& c, const std::vector<Piece>& side, double x, std::vector<Node>& nodes, Labels& labels) {
    for (const Piece& p : side) {
        if (!p.inSeries) {
            nodes.push_back({&p, p.onInput ? x : x - p.w});
            continue;
        }
        if (p.made && rf::LineOf(*p.element) != nullptr) {
            c.painter.setBrush(Copper());
            c.painter.drawRect(c.Rect(x, -p.w / 2, p.l, p.w));
        } else if (p.made) {
            const QRectF box = c.Rect(x, -p.w / 2, p.l, p.w);
            c.Part(box, true);
            labels.row.push_back({box, PartLabel(*p.element), p.onInput});
        }
        x += p.l;
    }
}

// Each stub leaves the row's lower edge at y and runs down to its via; a part hangs as a box.
void DrawHanging(const Canvas& c, const std::vector<Node>& nodes, double y, Labels& labels) {
    for (const Node& node : nodes) {
        const Piece& p = *node.piece;
        if (!p.made) {
            continue;
        }
        if (const auto* stub = std::get_if<rf::ShuntStub>(p.element)) {
            c.painter.setBrush(Copper());
            c.painter.drawRect(c.Rect(node.x, y, p.w, p.l));
            if (stub->end == rf::StubEnd::Short) {
                const double via = p.w * 0.6;
                c.painter.setBrush(Qt::white);
                c.painter.drawEllipse(c.Rect(node.x + (p.w - via) / 2, y + p.l - via * 1.2, via, via));
            }
            continue;
        }
        const QRectF box = c.Rect(node.x, y, p.w, p.l);
        c.Part(box, false);
        labels.hanging.push_back({box, PartLabel(*p.element), p.onInput});
    }
}

// Staggered: the labels in left-to-right order, every other one a row further from the footprints. Those
// over the row are centred on their parts; those below start beside their parts, away from the transistor,
// where the stubs by its pad do not run.
void DrawLabels(QPainter& painter, std::vector<Label> labels, bool above, double textRow) {
    std::sort(labels.begin(), labels.end(),
              [](const Label& a, const Label& b) { return a.box.center().x() < b.box.center().x(); });
    const QFontMetricsF metrics(painter.font());
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const Label& label = labels[i];
        const double shift = textRow * double(i % 2);
        const double width = metrics.horizontalAdvance(label.text);
        const double x = above           ? label.box.center().x() - width / 2
                         : label.onInput ? label.box.left() - width - 2
                                         : label.box.right() + 2;
        const double baseline =
            above ? label.box.top() - metrics.descent() - 2 - shift : label.box.bottom() + metrics.ascent() + 2 + shift;
        painter.drawText(QPointF(x, baseline), label.text);
    }
}

}  // namespace

void PaintBoard(QPainter& painter, const QRectF& target, const rf::AmplifierOnBoard& board) {
    // From the generator: the input network in its order, the output network from the transistor.
    std::vector<Piece> input;
    for (std::size_t i = 0; i < board.input.elements.size(); ++i) {
        input.push_back(PieceOf(board, rf::Port::Input, i));
    }
    std::vector<Piece> output;
    for (std::size_t i = board.output.elements.size(); i-- > 0;) {
        output.push_back(PieceOf(board, rf::Port::Output, i));
    }

    const Extent e = ExtentOf(input, output);
    const double pad = e.pad;
    const double xPad = e.xPad;
    const double spanX = e.spanX;
    const double top = e.top;
    const double spanY = e.spanY;

    const auto hasParts = [](const std::vector<Piece>& side, bool inSeries) {
        return std::any_of(side.begin(), side.end(), [inSeries](const Piece& p) {
            return p.inSeries == inSeries && rf::LineOf(*p.element) == nullptr;
        });
    };
    // Two rows of labels over the row for parts in series, two under the lowest footprint for parts to ground.
    const double rowsAbove = hasParts(input, true) || hasParts(output, true) ? 2.0 : 0.0;
    const double rowsBelow = hasParts(input, false) || hasParts(output, false) ? 2.0 : 0.0;

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetricsF metrics(painter.font());
    const double textRow = metrics.height() * 1.3;
    // Room below for the scale bar and the notes.
    const QRectF area = target.adjusted(4, 4 + (1 + rowsAbove) * textRow, -4, -4 - (3 + rowsBelow) * textRow);
    const double scale = std::min(area.width() / spanX, area.height() / spanY);
    const QPointF origin(area.left() + (area.width() - spanX * scale) / 2.0, area.top() + top * scale);
    const Canvas canvas{painter, origin, scale};
    const auto at = [&](double x, double y) { return canvas.At(x, y); };

    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Copper());
    // The row first, the pad over it, then what hangs from the nodes: each on the pad's side of its node.
    std::vector<Node> nodes;
    Labels labels;
    DrawRow(canvas, input, 0.0, nodes, labels);
    DrawRow(canvas, output, xPad + pad, nodes, labels);
    painter.setBrush(QColor(120, 120, 120));
    painter.drawRect(canvas.Rect(xPad, -pad / 2, pad, pad));
    DrawHanging(canvas, nodes, pad / 2, labels);

    // Where the generator and the load connect, over the parts' labels.
    painter.setPen(QPen(Qt::black, 0));
    DrawLabels(painter, labels.row, true, textRow);
    DrawLabels(painter, labels.hanging, false, textRow);
    // Over the row's ends, or beside them where the row is too short for both names and there is room.
    const QString inputName = QCoreApplication::translate("BoardDrawing", "ingresso");
    const QString outputName = QCoreApplication::translate("BoardDrawing", "uscita");
    const double inputWidth = metrics.horizontalAdvance(inputName);
    const double outputWidth = metrics.horizontalAdvance(outputName);
    const double rowPixels = spanX * scale;
    if (rowPixels < inputWidth + outputWidth + 12 &&
        area.width() - rowPixels >= 2 * (std::max(inputWidth, outputWidth) + 6)) {
        const double y = at(0, 0).y() + metrics.ascent() / 2 - metrics.descent() / 2;
        painter.drawText(QPointF(at(0, 0).x() - inputWidth - 6, y), inputName);
        painter.drawText(QPointF(at(spanX, 0).x() + 6, y), outputName);
    } else {
        const QPointF inputEnd = at(0, -top) - QPointF(0, rowsAbove * textRow);
        painter.drawText(QPointF(inputEnd.x(), inputEnd.y() - metrics.descent() - 2), inputName);
        const QPointF outputEnd = at(spanX, -top) - QPointF(0, rowsAbove * textRow);
        painter.drawText(QPointF(outputEnd.x() - outputWidth, outputEnd.y() - metrics.descent() - 2), outputName);
    }

    // Scale bar and the names of what is missing.
    const double bar = adatta::RoundStep(spanX, 5.0);  // a round length near a fifth of the span
    const double barY = area.bottom() + (1 + rowsBelow) * textRow;
    painter.setPen(QPen(Qt::black, 0));
    painter.drawLine(QPointF(area.left(), barY), QPointF(area.left() + bar * scale, barY));
    painter.drawLine(QPointF(area.left(), barY - 3), QPointF(area.left(), barY + 3));
    painter.drawLine(QPointF(area.left() + bar * scale, barY - 3), QPointF(area.left() + bar * scale, barY + 3));
    painter.drawText(QPointF(area.left() + bar * scale + 6, barY + metrics.ascent() / 2),
                     QString::number(bar) + QStringLiteral(" mm"));
    const QStringList missing = Missing(board);
    if (!missing.isEmpty()) {
        painter.setPen(Qt::red);
        painter.drawText(QPointF(area.left(), barY + textRow + metrics.ascent() / 2),
                         QCoreApplication::translate("BoardDrawing", "Non disegnato (non realizzabile): ") +
                             missing.join(QStringLiteral(", ")));
    }
    painter.restore();
}

}  // namespace adatta::report
