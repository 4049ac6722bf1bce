#pragma once

#include <string_view>

// The controls of the input and results windows that the program reaches from outside their layout, by
// what they are, each mapped to the object name its window gives it. The object names stay as they are:
// the windows' tests find controls by them.
namespace adatta::control {

// The input window's fields: the transistor's S-parameters (magnitude, phase in degrees), its reference
// resistance, the terminations, the working frequency and the feedback element.
inline constexpr std::string_view kS11Magnitude = "Text1";
inline constexpr std::string_view kS11Phase = "Text2";
inline constexpr std::string_view kS21Magnitude = "Text3";
inline constexpr std::string_view kS21Phase = "Text4";
inline constexpr std::string_view kS12Magnitude = "Text5";
inline constexpr std::string_view kS12Phase = "Text6";
inline constexpr std::string_view kS22Magnitude = "Text7";
inline constexpr std::string_view kS22Phase = "Text8";
inline constexpr std::string_view kRo = "Text9";
inline constexpr std::string_view kRE = "Text10";
inline constexpr std::string_view kRf = "Text11";
inline constexpr std::string_view kRL = "Text12";
inline constexpr std::string_view kFrequency = "Text14";
inline constexpr std::string_view kLf = "Text17";
inline constexpr std::string_view kCf = "Text18";

// The input window's feedback choice, one option button each.
inline constexpr std::string_view kFeedbackRf = "Option1";
inline constexpr std::string_view kFeedbackRfLf = "Option2";
inline constexpr std::string_view kFeedbackRfCf = "Option3";
inline constexpr std::string_view kNoFeedback = "Option4";

inline constexpr std::string_view kMatchButton = "Command1";
inline constexpr std::string_view kTestValuesButton = "Command2";

// The results window's line parameters.
inline constexpr std::string_view kZos = "Text13";
inline constexpr std::string_view kKvs = "Text15";
inline constexpr std::string_view kKva = "Text16";

inline constexpr std::string_view kDesignButton = "Command1";
inline constexpr std::string_view kShowVerificationButton = "Command2";

// The results window's value boxes: the design, then the verification.
inline constexpr std::string_view kLsInBox = "Label1";
inline constexpr std::string_view kZoinBox = "Label2";
inline constexpr std::string_view kQuarterWaveBox = "Label3";
inline constexpr std::string_view kZooutBox = "Label19";
inline constexpr std::string_view kLsOutBox = "Label20";
inline constexpr std::string_view kRfBox = "Label28";
inline constexpr std::string_view kVoViBox = "Label37";
inline constexpr std::string_view kPoPiBox = "Label38";
inline constexpr std::string_view kReZitotBox = "Label10";
inline constexpr std::string_view kImZitotBox = "Label11";
inline constexpr std::string_view kReZototBox = "Label26";
inline constexpr std::string_view kImZototBox = "Label25";

// Captions shown with the Rf box once a design passes its sign test, and with the verification boxes.
inline constexpr std::string_view kRfCaption = "Label32";
inline constexpr std::string_view kRfUnit = "Label34";
inline constexpr std::string_view kReZitotCaption = "Label21";
inline constexpr std::string_view kImZitotCaption = "Label22";
inline constexpr std::string_view kImZototCaption = "Label23";
inline constexpr std::string_view kReZototCaption = "Label24";
inline constexpr std::string_view kVerificationHeading = "Label27";

}  // namespace adatta::control
