// l-lowpass: a series inductor and a shunt capacitor, the shunt on whichever side gives positive values
// (TopologyMath.h). Where both sides can, the section of lower loaded Q (the wider band) is designed and
// the other is the alternative.
#include <memory>

#include "engine/Topology.h"
#include "engine/TopologyMath.h"

namespace adatta::rf {
namespace {

constexpr const char* kProcedure = "l-lowpass";

class LLowpass final : public Topology {
public:
    [[nodiscard]] std::string_view Name() const override { return kProcedure; }

private:
    [[nodiscard]] PortDesign Run(const PortTarget& target, const TopologyParameters& /*p*/) const override {
        return topology::LNetwork(target, true, kProcedure);
    }
};

}  // namespace

std::unique_ptr<Topology> MakeLLowpass() { return std::make_unique<LLowpass>(); }

}  // namespace adatta::rf
