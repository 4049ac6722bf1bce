// stub-quarter: from the termination R, a quarter-wave transformer, then a shorted shunt stub beside the
// transistor.
//
//   lambda/4 = kva * 300000 / (4 f0)                [mm]
//   Zo       = sqrt(R / G)                           R seen as 1/G at the stub's node
//   beta     = f0 * pi / (kvs * 150000)              [rad/mm], in the stub
//   arg      = B * Zos;  tan(beta * Ls) = -1 / arg   the stub's -j cot(beta Ls) / Zos is the target's jB
//
// The design record's networks use the same checked operations in the same order, so for the conjugate
// match's targets (Yin* and Yo*) the impedances and lengths are the record's to the bit.
#include <memory>

#include "engine/Checked.h"
#include "engine/Constants.h"
#include "engine/Texts.h"
#include "engine/Topology.h"

namespace adatta::rf {
namespace {

constexpr double kToDeg = 180.0 / kPi;

// A negative argument gives beta*L in (0, pi/2), a positive one in (pi/2, pi); 0 asks for no susceptance,
// the quarter-wave stub, the limit of both branches.
double StubLength(double arg, double beta) {
    using checked::Add;
    using checked::Atan;
    using checked::Div;
    if (arg < 0.0) {
        return Div(Atan(Div(-1.0, arg)), beta);
    }
    if (arg > 0.0) {
        return Div(Add(Atan(Div(-1.0, arg)), kPi), beta);
    }
    return Div(Div(kPi, 2.0), beta);
}

class StubQuarter final : public Topology {
public:
    [[nodiscard]] std::string_view Name() const override { return kStubQuarter; }

private:
    [[nodiscard]] PortDesign Run(const PortTarget& target, const TopologyParameters& p) const override {
        using checked::Div;
        using checked::Mul;
        using checked::Sqrt;
        if (!(p.Zos > 0.0 && p.kvs > 0.0 && p.kva > 0.0)) {
            return Unrealisable(
                std::string(text::Tr("L'impedenza degli stub e i fattori di velocità devono essere positivi.")));
        }
        // A fault reads as one of the record's design, which this calculation is.
        const checked::ProcedureScope scope("DesignMatchingNetworks");
        const double zo = Sqrt(Div(target.terminationOhm, target.admittance.real()));
        const double quarter = Div(Mul(p.kva, 300000.0), Mul(target.f0MHz, 4.0));
        const double beta = Div(Mul(target.f0MHz, kPi), Mul(p.kvs, 150000.0));
        const double ls = StubLength(Mul(target.admittance.imag(), p.Zos), beta);

        PortDesign design;
        design.realisable = true;
        design.network.terminationOhm = target.terminationOhm;
        design.network.f0MHz = target.f0MHz;
        design.network.elements = {
            SeriesLine{{IdealMedium{zo, p.kva}, quarter, 90.0, Role::Match}},
            ShuntStub{{IdealMedium{p.Zos, p.kvs}, ls, ls * beta * kToDeg, Role::Match}, StubEnd::Short, {}},
        };
        return design;
    }
};

}  // namespace

std::unique_ptr<Topology> MakeStubQuarter() { return std::make_unique<StubQuarter>(); }

}  // namespace adatta::rf
