#pragma once

// The geometry of the Smith chart, without Qt: Γ ↔ pixel with zoom and pan, and the circles of the
// impedance and admittance grids as circles of the Γ plane.
//   z = r + jx:  constant r: centre (r/(1 + r), 0), radius 1/(1 + r)
//                constant x: centre (1, 1/x), radius 1/|x|
//   y = g + jb:  the same circles turned by 180°: centre (−g/(1 + g), 0) and (−1, −1/b)

#include <complex>
#include <optional>
#include <vector>

namespace adatta::ui {

using Cx = std::complex<double>;

struct PixelPoint {
    double x = 0;
    double y = 0;
};

struct GridCircle {
    Cx center;
    double radius = 0;
};

// Maps Γ to widget pixels: at zoom 1 the unit circle fills the smaller side with a margin, and the
// centre of the widget shows `pan`. y grows downwards, so Im Γ > 0 is up.
class SmithView {
public:
    static constexpr double kMinZoom = 0.05;
    static constexpr double kMaxZoom = 200.0;
    static constexpr double kMargin = 0.9;

    void Resize(double width, double height);
    [[nodiscard]] PixelPoint ToPixel(Cx gamma) const;
    [[nodiscard]] Cx ToGamma(PixelPoint pixel) const;
    // Pixels per unit of Γ.
    [[nodiscard]] double Scale() const;

    // Multiplies the zoom by `factor` (clamped), keeping the Γ under `pixel` where it is.
    void ZoomAt(PixelPoint pixel, double factor);
    // Moves the picture by a drag of (dx, dy) pixels.
    void PanBy(double dx, double dy);
    void Reset();

    [[nodiscard]] double Zoom() const { return m_zoom; }
    [[nodiscard]] Cx Pan() const { return m_pan; }

private:
    double m_width = 1;
    double m_height = 1;
    double m_zoom = 1;
    Cx m_pan;
};

[[nodiscard]] GridCircle ResistanceCircle(double r);
[[nodiscard]] GridCircle ReactanceCircle(double x);  // x != 0
[[nodiscard]] GridCircle ConductanceCircle(double g);
[[nodiscard]] GridCircle SusceptanceCircle(double b);  // b != 0

// The normalised values drawn on the grids (resistance and conductance; reactance and susceptance
// take each with both signs).
[[nodiscard]] const std::vector<double>& GridValues();

// Z = Z0·(1 + Γ)/(1 − Γ); empty at Γ = 1.
[[nodiscard]] std::optional<Cx> Impedance(Cx gamma, double z0);
// (1 + |Γ|)/(1 − |Γ|); empty for |Γ| >= 1.
[[nodiscard]] std::optional<double> Vswr(Cx gamma);

// The part of a convex polygon where Re(conj(normal)·Γ) > offset (Sutherland–Hodgman against one
// edge): the side of a straight stability boundary to shade inside the visible rectangle.
[[nodiscard]] std::vector<Cx> ClipToHalfPlane(const std::vector<Cx>& polygon, Cx normal, double offset);

// A label's box in widget pixels: its top left corner and its size.
struct LabelBox {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

// Where the markers' labels go, one box each, in order: beside its marker, up and to the right where
// that is free, else at the first of the other places around it that covers no label placed before, no
// obstacle (the markers' dots, the legend) and stays inside `area`; a ring further out when all are taken,
// and the least covered place when nothing is free.
[[nodiscard]] std::vector<LabelBox> PlaceLabels(const std::vector<PixelPoint>& anchors,
                                                const std::vector<LabelBox>& sizes,
                                                const std::vector<LabelBox>& obstacles, const LabelBox& area);

}  // namespace adatta::ui
