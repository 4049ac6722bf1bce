// open-stub-quarter: stub-quarter with an open stub. From the termination R, a quarter-wave transformer,
// then an open shunt stub beside the transistor.
//
//   lambda/4 = kva * 300000 / (4 f0)    [mm]
//   Zo       = sqrt(R / G)               R seen as 1/G at the stub's node
//   tan(t)   = B * Zos                   the stub's j tan(t) / Zos is the target's jB, t in [0, pi)
#include <memory>

#include "engine/Checked.h"
#include "engine/Texts.h"
#include "engine/Topology.h"
#include "engine/TopologyMath.h"

namespace adatta::rf {
namespace {

constexpr const char* kProcedure = "open-stub-quarter";

class OpenStubQuarter final : public Topology {
public:
    [[nodiscard]] std::string_view Name() const override { return kProcedure; }

private:
    [[nodiscard]] PortDesign Run(const PortTarget& target, const TopologyParameters& p) const override {
        using checked::Div;
        using checked::Mul;
        using checked::Sqrt;
        if (!(p.Zos > 0.0 && p.kvs > 0.0 && p.kva > 0.0)) {
            return Unrealisable(
                std::string(text::Tr("L'impedenza degli stub e i fattori di velocità devono essere positivi.")));
        }
        const checked::ProcedureScope scope(kProcedure);
        const double zo = Sqrt(Div(target.terminationOhm, target.admittance.real()));
        const double quarter = Div(Mul(p.kva, 300000.0), Mul(target.f0MHz, 4.0));
        const double t = topology::OpenStubRadians(target.admittance.imag(), p.Zos);

        PortDesign design;
        design.realisable = true;
        design.network.terminationOhm = target.terminationOhm;
        design.network.f0MHz = target.f0MHz;
        design.network.elements = {
            SeriesLine{{IdealMedium{zo, p.kva}, quarter, 90.0, Role::Match}},
            ShuntStub{topology::IdealLine(p.Zos, p.kvs, t, target.f0MHz), StubEnd::Open, {}},
        };
        topology::ExpectPresents(design.network, target, kProcedure);
        return design;
    }
};

}  // namespace

std::unique_ptr<Topology> MakeOpenStubQuarter() { return std::make_unique<OpenStubQuarter>(); }

}  // namespace adatta::rf
