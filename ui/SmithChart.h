#pragma once

#include <QColor>
#include <QPoint>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <complex>
#include <utility>
#include <vector>

#include "ui/SmithGeometry.h"

namespace adatta::ui {

// A Smith chart of our own, drawn with QPainter: the impedance grid, optionally the admittance grid,
// and what a window puts on it (markers, circles, straight lines, traces). The wheel zooms about the
// pointer, a drag pans, a double click shows the whole chart again; |Γ| > 1 can be reached. A marker's
// tooltip gives Z, Γ and VSWR.
class SmithChart : public QWidget {
    Q_OBJECT

public:
    // Which side of a circle or line is shaded (the unstable side of a stability boundary).
    enum class Shade { kNone, kInside, kOutside };

    struct Marker {
        Cx gamma;
        QString label;
        QColor colour;
    };
    struct Circle {
        Cx center;
        double radius = 0;
        QColor colour;
        Shade shade = Shade::kNone;
        QString label;
    };
    // The line Re(conj(normal)·Γ) = offset; kOutside shades the side where it is > offset.
    struct Line {
        Cx normal;
        double offset = 0;
        QColor colour;
        Shade shade = Shade::kNone;
        QString label;
    };
    struct Trace {
        std::vector<Cx> points;
        QColor colour;
        QString label;
    };

    explicit SmithChart(QWidget* parent = nullptr);

    void AddMarker(Cx gamma, const QString& label, const QColor& colour);
    void AddCircle(Cx center, double radius, const QColor& colour, Shade shade, const QString& label);
    void AddLine(Cx normal, double offset, const QColor& colour, Shade shade, const QString& label);
    void AddTrace(std::vector<Cx> points, const QColor& colour, const QString& label);
    void Clear();

    // While picking, the left button places a point, at a click and all along a drag (Picked), and the
    // right button pans.
    void SetPicking(bool picking) { m_picking = picking; }
    Q_SIGNAL void Picked(adatta::ui::Cx gamma);

    void SetAdmittanceGrid(bool shown);
    [[nodiscard]] bool AdmittanceGrid() const { return m_admittance; }
    // The reference resistance the tooltips convert Γ with.
    void SetReference(double z0);
    void ResetView();

    [[nodiscard]] const SmithView& View() const { return m_view; }
    [[nodiscard]] const std::vector<Marker>& Markers() const { return m_markers; }
    [[nodiscard]] const std::vector<Circle>& Circles() const { return m_circles; }
    [[nodiscard]] const std::vector<Line>& Lines() const { return m_lines; }
    [[nodiscard]] const std::vector<Trace>& Traces() const { return m_traces; }
    // The tooltip text of the marker within reach of `position`, or an empty text.
    [[nodiscard]] QString ToolTipAt(QPoint position) const;
    // Where each marker's label is drawn, in the markers' order: beside its marker, clear of the other
    // labels, the markers, the grid's values and the legend where the chart has room.
    [[nodiscard]] std::vector<QRectF> MarkerLabelRects() const;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // The legend's entries, top left: what was added with a label.
    [[nodiscard]] std::vector<std::pair<QString, QColor>> LegendEntries() const;
    [[nodiscard]] QRectF LegendRect() const;

    SmithView m_view;
    bool m_admittance = false;
    double m_z0 = 50;
    std::vector<Marker> m_markers;
    std::vector<Circle> m_circles;
    std::vector<Line> m_lines;
    std::vector<Trace> m_traces;
    bool m_picking = false;
    bool m_placing = false;
    bool m_dragging = false;
    QPointF m_lastDrag;
};

// The tooltip of a point: "label", "Z = … ohm", "Γ = … ∠ …°", "VSWR = …" (or "—" where not defined).
[[nodiscard]] QString DescribeGamma(const QString& label, Cx gamma, double z0);

}  // namespace adatta::ui
