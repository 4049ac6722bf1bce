// Microstrip on a real board, all lengths normalised to h before any formula sees them.
//
//   static (Hammerstad-Jensen):  ZL1(u) = ZF0/(2 pi) ln(fu/u + sqrt(1 + (2/u)^2)),
//                                fu = 6 + (2 pi - 6) exp(-(30.666/u)^0.7528)
//                                ee(u) = (er+1)/2 + (er-1)/2 (1 + 10/u)^(-a b)
//   thickness:                   du1 = tn/pi ln(1 + 4e / (tn coth^2 sqrt(6.517 u))),
//                                dur = du1 (1 + sech sqrt(er-1)) / 2
//                                Z0 = ZL1(ur)/sqrt(ee(ur)),  ee_t = ee(ur) (ZL1(u1)/ZL1(ur))^2
//   dispersion (Kirschning-Jansen, fn = f[GHz] h[mm]; the paper's GHz cm shifts its constants):
//                                ee(f) = er - (er - ee_t) / (1 + P),  P = P1 P2 ((0.1844 + P3 P4) fn)^1.5763
//   losses:                      ac = Rs/(Z0 W), Rs = sqrt(pi f mu0/sigma)
//                                ad = k0 er (ee - 1) tand / (2 sqrt(ee) (er - 1))
//
// A board is a physical object, so c0 and mu0 are the physical constants rather than the design's
// round 300000 km/s.
#include "engine/Microstrip.h"

#include <cmath>

#include "engine/ArithmeticFault.h"
#include "engine/Constants.h"
#include "engine/Texts.h"

namespace adatta::microstrip {
namespace {

constexpr double kMu0 = 4e-7 * kPi;       // [H/m]
constexpr double kZF0 = kMu0 * kC0;       // free-space impedance [ohm]
constexpr double kE = 2.718281828459045;  // Euler's number
constexpr double kMinU = 0.01;
constexpr double kMaxU = 100.0;
constexpr const char* kScope = "RealizeMicrostrip";

double Finite(double x) {
    if (std::isnan(x)) {
        throw ArithmeticFault(ArithmeticFault::Kind::InvalidOperation, kScope);
    }
    if (std::isinf(x)) {
        throw ArithmeticFault(ArithmeticFault::Kind::Overflow, kScope);
    }
    return x;
}

double AirImpedance(double u) {
    const double fu = 6.0 + (2.0 * kPi - 6.0) * std::exp(-std::pow(30.666 / u, 0.7528));
    return kZF0 / (2.0 * kPi) * std::log(fu / u + std::sqrt(1.0 + std::pow(2.0 / u, 2)));
}

double StaticEpsEff(double u, double er) {
    const double a = 1.0 + std::log((std::pow(u, 4) + std::pow(u / 52.0, 2)) / (std::pow(u, 4) + 0.432)) / 49.0 +
                     std::log(1.0 + std::pow(u / 18.1, 3)) / 18.7;
    const double b = 0.564 * std::pow((er - 0.9) / (er + 3.0), 0.053);
    return (er + 1.0) / 2.0 + (er - 1.0) / 2.0 * std::pow(1.0 + 10.0 / u, -a * b);
}

// Widening of the strip by its thickness: homogeneous (u1) and mixed dielectric (ur).
struct Widened {
    double u1;
    double ur;
};

Widened Widen(double u, double tn, double er) {
    if (tn == 0.0) {
        return {u, u};
    }
    const double coth = 1.0 / std::tanh(std::sqrt(6.517 * u));
    const double du1 = tn / kPi * std::log(1.0 + 4.0 * kE / (tn * std::pow(coth, 2)));
    const double dur = 0.5 * du1 * (1.0 + 1.0 / std::cosh(std::sqrt(er - 1.0)));
    return {u + du1, u + dur};
}

Static StaticAt(const Board& board, double u) {
    const double tn = board.tUm / 1000.0 / board.hMm;
    const Widened w = Widen(u, tn, board.er);
    const double eer = StaticEpsEff(w.ur, board.er);
    const double zl1r = AirImpedance(w.ur);
    Static out;
    out.z0 = Finite(zl1r / std::sqrt(eer));
    out.epsEff = Finite(eer * std::pow(AirImpedance(w.u1) / zl1r, 2));
    return out;
}

double DispersiveEpsEff(double u, double er, double epsStatic, double fn) {
    const double p1 =
        0.27488 + (0.6315 + 0.525 / std::pow(1.0 + 0.0157 * fn, 20)) * u - 0.065683 * std::exp(-8.7513 * u);
    const double p2 = 0.33622 * (1.0 - std::exp(-0.03442 * er));
    const double p3 = 0.0363 * std::exp(-4.6 * u) * (1.0 - std::exp(-std::pow(fn / 38.7, 4.97)));
    const double p4 = 1.0 + 2.751 * (1.0 - std::exp(-std::pow(er / 15.916, 8)));
    const double p = p1 * p2 * std::pow((0.1844 + p3 * p4) * fn, 1.5763);
    return Finite(er - (er - epsStatic) / (1.0 + p));
}

}  // namespace

Static AnalyzeStatic(const Board& board, double wMm) { return StaticAt(board, wMm / board.hMm); }

Analysis Analyze(const Board& board, double wMm, double fHz) {
    return Analyze(board, wMm, AnalyzeStatic(board, wMm), fHz);
}

Analysis Analyze(const Board& board, double wMm, const Static& quasiStatic, double fHz) {
    const double u = wMm / board.hMm;
    Analysis out;
    out.z0 = quasiStatic.z0;
    out.epsEffStatic = quasiStatic.epsEff;
    out.epsEff = DispersiveEpsEff(u, board.er, quasiStatic.epsEff, fHz / 1e9 * board.hMm);
    const double rs = std::sqrt(kPi * fHz * kMu0 / board.sigmaSm);
    out.alphaC = Finite(rs / (quasiStatic.z0 * (wMm / 1000.0)));
    const double k0 = 2.0 * kPi * fHz / kC0;
    // The filling factor (ee - 1)/(er - 1) tends to 1/2..1 as er -> 1; with no dielectric there is no loss.
    out.alphaD = board.er == 1.0 ? 0.0
                                 : Finite(k0 * board.er * (out.epsEff - 1.0) * board.tand /
                                          (2.0 * std::sqrt(out.epsEff) * (board.er - 1.0)));
    return out;
}

double ClosedFormWidth(const Board& board, double z0) {
    const double er = board.er;
    const double a = z0 / 60.0 * std::sqrt((er + 1.0) / 2.0) + (er - 1.0) / (er + 1.0) * (0.23 + 0.11 / er);
    double u = 8.0 * std::exp(a) / (std::exp(2.0 * a) - 2.0);
    if (!(u > 0.0 && u < 2.0)) {
        const double b = 377.0 * kPi / (2.0 * z0 * std::sqrt(er));
        u = 2.0 / kPi *
            (b - 1.0 - std::log(2.0 * b - 1.0) + (er - 1.0) / (2.0 * er) * (std::log(b - 1.0) + 0.39 - 0.61 / er));
    }
    return u * board.hMm;
}

std::optional<double> SynthesizeWidth(const Board& board, double z0) {
    // Z0 falls as the strip widens, so the range's ends bound what the board can give.
    const auto error = [&](double x) { return StaticAt(board, std::exp(x)).z0 - z0; };
    double lo = std::log(kMinU);
    double hi = std::log(kMaxU);
    const double errLo = error(lo);
    const double errHi = error(hi);
    if (!std::isfinite(z0) || errLo < 0.0 || errHi > 0.0) {
        return std::nullopt;
    }
    if (errLo == 0.0) {
        return kMinU * board.hMm;
    }
    if (errHi == 0.0) {
        return kMaxU * board.hMm;
    }
    const double start = ClosedFormWidth(board, z0) / board.hMm;
    double x = std::isfinite(start) && start > kMinU && start < kMaxU ? std::log(start) : 0.5 * (lo + hi);
    for (int i = 0; i < 200; ++i) {
        const double e = error(x);
        if (std::fabs(e) <= 1e-9) {
            break;
        }
        (e > 0.0 ? lo : hi) = x;
        const double step = 1e-6;
        const double slope = (error(x + step) - error(x - step)) / (2.0 * step);
        double next = x - e / slope;
        // Newton leaves the bracket only when the slope misleads it; halving then keeps progress.
        if (!(next > lo && next < hi)) {
            next = 0.5 * (lo + hi);
        }
        if (next == x || hi - lo <= 1e-15) {
            break;
        }
        x = next;
    }
    return std::exp(x) * board.hMm;
}

std::string_view WarningText(Warning warning) {
    switch (warning) {
    case Warning::Unrealisable:
        return rf::text::Tr(
            "Impedenza non realizzabile su questa scheda: nessuna larghezza tra 0.01 e 100 volte lo spessore "
            "del substrato la dà.");
    case Warning::StaticValidity:
        return rf::text::Tr("W/h fuori dal campo di validità delle formule statiche (da 0.01 a 100).");
    case Warning::DispersionValidity:
        return rf::text::Tr(
            "Fuori dal campo di validità della dispersione (W/h da 0.1 a 100, er fino a 20, h/lambda0 fino a "
            "0.13).");
    case Warning::TooThin: return rf::text::Tr("Pista più stretta di 0.1 mm: troppo sottile per essere incisa.");
    case Warning::TooWide:
        return rf::text::Tr(
            "Pista più larga di un quarto della lunghezza d'onda guidata: non si comporta più da linea.");
    }
    return "";
}

}  // namespace adatta::microstrip
