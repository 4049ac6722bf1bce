/*
 * Tests the Smith chart's pure geometry and its widget. The geometry tests check the grid circles
 * against Γ = (z − 1)/(z + 1), SmithView's pixel mapping under resize, zoom and pan, impedance and
 * VSWR derived from Γ, and half-plane clipping of polygons. The widget tests show a real
 * SmithChart, drive it with wheel, drag and double-click events, and check tooltips and label
 * placement. They locate points through the same SmithView the chart exposes with View(), so the
 * pixel positions they expect follow the chart's current zoom and pan.
 */
#include <QRectF>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <vector>

#include "ui/SmithChart.h"
#include "ui/SmithGeometry.h"

namespace adatta::ui {
namespace {

// Each grid circle holds the Γ of the impedances it names: Γ = (z − 1)/(z + 1) for z on the circle.
TEST(SmithGeometryTest, GridCirclesHoldTheirImpedances) {
    // Each grid value is sampled at five points along its circle; the negative "other" values
    // reach the lower half of resistance circles.
    for (const double v : GridValues()) {
        for (const double other : {-3.0, -0.4, 0.0, 0.7, 8.0}) {
            const auto onCircle = [](const GridCircle& c, Cx z) {
                const Cx gamma = (z - 1.0) / (z + 1.0);
                // Distance from the circle: | |Γ − centre| − radius |, zero for a point exactly on
                // it.
                return std::fabs(std::abs(gamma - c.center) - c.radius);
            };
            EXPECT_LT(onCircle(ResistanceCircle(v), Cx(v, other)), 1e-12) << v;
            // Reactance and susceptance points take |other| as their real part, so only
            // non-negative resistance or conductance is sampled.
            EXPECT_LT(onCircle(ReactanceCircle(v), Cx(std::fabs(other), v)), 1e-12) << v;
            EXPECT_LT(onCircle(ReactanceCircle(-v), Cx(std::fabs(other), -v)), 1e-12) << v;
            // y = g + jb is z = 1/y.
            EXPECT_LT(onCircle(ConductanceCircle(v), 1.0 / Cx(v, other)), 1e-12) << v;
            EXPECT_LT(onCircle(SusceptanceCircle(v), 1.0 / Cx(std::fabs(other), v)), 1e-12) << v;
        }
    }
}

TEST(SmithGeometryTest, PixelsFollowZoomAndPan) {
    SmithView view;
    view.Resize(400, 300);
    // At zoom 1 the unit circle spans 0.9 of the smaller side: 135 px.
    EXPECT_DOUBLE_EQ(view.Scale(), 135);
    // With a 400 × 300 widget the centre is (200, 150), and the scale of 135 is the unit circle's
    // radius in pixels.
    const PixelPoint centre = view.ToPixel(Cx(0, 0));
    EXPECT_DOUBLE_EQ(centre.x, 200);
    EXPECT_DOUBLE_EQ(centre.y, 150);
    // Γ = j maps to y = 150 − 135 = 15: pixel y grows downward while Im Γ grows upward.
    const PixelPoint top = view.ToPixel(Cx(0, 1));
    EXPECT_DOUBLE_EQ(top.y, 15);  // inductive half up

    // Zooming keeps the Γ under the pointer, also outside the unit circle.
    const PixelPoint pointer{380, 20};
    // (380, 20) gives Γ ≈ ((380 − 200)/135, (150 − 20)/135) = (1.333, 0.963), |Γ| ≈ 1.64, so the
    // check covers zoom outside the unit circle.
    const Cx before = view.ToGamma(pointer);
    EXPECT_GT(std::abs(before), 1.0);
    view.ZoomAt(pointer, 3.0);
    EXPECT_LT(std::abs(view.ToGamma(pointer) - before), 1e-12);
    EXPECT_DOUBLE_EQ(view.Zoom(), 3.0);
    // An absurd factor is clamped to kMaxZoom rather than taken as given.
    view.ZoomAt(pointer, 1e9);
    EXPECT_EQ(view.Zoom(), SmithView::kMaxZoom);

    // A drag moves the picture with the pointer.
    const Cx gamma(0.3, -0.2);
    const PixelPoint was = view.ToPixel(gamma);
    view.PanBy(25, -40);
    const PixelPoint now = view.ToPixel(gamma);
    EXPECT_NEAR(now.x - was.x, 25, 1e-9);
    EXPECT_NEAR(now.y - was.y, -40, 1e-9);
    // After zoom and pan, ToPixel undoes ToGamma at both corners and at a fractional point.
    for (const PixelPoint p : {PixelPoint{0, 0}, PixelPoint{123.5, 77}, PixelPoint{400, 300}}) {
        const PixelPoint back = view.ToPixel(view.ToGamma(p));
        EXPECT_NEAR(back.x, p.x, 1e-9);
        EXPECT_NEAR(back.y, p.y, 1e-9);
    }
    view.Reset();
    EXPECT_EQ(view.Pan(), Cx(0, 0));
}

TEST(SmithGeometryTest, ImpedanceAndVswrOfAReflection) {
    // ΓMS of the worked example: Zs = 12.190 − j3.157 ohm.
    const std::optional<Cx> z = Impedance(Cx(-0.60384, -0.08142), 50);
    ASSERT_TRUE(z);
    EXPECT_NEAR(z->real(), 12.190, 5e-4);
    EXPECT_NEAR(z->imag(), -3.157, 5e-4);
    // Γ = 1 is an open circuit: Z = 50(1 + Γ)/(1 − Γ) has no finite value, so no impedance is
    // returned.
    EXPECT_FALSE(Impedance(Cx(1, 0), 50));
    // |Γ| = 0.5 gives VSWR = (1 + 0.5)/(1 − 0.5) = 3.
    EXPECT_DOUBLE_EQ(*Vswr(Cx(0, 0.5)), 3.0);
    // A reflection larger than 1 has no VSWR.
    EXPECT_FALSE(Vswr(Cx(1.2, 0)));

    // Γ = j0.5 gives z = (1 + j0.5)/(1 − j0.5) = 0.6 + j0.8, so 30 + j40 ohm at Ro = 50, with |Γ|
    // = 0.5 at 90°.
    const QString text = DescribeGamma(QStringLiteral("ΓMS"), Cx(0, 0.5), 50);
    EXPECT_TRUE(text.contains(QStringLiteral("Z = 30 + j40 ohm"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("VSWR = 3"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("∠ 90°"))) << text.toStdString();
}

TEST(SmithGeometryTest, HalfPlaneClipsTheVisibleArea) {
    const std::vector<Cx> square{Cx(-1, 1), Cx(1, 1), Cx(1, -1), Cx(-1, -1)};
    // Re Γ > 0.5: the strip 0.5..1.
    const std::vector<Cx> right = ClipToHalfPlane(square, Cx(1, 0), 0.5);
    ASSERT_EQ(right.size(), 4U);
    for (const Cx p : right) {
        EXPECT_GE(p.real(), 0.5 - 1e-15);
    }
    // A diagonal cut: Re((1 − j)·Γ)... = x + y > 1 leaves the corner triangle.
    EXPECT_EQ(ClipToHalfPlane(square, Cx(1, 1), 1.0).size(), 3U);
    // An offset beyond the square removes it all; one on its far side keeps all four corners.
    EXPECT_TRUE(ClipToHalfPlane(square, Cx(1, 0), 2.0).empty());
    EXPECT_EQ(ClipToHalfPlane(square, Cx(1, 0), -2.0).size(), 4U);
}

TEST(SmithChartTest, WheelAndDragMoveTheViewAndMarkersTellTheirValues) {
    SmithChart chart;
    chart.resize(400, 400);
    chart.show();
    // The window must be exposed before grab() paints and before events reach it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
    chart.AddMarker(Cx(0, 0.5), QStringLiteral("ΓML"), Qt::blue);
    chart.AddCircle(Cx(2, 0), 1.5, Qt::red, SmithChart::Shade::kOutside, QStringLiteral("source"));
    chart.AddLine(Cx(1, 0), 0.5, Qt::darkRed, SmithChart::Shade::kOutside, QStringLiteral("line"));
    // A circle of radius 1e6 − 0.2 centred at 1e6 is almost the straight line Re Γ = 0.2, a
    // degenerate shape for the painter.
    chart.AddCircle(Cx(1e6, 0), 1e6 - 0.2, Qt::red, SmithChart::Shade::kInside, QStringLiteral("huge"));
    chart.AddTrace({Cx(0, 0), Cx(0.5, 0.5), Cx(1.5, 0)}, Qt::green, QStringLiteral("S11"));
    chart.grab();  // paints everything, the degenerate shapes included

    const PixelPoint marker = chart.View().ToPixel(Cx(0, 0.5));
    // Tooltip lookup takes integer widget coordinates, so the marker's pixel is rounded.
    const QPoint at(static_cast<int>(std::lround(marker.x)), static_cast<int>(std::lround(marker.y)));
    EXPECT_TRUE(chart.ToolTipAt(at).contains(QStringLiteral("VSWR = 3")));
    // 40 px away on each axis no marker is hit and the tooltip is empty.
    EXPECT_TRUE(chart.ToolTipAt(at + QPoint(40, 40)).isEmpty());

    // An angle delta of 240 is two standard 120-unit wheel notches, positive, so the view zooms in
    // about (300, 100).
    QWheelEvent wheel(QPointF(300, 100), chart.mapToGlobal(QPointF(300, 100)), QPoint(), QPoint(0, 240), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    const Cx under = chart.View().ToGamma({300, 100});
    QApplication::sendEvent(&chart, &wheel);
    EXPECT_GT(chart.View().Zoom(), 1.0);
    EXPECT_LT(std::abs(chart.View().ToGamma({300, 100}) - under), 1e-9);

    const Cx centre = chart.View().ToGamma({200, 200});
    // A 60 × 30 px drag must carry the Γ that was under the press to the release point.
    QTest::mousePress(&chart, Qt::LeftButton, Qt::NoModifier, QPoint(200, 200));
    QTest::mouseMove(&chart, QPoint(260, 230));
    QTest::mouseRelease(&chart, Qt::LeftButton, Qt::NoModifier, QPoint(260, 230));
    const PixelPoint moved = chart.View().ToPixel(centre);
    EXPECT_NEAR(moved.x, 260, 1e-9);
    EXPECT_NEAR(moved.y, 230, 1e-9);

    chart.SetAdmittanceGrid(true);
    chart.grab();
    chart.Clear();
    EXPECT_TRUE(chart.Markers().empty() && chart.Circles().empty() && chart.Lines().empty() && chart.Traces().empty());
    // A double-click restores zoom 1.
    QTest::mouseDClick(&chart, Qt::LeftButton);
    EXPECT_EQ(chart.View().Zoom(), 1.0);
}

// Markers on top of each other, as S11 and S22 at f0 of a matched design, and one at the chart's edge:
// every label beside its own marker, clear of the other labels, of every marker's dot and of the chart's border.
TEST(SmithChartTest, MarkerLabelsDoNotOverlap) {
    SmithChart chart;
    chart.resize(300, 300);
    chart.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
    chart.AddTrace({Cx(0, 0), Cx(0.1, 0)}, Qt::red, QStringLiteral("S11"));
    // At 300 px the scale is 135, so the first three markers lie under a pixel of each other, and
    // Γ = 1 sits at x = 285, 15 px from the right border.
    const std::vector<Cx> at{Cx(1e-3, 0), Cx(0, 1e-3), Cx(2e-3, 0), Cx(1, 0)};
    for (const Cx gamma : at) {
        chart.AddMarker(gamma, QStringLiteral("S11 a f0"), Qt::red);
    }
    const std::vector<QRectF> labels = chart.MarkerLabelRects();
    ASSERT_EQ(labels.size(), at.size());
    for (std::size_t i = 0; i < labels.size(); ++i) {
        EXPECT_TRUE(QRectF(chart.rect()).contains(labels[i])) << i;
        const PixelPoint own = chart.View().ToPixel(at[i]);
        // The label's centre must stay within 80 px of its own marker.
        EXPECT_LT(std::hypot(labels[i].center().x() - own.x, labels[i].center().y() - own.y), 80) << i;
        for (std::size_t j = 0; j < labels.size(); ++j) {
            const PixelPoint p = chart.View().ToPixel(at[j]);
            // Each marker's dot is taken as an 8 × 8 square centred on its pixel.
            EXPECT_FALSE(labels[i].intersects(QRectF(p.x - 4, p.y - 4, 8, 8))) << i << " on the dot of " << j;
            if (j != i) {
                EXPECT_FALSE(labels[i].intersects(labels[j])) << i << " and " << j;
            }
        }
    }
}

}  // namespace
}  // namespace adatta::ui
