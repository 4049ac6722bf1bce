/*
 * Holds the Qt-free geometry behind the chart. SmithView maps Γ to pixels through a zoom and a pan
 * measured in Γ, and ZoomAt and PanBy adjust those two. Free functions give the grid circles,
 * impedance and VSWR for a Γ, and clip a convex polygon to a half-plane for the shaded boundaries.
 * PlaceLabels then places marker labels greedily, one after another, scoring each candidate box by
 * how much of it is covered.
 */
#include "ui/SmithGeometry.h"

#include <algorithm>
#include <cmath>

namespace adatta::ui {

// A floor of one pixel keeps Scale() positive, so ToGamma never divides by zero, even on a
// collapsed widget.
void SmithView::Resize(double width, double height) {
    m_width = std::max(width, 1.0);
    m_height = std::max(height, 1.0);
}

// Example: 400 × 300 pixels at zoom 1 gives 1 · 0.9 · 300 / 2 = 135 px per unit, so the unit
// circle is 15 px short of the top and bottom edges.
double SmithView::Scale() const { return m_zoom * kMargin * std::min(m_width, m_height) / 2.0; }

// With the 400 × 300 example and pan 0, Γ = 1 lands on (335, 150) and Γ = j lands on (200, 15).
PixelPoint SmithView::ToPixel(Cx gamma) const {
    const double scale = Scale();
    return {m_width / 2.0 + (gamma.real() - m_pan.real()) * scale,
            m_height / 2.0 - (gamma.imag() - m_pan.imag()) * scale};
}

// The exact inverse of ToPixel for the same zoom, pan and size.
Cx SmithView::ToGamma(PixelPoint pixel) const {
    const double scale = Scale();
    return {m_pan.real() + (pixel.x - m_width / 2.0) / scale, m_pan.imag() - (pixel.y - m_height / 2.0) / scale};
}

void SmithView::ZoomAt(PixelPoint pixel, double factor) {
    // Rejects zero, negative, NaN and infinite factors; any of them would leave the zoom
    // meaningless.
    if (!(factor > 0.0) || !std::isfinite(factor)) {
        return;
    }
    const Cx anchor = ToGamma(pixel);
    // Even when the clamp cuts the factor short, the drift correction still keeps the anchor under
    // the pixel.
    m_zoom = std::clamp(m_zoom * factor, kMinZoom, kMaxZoom);
    // The anchor must land on the same pixel again: move the pan by what it drifted.
    const Cx drifted = ToGamma(pixel);
    m_pan += anchor - drifted;
}

void SmithView::PanBy(double dx, double dy) {
    const double scale = Scale();
    // A drag to the right moves the pan left, so the picture follows the pointer; dy is negated
    // because pixel y grows downwards while Im Γ grows upwards.
    m_pan -= Cx(dx / scale, -dy / scale);
}

void SmithView::Reset() {
    m_zoom = 1;
    m_pan = {};
}

// Example: r = 1 gives centre 0.5 and radius 0.5, the circle through Γ = 0 and Γ = 1.
GridCircle ResistanceCircle(double r) { return {Cx(r / (1.0 + r), 0.0), 1.0 / (1.0 + r)}; }

// Example: x = 1 gives centre (1, 1) and radius 1; every reactance circle passes through Γ = 1.
GridCircle ReactanceCircle(double x) { return {Cx(1.0, 1.0 / x), 1.0 / std::fabs(x)}; }

GridCircle ConductanceCircle(double g) { return {Cx(-g / (1.0 + g), 0.0), 1.0 / (1.0 + g)}; }

GridCircle SusceptanceCircle(double b) { return {Cx(-1.0, -1.0 / b), 1.0 / std::fabs(b)}; }

const std::vector<double>& GridValues() {
    static const std::vector<double> values{0.2, 0.5, 1.0, 2.0, 5.0};
    return values;
}

// Example: Γ = 0.5 with z0 = 50 gives 50 · 1.5 / 0.5 = 150 ohm. The finiteness check also catches
// non-finite input and Γ so close to 1 that the division overflows.
std::optional<Cx> Impedance(Cx gamma, double z0) {
    const Cx denominator = 1.0 - gamma;
    if (denominator == Cx(0.0, 0.0)) {
        return std::nullopt;
    }
    const Cx z = z0 * (1.0 + gamma) / denominator;
    if (!std::isfinite(z.real()) || !std::isfinite(z.imag())) {
        return std::nullopt;
    }
    return z;
}

std::optional<double> Vswr(Cx gamma) {
    const double magnitude = std::abs(gamma);
    // Written as !(m < 1) so that a NaN magnitude also yields empty. Example: |Γ| = 0.5 gives 1.5
    // / 0.5 = 3.
    if (!(magnitude < 1.0)) {
        return std::nullopt;
    }
    return (1.0 + magnitude) / (1.0 - magnitude);
}

// Each edge a→b keeps a when it lies strictly on the positive side, and adds the crossing point
// when the two ends lie on different sides; a vertex exactly on the line counts as outside. An
// empty polygon gives an empty result.
std::vector<Cx> ClipToHalfPlane(const std::vector<Cx>& polygon, Cx normal, double offset) {
    const auto side = [&](Cx p) { return (std::conj(normal) * p).real() - offset; };
    std::vector<Cx> kept;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Cx a = polygon[i];
        const Cx b = polygon[(i + 1) % polygon.size()];
        const double sa = side(a);
        const double sb = side(b);
        if (sa > 0.0) {
            kept.push_back(a);
        }
        if ((sa > 0.0) != (sb > 0.0)) {
            // t = sa/(sa − sb) lies in (0, 1] because sa and sb differ in sign or sb is zero; this
            // is where side() reaches zero along the edge.
            kept.push_back(a + (b - a) * (sa / (sa - sb)));
        }
    }
    return kept;
}

namespace {

// Intersection area; boxes that only touch or do not meet give 0.
double Overlap(const LabelBox& a, const LabelBox& b) {
    const double w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const double h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0.0;
}

// The part of the box outside the area.
double Outside(const LabelBox& box, const LabelBox& area) { return box.width * box.height - Overlap(box, area); }

}  // namespace

// Greedy in anchor order, so earlier labels get the better places. The result has min(anchors,
// sizes) boxes. A candidate's cover is its area outside `area`, plus its overlap with each earlier
// label and each obstacle; with equal covers, the first place tried wins.
std::vector<LabelBox> PlaceLabels(const std::vector<PixelPoint>& anchors, const std::vector<LabelBox>& sizes,
                                  const std::vector<LabelBox>& obstacles, const LabelBox& area) {
    constexpr double kGap = 6;
    constexpr int kRings = 4;
    std::vector<LabelBox> placed;
    for (std::size_t i = 0; i < anchors.size() && i < sizes.size(); ++i) {
        const PixelPoint p = anchors[i];
        const double w = sizes[i].width;
        const double h = sizes[i].height;
        LabelBox best;
        double bestCover = -1;
        for (int ring = 0; ring < kRings && bestCover != 0; ++ring) {
            // Rings step out by one label height. For example, h = 14 gives gaps of 6, 20, 34 and
            // 48 px, and no further ring is tried once a place with zero cover is found.
            const double g = kGap + ring * h;
            // Up right first, where a label is looked for; then the other corners and sides.
            const LabelBox places[] = {
                {p.x + g, p.y - g - h, w, h},     {p.x - g - w, p.y - g - h, w, h}, {p.x + g, p.y + g, w, h},
                {p.x - g - w, p.y + g, w, h},     {p.x + g, p.y - h / 2, w, h},     {p.x - g - w, p.y - h / 2, w, h},
                {p.x - w / 2, p.y - g - h, w, h}, {p.x - w / 2, p.y + g, w, h},
            };
            for (const LabelBox& place : places) {
                double cover = Outside(place, area);
                for (const LabelBox& other : placed) {
                    cover += Overlap(place, other);
                }
                for (const LabelBox& other : obstacles) {
                    cover += Overlap(place, other);
                }
                if (bestCover < 0 || cover < bestCover) {
                    best = place;
                    bestCover = cover;
                }
                if (cover == 0) {
                    break;
                }
            }
        }
        placed.push_back(best);
    }
    return placed;
}

}  // namespace adatta::ui
