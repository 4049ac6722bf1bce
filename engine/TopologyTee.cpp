// tee: from the termination R, a series inductor, a shunt capacitor and a series inductor beside the
// transistor, at the loaded Q the user gives: two L sections back to back through a virtual resistance
// above both ends.
//
//   Rs + jXs = 1/Y, the target's series resistance and reactance;  Rhigh, Rlow of R and Rs
//   Rv = Rlow (Q^2 + 1)
//   each side i:  q_i = sqrt(Rv / R_i - 1),  its series q_i R_i,  its share of the shunt q_i / Rv
//   L1 = q_R R / w,  C2 = (q_R + q_s) / Rv / w,  L3 = (Xs + q_s Rs) / w   (the target's Xs absorbed)
//   minimum Q: sqrt(Rhigh / Rlow - 1), and with Xs < 0, q* = -Xs / Rs, sqrt(Rs (1 + q*^2) / Rlow - 1) for L3
//
// An inductor that comes to nothing (at the minimum Q) is left out.
#include <algorithm>
#include <memory>

#include "engine/Checked.h"
#include "engine/Texts.h"
#include "engine/Topology.h"
#include "engine/TopologyMath.h"

namespace adatta::rf {
namespace {

constexpr const char* kProcedure = "tee";

class Tee final : public Topology {
public:
    [[nodiscard]] std::string_view Name() const override { return kProcedure; }

private:
    [[nodiscard]] PortDesign Run(const PortTarget& target, const TopologyParameters& p) const override {
        using checked::Add;
        using checked::Div;
        using checked::Mul;
        using checked::Pow2;
        using checked::Sqrt;
        using checked::Sub;
        const double q = p.loadedQ;
        if (!(q > 0.0) || !checked::IsFinite(q)) {
            return Unrealisable(std::string(text::Tr("Il Q caricato della rete deve essere maggiore di zero.")));
        }
        const checked::ProcedureScope scope(kProcedure);
        const double r = target.terminationOhm;
        const double g = target.admittance.real();
        const double b = target.admittance.imag();
        const double mag2 = Add(Pow2(g), Pow2(b));
        const double rs = Div(g, mag2);
        const double xs = Div(-b, mag2);
        const double low = std::min(r, rs);
        double least = Sqrt(Sub(Div(std::max(r, rs), low), 1.0));
        if (xs < 0.0) {
            least = std::max(least, Sqrt(std::max(0.0, Sub(Div(Mul(rs, Add(1.0, Pow2(Div(-xs, rs)))), low), 1.0))));
        }
        if (q < least) {
            return Unrealisable(
                text::Fill("La rete a T richiede un Q caricato di almeno %1.", {topology::QText(least)}));
        }
        const double rv = Mul(low, Add(Pow2(q), 1.0));
        const double qr = Sqrt(std::max(0.0, Sub(Div(rv, r), 1.0)));
        const double qs = Sqrt(std::max(0.0, Sub(Div(rv, rs), 1.0)));
        const double seriesR = Mul(qr, r);
        const double shunt = Div(Add(qr, qs), rv);
        const double seriesS = Add(xs, Mul(qs, rs));

        PortDesign design;
        design.realisable = true;
        design.network.terminationOhm = r;
        design.network.f0MHz = target.f0MHz;
        std::vector<Element>& e = design.network.elements;
        if (seriesR > 0.0) {
            e.emplace_back(SeriesParts{{topology::SeriesPart(seriesR, target.f0MHz)}});
        }
        e.emplace_back(ShuntParts{{topology::ShuntPart(shunt, target.f0MHz)}});
        if (seriesS > 0.0) {
            e.emplace_back(SeriesParts{{topology::SeriesPart(seriesS, target.f0MHz)}});
        }
        topology::ExpectPresents(design.network, target, kProcedure);
        return design;
    }
};

}  // namespace

std::unique_ptr<Topology> MakeTee() { return std::make_unique<Tee>(); }

}  // namespace adatta::rf
