// single-stub-open: from the termination R, an open shunt stub, then a series line to the transistor,
// both of Zos in the stubs' medium. The line's length makes the conductance at the stub 1/R and the stub
// gives what is left of the susceptance there (TopologyMath.h). Of the two lengths the shorter is
// designed, the other is the alternative.
#include <memory>

#include "engine/Topology.h"
#include "engine/TopologyMath.h"

namespace adatta::rf {
namespace {

constexpr const char* kProcedure = "single-stub-open";

class SingleStubOpen final : public Topology {
public:
    [[nodiscard]] std::string_view Name() const override { return kProcedure; }

private:
    [[nodiscard]] PortDesign Run(const PortTarget& target, const TopologyParameters& p) const override {
        return topology::SingleStub(target, p, StubEnd::Open, kProcedure);
    }
};

}  // namespace

std::unique_ptr<Topology> MakeSingleStubOpen() { return std::make_unique<SingleStubOpen>(); }

}  // namespace adatta::rf
