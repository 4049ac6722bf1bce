/*
 * Draws the Smith chart widget by hand with QPainter and turns mouse input into zoom, pan and
 * picked points. Every conversion between Γ and pixels goes through the widget's SmithView, which
 * resizeEvent, wheelEvent and the drag handlers update and paintEvent reads. Windows fill four
 * lists (markers, circles, lines, traces) through the Add methods, and each call schedules a
 * repaint. paintEvent draws in a fixed order so later items cover earlier ones: white background,
 * grids clipped to the unit disc, the disc's rim, grid values, circles, lines, traces, markers
 * with their labels, and the legend last. Marker labels are placed on each paint by PlaceLabels,
 * avoiding the grid values and the legend.
 */
#include "ui/SmithChart.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <QWheelEvent>

#include <cmath>
#include <numbers>
#include <utility>

namespace adatta::ui {
namespace {

// Beyond this radius in pixels a circle is drawn as its tangent near the view: the raster engine
// works in fixed point and would wrap such coordinates.
constexpr double kLargestDrawnRadius = 20000.0;
// A marker's tooltip appears when the pointer is within this many pixels of the marker's centre.
constexpr double kMarkerReach = 7.0;
// Radius of a marker's dot in pixels; MarkerLabelRects also uses it, plus one pixel, as the
// obstacle the labels avoid.
constexpr double kMarkerRadius = 4.0;
// The legend's rows and where its samples and texts begin.
constexpr double kLegendRow = 16.0;
// Legend text starts at this x; the coloured sample runs from x 8 to 24, in front of it.
constexpr double kLegendText = 30.0;
// Successive points of a trace nearer than this on screen add nothing to the line but time.
constexpr double kTraceResolution = 0.5;
const QColor kGridColour(150, 150, 150);
const QColor kAdmittanceColour(120, 160, 220);

// Converts Γ to a QPointF in widget pixels through the view's current zoom and pan.
QPointF Pixel(const SmithView& view, Cx gamma) {
    const PixelPoint p = view.ToPixel(gamma);
    return {p.x, p.y};
}

// The pixel bounding box of a Γ-plane circle, for drawEllipse or addEllipse; the radius becomes
// pixels through Scale().
QRectF CircleRect(const SmithView& view, Cx center, double radius) {
    const QPointF c = Pixel(view, center);
    const double r = radius * view.Scale();
    return {c.x() - r, c.y() - r, 2 * r, 2 * r};
}

// Four significant digits, e.g. 0.123456 gives "0.1235" and 50 gives "50".
QString Number(double x) { return QString::number(x, 'g', 4); }

// Where a resistance grid value is written: just right of and above where its circle meets the real axis.
QPointF GridLabelAt(const SmithView& view, double r) {
    // center − radius is the circle's left crossing of the real axis, (r−1)/(1+r); for r = 1 that
    // is Γ = 0, so the label "1" sits just up and right of the chart's centre.
    const GridCircle c = ResistanceCircle(r);
    return Pixel(view, c.center - c.radius) + QPointF(2, -2);
}

// Alpha 45 of 255 keeps shaded regions faint enough that the grid shows through.
QColor Translucent(QColor colour) {
    colour.setAlpha(45);
    return colour;
}

// The visible rectangle as a polygon of the Γ plane.
std::vector<Cx> VisibleArea(const SmithView& view, const QRectF& rect) {
    // The corners are listed in order around the rectangle, so the polygon is convex, as
    // ClipToHalfPlane needs.
    return {view.ToGamma({rect.left(), rect.top()}), view.ToGamma({rect.right(), rect.top()}),
            view.ToGamma({rect.right(), rect.bottom()}), view.ToGamma({rect.left(), rect.bottom()})};
}

// Draws the straight line Re(conj(normal)·Γ) = offset across the whole view and shades one side of
// it: kOutside the side where the expression exceeds offset, kInside the other.
void DrawHalfPlane(QPainter& painter, const SmithView& view, const QRectF& rect, Cx normal, double offset,
                   const QColor& colour, SmithChart::Shade shade) {
    // A zero normal defines no line, and the code further down divides by its norm and magnitude.
    if (normal == Cx(0.0, 0.0)) {
        return;
    }
    // The boundary: the two ends of its visible part are where the rectangle is cut.
    const std::vector<Cx> beyond = ClipToHalfPlane(VisibleArea(view, rect), normal, offset);
    // kInside clips with the normal and offset negated, which keeps the side where
    // Re(conj(normal)·Γ) < offset.
    if (shade != SmithChart::Shade::kNone) {
        const std::vector<Cx> shaded =
            shade == SmithChart::Shade::kOutside ? beyond : ClipToHalfPlane(VisibleArea(view, rect), -normal, -offset);
        QPolygonF polygon;
        for (const Cx p : shaded) {
            polygon << Pixel(view, p);
        }
        painter.setPen(Qt::NoPen);
        painter.setBrush(Translucent(colour));
        painter.drawPolygon(polygon);
    }
    // A point on the line and its direction, long enough to cross the whole view.
    const Cx foot = normal * offset / std::norm(normal);
    // Multiplying by j turns the unit normal a quarter turn, giving a unit vector along the line.
    const Cx along = Cx(0.0, 1.0) * normal / std::abs(normal);
    // Twice the view's diagonal in Γ units, so a segment this long each way from any point near
    // the view crosses it completely.
    const double reach =
        2.0 * std::abs(view.ToGamma({rect.left(), rect.top()}) - view.ToGamma({rect.right(), rect.bottom()}));
    painter.setPen(QPen(colour, 2));
    painter.setBrush(Qt::NoBrush);
    // Projects the view's centre (the pan) onto the line; the segment is centred there so it
    // covers the view even when foot lies far off screen.
    const Cx nearest = foot + along * ((std::conj(along) * (view.Pan() - foot)).real());
    painter.drawLine(Pixel(view, nearest - along * reach), Pixel(view, nearest + along * reach));
}

// A circle too large in pixels is replaced by its tangent line. For example, a 400-pixel-high
// widget at zoom 1 has 180 px per unit of Γ, so a circle of radius 200 would be 36000 px, which is
// above the limit.
void DrawCircle(QPainter& painter, const SmithView& view, const QRectF& rect, const SmithChart::Circle& circle) {
    // The tangent touches the circle at the point nearest the view's centre, with the normal
    // pointing away from the circle's centre; the side above offset is then the circle's outside,
    // so the circle's kInside and kOutside shading keep their meaning.
    if (circle.radius * view.Scale() > kLargestDrawnRadius) {
        // The tangent at the point of the circle nearest the centre of the view.
        Cx outward = view.Pan() - circle.center;
        if (outward == Cx(0.0, 0.0)) {
            // With the pan exactly on the centre, any direction will do; +1 is chosen.
            outward = Cx(1.0, 0.0);
        }
        const Cx normal = outward / std::abs(outward);
        const double offset = (std::conj(normal) * (circle.center + normal * circle.radius)).real();
        DrawHalfPlane(painter, view, rect, normal, offset, circle.colour, circle.shade);
        return;
    }
    const QRectF box = CircleRect(view, circle.center, circle.radius);
    if (circle.shade != SmithChart::Shade::kNone) {
        QPainterPath path;
        path.setFillRule(Qt::OddEvenFill);
        // With the odd-even rule, rectangle plus ellipse fills the view outside the circle; the
        // ellipse alone fills the inside.
        if (circle.shade == SmithChart::Shade::kOutside) {
            path.addRect(rect);
        }
        path.addEllipse(box);
        painter.fillPath(path, Translucent(circle.colour));
    }
    painter.setPen(QPen(circle.colour, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(box);
}

}  // namespace

// Example: Γ = 0 with z0 = 50 gives "Z = 50 + j0 ohm", "Γ = 0 ∠ 0°" and "VSWR = 1". The label line
// is left out when the label is empty.
QString DescribeGamma(const QString& label, Cx gamma, double z0) {
    QStringList lines;
    if (!label.isEmpty()) {
        lines << label;
    }
    // Impedance is empty at Γ = 1 or for a non-finite result; that case shows a dash.
    const std::optional<Cx> z = Impedance(gamma, z0);
    if (z) {
        // The sign is written separately and the magnitude printed with fabs, so a negative
        // reactance reads "− j25" instead of "+ j-25".
        const QString sign = z->imag() < 0 ? QStringLiteral(" − j") : QStringLiteral(" + j");
        lines << QStringLiteral("Z = ") + Number(z->real()) + sign + Number(std::fabs(z->imag())) +
                     QStringLiteral(" ohm");
    } else {
        lines << QStringLiteral("Z = —");
    }
    // std::arg lies in (−π, π], so the angle is shown between −180° and 180°.
    const double degrees = std::arg(gamma) * 180.0 / std::numbers::pi;
    lines << QStringLiteral("Γ = ") + Number(std::abs(gamma)) + QStringLiteral(" ∠ ") + Number(degrees) +
                 QStringLiteral("°");
    const std::optional<double> vswr = Vswr(gamma);
    lines << QStringLiteral("VSWR = ") + (vswr ? Number(*vswr) : QStringLiteral("—"));
    return lines.join(QLatin1Char('\n'));
}

// The view starts from the widget's size at construction; resizeEvent keeps it in step after that.
SmithChart::SmithChart(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SmithChart"));
    setMouseTracking(false);
    // paintEvent always fills the whole rectangle with white first, so Qt need not erase the
    // background.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_view.Resize(width(), height());
}

// Each Add method appends to its list and schedules a repaint; the order of addition is the
// drawing order, the legend order and the order in which tooltips are tried.
void SmithChart::AddMarker(Cx gamma, const QString& label, const QColor& colour) {
    m_markers.push_back({gamma, label, colour});
    update();
}

void SmithChart::AddCircle(Cx center, double radius, const QColor& colour, Shade shade, const QString& label) {
    m_circles.push_back({center, radius, colour, shade, label});
    update();
}

void SmithChart::AddLine(Cx normal, double offset, const QColor& colour, Shade shade, const QString& label) {
    m_lines.push_back({normal, offset, colour, shade, label});
    update();
}

void SmithChart::AddTrace(std::vector<Cx> points, const QColor& colour, const QString& label) {
    m_traces.push_back({std::move(points), colour, label});
    update();
}

void SmithChart::Clear() {
    m_markers.clear();
    m_circles.clear();
    m_lines.clear();
    m_traces.clear();
    update();
}

void SmithChart::SetAdmittanceGrid(bool shown) {
    m_admittance = shown;
    update();
}

// No repaint is needed: the reference is only read when a tooltip is built.
void SmithChart::SetReference(double z0) { m_z0 = z0; }

void SmithChart::ResetView() {
    m_view.Reset();
    update();
}

// The first marker in addition order within kMarkerReach wins when markers overlap.
QString SmithChart::ToolTipAt(QPoint position) const {
    for (const Marker& marker : m_markers) {
        const QPointF p = Pixel(m_view, marker.gamma);
        if (std::hypot(p.x() - position.x(), p.y() - position.y()) <= kMarkerReach) {
            return DescribeGamma(marker.label, marker.gamma, m_z0);
        }
    }
    return {};
}

// Order is circles, then lines, then traces; markers never enter the legend because their labels
// are drawn beside them.
std::vector<std::pair<QString, QColor>> SmithChart::LegendEntries() const {
    std::vector<std::pair<QString, QColor>> entries;
    const auto add = [&entries](const QString& label, const QColor& colour) {
        if (!label.isEmpty()) {
            entries.emplace_back(label, colour);
        }
    };
    for (const Circle& circle : m_circles) {
        add(circle.label, circle.colour);
    }
    for (const Line& line : m_lines) {
        add(line.label, line.colour);
    }
    for (const Trace& trace : m_traces) {
        add(trace.label, trace.colour);
    }
    return entries;
}

// Anchored at (4, 4). For example, two entries whose widest text is 60 px give a box of 90 × 34
// px. An empty rectangle means there is no legend.
QRectF SmithChart::LegendRect() const {
    const std::vector<std::pair<QString, QColor>> entries = LegendEntries();
    if (entries.empty()) {
        return {};
    }
    double widest = 0;
    for (const auto& entry : entries) {
        widest = std::max(widest, static_cast<double>(fontMetrics().horizontalAdvance(entry.first)));
    }
    return {4, 4, kLegendText + widest, kLegendRow * static_cast<double>(entries.size()) + 2};
}

// Recomputed from the current view on each call; paintEvent indexes the result by marker, which
// relies on PlaceLabels returning one box for each anchor.
std::vector<QRectF> SmithChart::MarkerLabelRects() const {
    std::vector<PixelPoint> anchors;
    std::vector<LabelBox> sizes;
    std::vector<LabelBox> obstacles;
    for (const Marker& marker : m_markers) {
        const PixelPoint p = m_view.ToPixel(marker.gamma);
        anchors.push_back(p);
        sizes.push_back({0, 0, static_cast<double>(fontMetrics().horizontalAdvance(marker.label)),
                         static_cast<double>(fontMetrics().height())});
        // Each marker's dot, one pixel larger than drawn, is an obstacle for every label,
        // including its own label.
        const double r = kMarkerRadius + 1;
        obstacles.push_back({p.x - r, p.y - r, 2 * r, 2 * r});
    }
    for (const double v : GridValues()) {
        const QPointF at = GridLabelAt(m_view, v);
        // Grid values are drawn with their baseline at GridLabelAt, so the box's top is one ascent
        // higher.
        obstacles.push_back({at.x(), at.y() - fontMetrics().ascent(),
                             static_cast<double>(fontMetrics().horizontalAdvance(Number(v))),
                             static_cast<double>(fontMetrics().height())});
    }
    if (const QRectF legend = LegendRect(); !legend.isEmpty()) {
        obstacles.push_back({legend.x(), legend.y(), legend.width(), legend.height()});
    }
    std::vector<QRectF> rects;
    // The whole widget is the area labels should stay inside.
    for (const LabelBox& box : PlaceLabels(anchors, sizes, obstacles, {0, 0, double(width()), double(height())})) {
        rects.emplace_back(box.x, box.y, box.width, box.height);
    }
    return rects;
}

QSize SmithChart::sizeHint() const { return {420, 420}; }

QSize SmithChart::minimumSizeHint() const { return {200, 200}; }

// Tooltips are built here, on each help event, from the markers under the pointer; the widget has
// no static tooltip.
bool SmithChart::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QString text = ToolTipAt(help->pos());
        if (text.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), text, this);
        }
        // Returns true in both branches, so QWidget's own tooltip handling never runs; hideText
        // clears a tooltip left over from a marker the pointer has moved off.
        return true;
    }
    return QWidget::event(event);
}

// Everything is redrawn from the lists on each paint; nothing is cached between paints.
void SmithChart::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = rect();
    painter.fillRect(area, Qt::white);

    // The grids, clipped to the unit disc.
    const QRectF unit = CircleRect(m_view, Cx(0.0, 0.0), 1.0);
    // The clip to the unit disc must end before the rim, the values and the added items, so it is
    // saved and restored around the grids.
    painter.save();
    QPainterPath disc;
    disc.addEllipse(unit);
    painter.setClipPath(disc);
    painter.setBrush(Qt::NoBrush);
    // The admittance grid goes first, dashed, so the impedance grid is drawn over it.
    if (m_admittance) {
        painter.setPen(QPen(kAdmittanceColour, 1, Qt::DashLine));
        for (const double v : GridValues()) {
            for (const GridCircle c : {ConductanceCircle(v), SusceptanceCircle(v), SusceptanceCircle(-v)}) {
                painter.drawEllipse(CircleRect(m_view, c.center, c.radius));
            }
        }
    }
    painter.setPen(QPen(kGridColour, 1));
    for (const double v : GridValues()) {
        for (const GridCircle c : {ResistanceCircle(v), ReactanceCircle(v), ReactanceCircle(-v)}) {
            painter.drawEllipse(CircleRect(m_view, c.center, c.radius));
        }
    }
    painter.drawLine(Pixel(m_view, Cx(-1.0, 0.0)), Pixel(m_view, Cx(1.0, 0.0)));
    painter.restore();
    // Drawn after restore: inside the disc clip, half of the rim's pen width would be cut away.
    painter.setPen(QPen(Qt::black, 1.5));
    painter.drawEllipse(unit);

    // Grid values along the real axis.
    painter.setPen(kGridColour.darker(150));
    for (const double v : GridValues()) {
        painter.drawText(GridLabelAt(m_view, v), Number(v));
    }

    // Circles and lines are drawn with their shading before traces and markers, so the faint fill
    // lies under them.
    for (const Circle& circle : m_circles) {
        DrawCircle(painter, m_view, area, circle);
    }
    for (const Line& line : m_lines) {
        DrawHalfPlane(painter, m_view, area, line.normal, line.offset, line.colour, line.shade);
    }
    for (const Trace& trace : m_traces) {
        // A long sweep: only the points that move the line on screen.
        QPolygonF polyline;
        // Keeps the first and last points and any point at least kTraceResolution pixels from the
        // last kept one; a dense sweep thus costs about one vertex per half pixel of curve on
        // screen.
        for (std::size_t i = 0; i < trace.points.size(); ++i) {
            const QPointF p = Pixel(m_view, trace.points[i]);
            // The step is measured from the last kept point, not the previous input point, so many
            // tiny steps still add up to a kept vertex.
            const QPointF step = p - (polyline.isEmpty() ? p : polyline.back());
            if (polyline.isEmpty() || i + 1 == trace.points.size() ||
                QPointF::dotProduct(step, step) >= kTraceResolution * kTraceResolution) {
                polyline << p;
            }
        }
        painter.setPen(QPen(trace.colour, 2));
        painter.drawPolyline(polyline);
    }
    const std::vector<QRectF> labels = MarkerLabelRects();
    for (std::size_t i = 0; i < m_markers.size(); ++i) {
        const Marker& marker = m_markers[i];
        const QPointF p = Pixel(m_view, marker.gamma);
        painter.setPen(QPen(marker.colour, 2));
        painter.setBrush(Qt::white);
        painter.drawEllipse(p, kMarkerRadius, kMarkerRadius);
        painter.drawText(labels[i], Qt::AlignLeft | Qt::AlignVCenter, marker.label);
    }

    // The legend of what was added, top left.
    double y = kLegendRow;
    // Rows are kLegendRow apart with the text baseline at y and the sample 4 px above it, matching
    // the height LegendRect reserves.
    for (const auto& [label, colour] : LegendEntries()) {
        painter.setPen(QPen(colour, 3));
        painter.drawLine(QPointF(8, y - 4), QPointF(24, y - 4));
        painter.setPen(Qt::black);
        painter.drawText(QPointF(kLegendText, y), label);
        y += kLegendRow;
    }
}

void SmithChart::resizeEvent(QResizeEvent* /*event*/) { m_view.Resize(width(), height()); }

void SmithChart::wheelEvent(QWheelEvent* event) {
    const QPointF at = event->position();
    // The factor compounds per wheel unit: a usual notch of 120 units gives 1.0015^120 ≈ 1.20, and
    // a negative delta zooms out by the inverse.
    m_view.ZoomAt({at.x(), at.y()}, std::pow(1.0015, event->angleDelta().y()));
    update();
    event->accept();
}

// In picking mode the left button places a point at once and starts placing, and the right button
// pans; otherwise the left button pans.
void SmithChart::mousePressEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    if (m_picking && event->button() == Qt::LeftButton) {
        m_placing = true;
        Q_EMIT Picked(m_view.ToGamma({at.x(), at.y()}));
        return;
    }
    // Whichever button pans is the one whose release ends the drag in mouseReleaseEvent.
    if (event->button() == (m_picking ? Qt::RightButton : Qt::LeftButton)) {
        m_dragging = true;
        m_lastDrag = event->position();
        setCursor(Qt::ClosedHandCursor);
    }
}

// With mouse tracking off, move events arrive only while a button is held, so this runs only
// during a placement or a drag.
void SmithChart::mouseMoveEvent(QMouseEvent* event) {
    if (m_placing) {
        const QPointF at = event->position();
        Q_EMIT Picked(m_view.ToGamma({at.x(), at.y()}));
        return;
    }
    if (m_dragging) {
        const QPointF now = event->position();
        m_view.PanBy(now.x() - m_lastDrag.x(), now.y() - m_lastDrag.y());
        m_lastDrag = now;
        update();
    }
}

// Placing ends on the left button's release; dragging ends on the release of the button that
// started it.
void SmithChart::mouseReleaseEvent(QMouseEvent* event) {
    if (m_placing && event->button() == Qt::LeftButton) {
        m_placing = false;
        return;
    }
    if (event->button() == (m_picking ? Qt::RightButton : Qt::LeftButton)) {
        m_dragging = false;
        unsetCursor();
    }
}

// Any double click restores zoom 1 and a centred pan, showing the whole chart.
void SmithChart::mouseDoubleClickEvent(QMouseEvent* /*event*/) { ResetView(); }

}  // namespace adatta::ui
