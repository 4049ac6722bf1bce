/*
 * Turns a design record into the typed pieces of the amplifier model: port targets, the
 * stub-quarter networks, the transistor's S at Ro and the feedback branch, which HeldAmplifier
 * puts together. Each builder reads only the record, so they may be called in any order.
 * FeedbackParts scales the record's Rf by 1e3, Lf by 1e-6 and Cf by 1e-12 when it makes parts.
 */
#include "engine/RecordAmplifier.h"

#include <limits>

#include "engine/ArithmeticFault.h"
#include "engine/Constants.h"

namespace adatta::rf {
namespace {

constexpr double kToDeg = 180.0 / kPi;

Cplx Of(const Complex& z) { return {z.re, z.im}; }

// The quarter-wave line is given its 90 degrees outright, while the stub's length in degrees comes
// from ls times beta in radians through kToDeg: ls * beta = pi / 4 gives 45 degrees.
Network StubQuarter(const DesignState& s, double terminationOhm, double zo, double ls) {
    return {terminationOhm,
            s.fMHz,
            {SeriesLine{{IdealMedium{zo, s.kva}, s.lambdaQuarter, 90.0, Role::Match}},
             ShuntStub{{IdealMedium{s.Zos, s.kvs}, ls, ls * s.beta * kToDeg, Role::Match}, StubEnd::Short, {}}}};
}

}  // namespace

PortTarget InputTarget(const DesignState& matched) { return {std::conj(Of(matched.Yin)), matched.RE, matched.fMHz}; }

PortTarget OutputTarget(const DesignState& matched) { return {std::conj(Of(matched.Yo)), matched.RL, matched.fMHz}; }

TopologyParameters LineParameters(const DesignState& record) { return {record.Zos, record.kvs, record.kva}; }

Network InputNetwork(const DesignState& designed) {
    return StubQuarter(designed, designed.RE, designed.Zoin, designed.LsIn);
}

Network OutputNetwork(const DesignState& designed) {
    return StubQuarter(designed, designed.RL, designed.Zoout, designed.LsOut);
}

TwoPort TypedS(const DesignState& record) {
    return {Of(record.S11), Of(record.S12), Of(record.S21), Of(record.S22), {record.Ro, record.Ro}};
}

std::vector<Part> FeedbackParts(const DesignState& record) {
    if (record.feedback == Feedback::None) {
        return {};
    }
    std::vector<Part> parts{{PartKind::Resistor, record.Rf * 1e3, std::nullopt, 0.0, Role::Feedback}};
    if (record.feedback == Feedback::RfLf) {
        parts.push_back({PartKind::Inductor, record.Lf * 1e-6, std::nullopt, 0.0, Role::Feedback});
    } else if (record.feedback == Feedback::RfCf) {
        parts.push_back({PartKind::Capacitor, record.Cf * 1e-12, std::nullopt, 0.0, Role::Feedback});
    }
    return parts;
}

FeedbackBranch::Admittance FeedbackOverFrequency(const FeedbackElement& element, double f0MHz, Cplx yfAtF0) {
    if (element.kind != Feedback::RfLf && element.kind != Feedback::RfCf) {
        // Without a series L or C the branch has no frequency dependence, so every frequency gets
        // the match's Yf unchanged.
        return [yfAtF0](double) { return yfAtF0; };
    }
    return [element, f0MHz, yfAtF0](double fMHz) {
        // An exact compare hands back the stored Yf at f0 instead of recomputing it, so the point
        // at f0 carries the match's own value bit for bit.
        if (fMHz == f0MHz) {
            return yfAtF0;
        }
        try {
            return Of(FeedbackAdmittanceAt(element, fMHz));
        } catch (const ArithmeticFault&) {
            return Cplx{std::numeric_limits<double>::quiet_NaN(), 0.0};
        }
    };
}

FeedbackBranch FeedbackOf(const DesignState& designed) {
    const FeedbackElement element = FeedbackElementOf(designed);
    if (element.kind != Feedback::RfLf && element.kind != Feedback::RfCf) {
        // The same kind test as FeedbackOverFrequency's picks the held form, so a resistor-only or
        // absent branch stores one admittance rather than a function.
        return FeedbackBranch::Held(FeedbackParts(designed), Of(designed.Yf));
    }
    return {FeedbackParts(designed), FeedbackOverFrequency(element, designed.fMHz, Of(designed.Yf))};
}

Amplifier HeldAmplifier(const DesignState& designed) {
    return {InputNetwork(designed), Transistor::Held(TypedS(designed)), FeedbackOf(designed), OutputNetwork(designed)};
}

}  // namespace adatta::rf
