#pragma once

// What a transmission line is made of. A medium gives, at a frequency, the two things any line, stub or
// lumped-terminated stub on it is built from: its characteristic impedance Zc and its propagation over a
// length, gamma l.
//
//   ideal:       lossless TEM, theta = 2 pi f l / (kv c), c = 300000 mm MHz (the design's round figure);
//                gamma l = j theta, taken with cos and sin
//   microstrip:  a strip of width w on a board, Zc the quasi-static impedance with the thickness
//                correction (what the synthesis solved for), the same at every frequency;
//                gamma l = (alphaC + alphaD) l + j 2 pi f sqrt(epsEff(f)) l / c0, taken with cosh and sinh,
//                c0 = 299792458 m/s
//
// A new medium is one more alternative of Medium; the compiler then lists every walker that must learn it.

#include <variant>

#include "engine/Constants.h"
#include "engine/Microstrip.h"
#include "engine/Scattering.h"

namespace adatta::rf {

struct IdealMedium {
    double z0 = 0.0;
    double kv = 0.0;  // velocity factor
};

struct MicrostripMedium {
    microstrip::Board board;
    double wMm = 0.0;
    microstrip::Static quasiStatic;  // of this width on the board, worked out once

    [[nodiscard]] static MicrostripMedium Of(const microstrip::Board& board, double wMm);
};

using Medium = std::variant<IdealMedium, MicrostripMedium>;

// A length of line at one frequency. Lossless lines keep gamma l = j theta and are evaluated with cos and
// sin; lossy ones with cosh and sinh.
struct Propagation {
    double zc = 0.0;
    Cplx gammaL;
    bool lossless = false;
};

// Electrical length of a lossless TEM line, 2 pi f L / (kv c), c = 300000 mm MHz.
[[nodiscard]] inline double ElectricalLength(double fMHz, double lengthMm, double kv) {
    return 2.0 * kPi * fMHz * lengthMm / (kv * 300000.0);
}

// Throws ArithmeticFault where the formulas fail at this frequency.
[[nodiscard]] Propagation PropagateOnStrip(const MicrostripMedium& medium, double fMHz, double lengthMm);

// Inline, since a sweep asks it of every line at every frequency.
[[nodiscard]] inline Propagation Propagate(const Medium& medium, double fMHz, double lengthMm) {
    if (const auto* ideal = std::get_if<IdealMedium>(&medium)) {
        return {ideal->z0, Cplx{0.0, ElectricalLength(fMHz, lengthMm, ideal->kv)}, true};
    }
    return PropagateOnStrip(std::get<MicrostripMedium>(medium), fMHz, lengthMm);
}

// The impedance a line on the medium is made for: Z0 of an ideal line, the quasi-static one of a strip.
[[nodiscard]] double NominalImpedance(const Medium& medium);

}  // namespace adatta::rf
