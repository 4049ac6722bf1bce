/*
 * Flattens the design record into JSON objects. RecordToJson writes the record's fields under
 * their own names, while MatchToJson writes only the match's results under the same names. Complex
 * values go out as two-element [re, im] arrays and the feedback kind as a short name, and
 * ordered_json keeps the keys in the order they are written.
 */
#include "cli/RecordJson.h"

namespace adatta::cli {
namespace {

// Reads the record's own Complex type through its re and im members.
nlohmann::ordered_json Pair(const Complex& z) { return nlohmann::ordered_json::array({z.re, z.im}); }

// None breaks out to the return after the switch, and so does any value outside the four cases, so
// both give "none".
const char* FeedbackName(Feedback feedback) {
    switch (feedback) {
    case Feedback::Rf: return "Rf";
    case Feedback::RfLf: return "Rf-Lf";
    case Feedback::RfCf: return "Rf-Cf";
    case Feedback::None: break;
    }
    return "none";
}

}  // namespace

// Plain numbers and texts are written unchanged; only complex fields go through Pair and the
// feedback through FeedbackName.
nlohmann::ordered_json RecordToJson(const DesignState& s) {
    return {
        {"Smag", s.Smag},
        {"Sphase", s.Sphase},
        {"RE", s.RE},
        {"RL", s.RL},
        {"Ro", s.Ro},
        {"fMHz", s.fMHz},
        {"feedback", FeedbackName(s.feedback)},
        {"Rf", s.Rf},
        {"Lf", s.Lf},
        {"Cf", s.Cf},
        {"Yf", Pair(s.Yf)},
        {"S11", Pair(s.S11)},
        {"S12", Pair(s.S12)},
        {"S21", Pair(s.S21)},
        {"S22", Pair(s.S22)},
        {"deltaS", Pair(s.deltaS)},
        {"denS", Pair(s.denS)},
        {"Y11", Pair(s.Y11)},
        {"Y12", Pair(s.Y12)},
        {"Y21", Pair(s.Y21)},
        {"Y22", Pair(s.Y22)},
        {"Yin", Pair(s.Yin)},
        {"Yo", Pair(s.Yo)},
        {"Zi", Pair(s.Zi)},
        {"Zo", Pair(s.Zo)},
        {"YinCheck", Pair(s.YinCheck)},
        {"YoCheck", Pair(s.YoCheck)},
        {"ZiCheck", Pair(s.ZiCheck)},
        {"ZoCheck", Pair(s.ZoCheck)},
        {"matchRound", s.matchRound},
        {"Av", Pair(s.Av)},
        {"PoPi", s.PoPi},
        {"Zos", s.Zos},
        {"kvs", s.kvs},
        {"kva", s.kva},
        {"RfShown", s.RfShown},
        {"Zoin", s.Zoin},
        {"Zoout", s.Zoout},
        {"lambdaQuarter", s.lambdaQuarter},
        {"beta", s.beta},
        {"stubInArg", s.stubInArg},
        {"stubOutArg", s.stubOutArg},
        {"LsIn", s.LsIn},
        {"LsOut", s.LsOut},
        {"YLoadSeen", Pair(s.YLoadSeen)},
        {"YSourceSeen", Pair(s.YSourceSeen)},
        {"Zitot", Pair(s.Zitot)},
        {"Zotot", Pair(s.Zotot)},
        {"fieldText", s.fieldText},
        {"msgMissing", s.msgMissing},
        {"msgInvalid", s.msgInvalid},
        {"fieldError", s.fieldError},
    };
}

// A subset of RecordToJson's keys, with the same names and forms, so Yin through PoPi read the
// same in either object.
nlohmann::ordered_json MatchToJson(const DesignState& s) {
    return {
        {"Yin", Pair(s.Yin)},         {"Yo", Pair(s.Yo)},           {"Zi", Pair(s.Zi)}, {"Zo", Pair(s.Zo)},
        {"ZiCheck", Pair(s.ZiCheck)}, {"ZoCheck", Pair(s.ZoCheck)}, {"Av", Pair(s.Av)}, {"PoPi", s.PoPi},
    };
}

}  // namespace adatta::cli
