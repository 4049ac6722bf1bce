// l-highpass: a series capacitor and a shunt inductor, the shunt on whichever side gives positive values
// (TopologyMath.h). Where both sides can, the section of lower loaded Q (the wider band) is designed and
// the other is the alternative.
#include <memory>

#include "engine/Topology.h"
#include "engine/TopologyMath.h"

namespace adatta::rf {
namespace {

constexpr const char* kProcedure = "l-highpass";

class LHighpass final : public Topology {
public:
    [[nodiscard]] std::string_view Name() const override { return kProcedure; }

private:
    [[nodiscard]] PortDesign Run(const PortTarget& target, const TopologyParameters& /*p*/) const override {
        return topology::LNetwork(target, false, kProcedure);
    }
};

}  // namespace

std::unique_ptr<Topology> MakeLHighpass() { return std::make_unique<LHighpass>(); }

}  // namespace adatta::rf
