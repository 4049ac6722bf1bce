// pi: from the termination R, a shunt capacitor, a series inductor and a shunt capacitor beside the
// transistor, at the loaded Q the user gives: two L sections back to back through a virtual resistance
// below both ends.
//
//   Rp = 1/G, the target's parallel resistance;  Rhigh, Rlow the larger and smaller of R and Rp
//   Rv = Rhigh / (Q^2 + 1)
//   each side i:  q_i = sqrt(R_i / Rv - 1),  its shunt q_i / R_i,  its share of the series q_i Rv
//   C1 = q_R / R / w,  L2 = (q_R + q_p) Rv / w,  C3 = (B + q_p / Rp) / w   (the target's B absorbed)
//   minimum Q: sqrt(Rhigh / Rlow - 1), and with B < 0, q* = -B Rp, sqrt(Rhigh (1 + q*^2) / Rp - 1) for C3
//
// A capacitor that comes to nothing (at the minimum Q) is left out.
#include <algorithm>
#include <memory>

#include "engine/Checked.h"
#include "engine/Texts.h"
#include "engine/Topology.h"
#include "engine/TopologyMath.h"

namespace adatta::rf {
namespace {

constexpr const char* kProcedure = "pi";

class Pi final : public Topology {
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
        const double b = target.admittance.imag();
        const double rp = Div(1.0, target.admittance.real());
        const double high = std::max(r, rp);
        double least = Sqrt(Sub(Div(high, std::min(r, rp)), 1.0));
        if (b < 0.0) {
            least = std::max(least, Sqrt(std::max(0.0, Sub(Div(Mul(high, Add(1.0, Pow2(Mul(-b, rp)))), rp), 1.0))));
        }
        if (q < least) {
            return Unrealisable(
                text::Fill("La rete a pi greco richiede un Q caricato di almeno %1.", {topology::QText(least)}));
        }
        const double rv = Div(high, Add(Pow2(q), 1.0));
        const double qr = Sqrt(std::max(0.0, Sub(Div(r, rv), 1.0)));
        const double qp = Sqrt(std::max(0.0, Sub(Div(rp, rv), 1.0)));
        const double shuntR = Div(qr, r);
        const double series = Mul(Add(qr, qp), rv);
        const double shuntP = Add(b, Div(qp, rp));

        PortDesign design;
        design.realisable = true;
        design.network.terminationOhm = r;
        design.network.f0MHz = target.f0MHz;
        std::vector<Element>& e = design.network.elements;
        if (shuntR > 0.0) {
            e.emplace_back(ShuntParts{{topology::ShuntPart(shuntR, target.f0MHz)}});
        }
        e.emplace_back(SeriesParts{{topology::SeriesPart(series, target.f0MHz)}});
        if (shuntP > 0.0) {
            e.emplace_back(ShuntParts{{topology::ShuntPart(shuntP, target.f0MHz)}});
        }
        topology::ExpectPresents(design.network, target, kProcedure);
        return design;
    }
};

}  // namespace

std::unique_ptr<Topology> MakePi() { return std::make_unique<Pi>(); }

}  // namespace adatta::rf
