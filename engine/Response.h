#pragma once

#include <array>
#include <complex>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "engine/DesignState.h"
#include "engine/Feedback.h"
#include "engine/Microstrip.h"

namespace adatta::response {

using Cplx = std::complex<double>;

struct SMatrix {
    Cplx s11, s12, s21, s22;
};

// V1 = A*V2 + B*I2, I1 = C*V2 + D*I2; a cascade is the matrix product in signal order.
struct Abcd {
    Cplx a, b, c, d;
};

// The designed networks as the results window left them; lengths in mm, frequency in MHz.
struct DesignLines {
    double RE = 0.0;
    double RL = 0.0;
    double Zoin = 0.0;
    double Zoout = 0.0;
    double lambdaQuarter = 0.0;  // length of both transformers, in a line of velocity factor kva
    double kva = 0.0;
    double Zos = 0.0;
    double LsIn = 0.0;
    double LsOut = 0.0;
    double kvs = 0.0;
    double f0MHz = 0.0;
};

// S-parameters of the transistor at its reference Ro, at a frequency in MHz.
using TransistorS = std::function<SMatrix(double fMHz)>;
// Admittance of the element between transistor input and output, at a frequency in MHz.
using FeedbackY = std::function<Cplx(double fMHz)>;

// One of the design's lines etched on a board: its width and physical length.
struct StripLine {
    double wMm = 0.0;
    double lengthMm = 0.0;
    microstrip::Static quasiStatic;  // of this width on the board, the same at every frequency
};

// The four lines as microstrip on a board. Each takes, at every frequency, its own dispersive
// effective permittivity and its conductor and dielectric loss; its impedance is the quasi-static one
// with the thickness correction (what the synthesis solved for), the same at every frequency.
struct BoardLines {
    microstrip::Board board;
    StripLine transformerIn;
    StripLine stubIn;
    StripLine stubOut;
    StripLine transformerOut;
};

struct Amplifier {
    DesignLines lines;
    double Ro = 0.0;
    TransistorS transistor;
    FeedbackY feedback;
    bool transistorHeldConstant = false;  // typed S, the same at every frequency
    std::optional<BoardLines> board;      // empty: ideal lossless lines of the design's velocity factors
};

// Transistor data over frequency. Between points each of re and im is interpolated linearly; outside
// the range the end point is held.
struct TransistorTable {
    std::vector<double> fMHz;  // ascending
    std::vector<SMatrix> s;
};
[[nodiscard]] SMatrix Interpolate(const TransistorTable& table, double fMHz);

// The admittance of a feedback element over frequency: constant for a resistor (or none), the series
// element's at each frequency otherwise, and exactly yfAtF0, the match's own, at f0. Where the element's
// arithmetic faults the admittance is not finite, so that point has no values.
[[nodiscard]] FeedbackY FeedbackOverFrequency(const FeedbackElement& element, double f0MHz, Cplx yfAtF0);

// The amplifier of a designed record: its lines, its feedback element at each frequency (the record's Yf
// at f0), and its transistor held at the typed S.
[[nodiscard]] DesignLines LinesOf(const DesignState& record);
[[nodiscard]] Amplifier HeldAmplifier(const DesignState& record);

// The realised lines on their board; none when a line has no width.
[[nodiscard]] std::optional<BoardLines> OnBoard(const std::array<microstrip::Line, 4>& lines,
                                                const microstrip::Board& board);

// Electrical length of a lossless TEM line, 2*pi*f*L/(kv*c) with c = 3e8 m/s.
[[nodiscard]] double ElectricalLength(double fMHz, double lengthMm, double kv);
[[nodiscard]] Abcd Line(double zc, double theta);
[[nodiscard]] Abcd ShuntAdmittance(Cplx y);
[[nodiscard]] Abcd ShortedStub(double zc, double theta);
// A lossy line of propagation constant gamma times length gammaL: cosh and sinh take the place of cos and
// j sin, and the shorted stub's admittance becomes coth(gammaL)/Zc.
[[nodiscard]] Abcd LossyLine(double zc, Cplx gammaL);
[[nodiscard]] Abcd LossyShortedStub(double zc, Cplx gammaL);
// gamma l of a strip of width wMm and length lengthMm on the board at fMHz:
// (alphaC + alphaD) l + j 2 pi f sqrt(epsEff(f)) l / c0; its impedance is the quasi-static one.
struct StripAt {
    double z0 = 0.0;
    Cplx gammaL;
};
[[nodiscard]] StripAt Strip(const microstrip::Board& board, const StripLine& line, double fMHz);
[[nodiscard]] Abcd Cascade(const Abcd& first, const Abcd& second);
// Transistor S at Ro, with yf added between its ports in parallel.
[[nodiscard]] Abcd TransistorWithFeedback(const SMatrix& s, double ro, Cplx yf);

// ABCD <-> S with real references r1 at port 1 and r2 at port 2 (power waves).
[[nodiscard]] SMatrix AbcdToS(const Abcd& m, double r1, double r2);
[[nodiscard]] Abcd SToAbcd(const SMatrix& s, double r1, double r2);

// The whole amplifier at one frequency, referred to RE at port 1 and RL at port 2. The figures that
// do not exist at a point (a divide by zero, or a fault that left no finite S) are empty; valid is
// false when the S-parameters themselves are not finite.
struct ResponsePoint {
    double fMHz = 0.0;
    bool valid = false;
    SMatrix s;
    std::optional<double> gainDb;              // GT = |S21|^2
    std::optional<double> inputReturnLossDb;   // -20 log10 |S11|, empty where |S11| = 0
    std::optional<double> outputReturnLossDb;  // likewise with S22
    std::optional<double> inputVswr;           // empty where |S11| >= 1
    std::optional<double> outputVswr;
    std::optional<double> k;
    std::optional<double> mu;
};

[[nodiscard]] ResponsePoint Evaluate(const Amplifier& amp, double fMHz);

enum class SweepScale { Linear, Logarithmic };

struct SweepPlan {
    double startMHz = 0.0;
    double stopMHz = 0.0;
    std::size_t points = 0;
    SweepScale scale = SweepScale::Linear;
};

// 0 < start < stop, points >= 2, everything finite.
[[nodiscard]] bool IsValidPlan(const SweepPlan& plan);
// The plan's frequencies; the last is exactly stop. Empty for an invalid plan.
[[nodiscard]] std::vector<double> Frequencies(const SweepPlan& plan);

struct Band {
    double loMHz = 0.0;
    double hiMHz = 0.0;
};

struct Figures {
    std::optional<double> gainAtF0Db;
    std::optional<Band> gain1Db;
    std::optional<Band> gain3Db;
    std::optional<Band> inputRl10Db;
    std::optional<Band> outputRl10Db;
    std::optional<double> rippleDb;  // highest minus lowest GT of the sweep points inside the -3 dB band
    // Highest minus lowest GT of every sweep point that has one: the gain's flatness over the band swept.
    std::optional<double> gainFlatnessDb;
};

// The bands are the contiguous stretch of sweep points around f0 meeting the criterion; each edge is
// interpolated linearly in dB between the last point in and the first point out. An edge that is
// not crossed inside the sweep leaves its band empty.
[[nodiscard]] Figures ComputeFigures(const std::vector<ResponsePoint>& points, double f0MHz,
                                     std::optional<double> gainAtF0Db);

struct Sweep {
    std::vector<ResponsePoint> points;
    Figures figures;
    double f0MHz = 0.0;
    double RE = 0.0;
    double RL = 0.0;
    bool transistorHeldConstant = false;
    std::optional<microstrip::Board> board;  // the lines' board, when they are microstrip
};

[[nodiscard]] Sweep RunSweep(const Amplifier& amp, const std::vector<double>& frequenciesMHz);

}  // namespace adatta::response
