/*
 * Works out a strip's characteristic impedance and gamma l at one frequency, reusing the
 * quasi-static figures that Of stores once per medium. NominalImpedance reads Z0 from either
 * alternative of Medium.
 */
#include "engine/Media.h"

#include <cmath>

#include "engine/Constants.h"

namespace adatta::rf {
Propagation PropagateOnStrip(const MicrostripMedium& m, double fMHz, double lengthMm) {
    const double fHz = fMHz * 1e6;
    const microstrip::Analysis a = microstrip::Analyze(m.board, m.wMm, m.quasiStatic, fHz);
    // Millimetres become metres so that the Np/m losses and the rad/m beta give a dimensionless
    // gamma l.
    const double lengthM = lengthMm / 1000.0;
    // Because c0 is in m/s, beta comes out in rad/m. For example, 1 GHz with epsEff = 4 gives 2 pi
    // 1e9 2 / 3e8, about 41.9 rad/m.
    const double beta = 2.0 * kPi * fHz * std::sqrt(a.epsEff) / microstrip::kC0;
    return {a.z0, Cplx{(a.alphaC + a.alphaD) * lengthM, beta * lengthM}, false};
}

MicrostripMedium MicrostripMedium::Of(const microstrip::Board& board, double wMm) {
    return {board, wMm, microstrip::AnalyzeStatic(board, wMm)};
}

double NominalImpedance(const Medium& medium) {
    if (const auto* ideal = std::get_if<IdealMedium>(&medium)) {
        return ideal->z0;
    }
    return std::get<MicrostripMedium>(medium).quasiStatic.z0;
}

}  // namespace adatta::rf
