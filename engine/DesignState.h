#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace adatta {

// A complex value as a plain pair; complex work goes through ComplexMul and ComplexDiv only.
struct Complex {
    double re = 0.0;
    double im = 0.0;

    friend bool operator==(const Complex&, const Complex&) = default;
};

// Index of an S-parameter in Smag and Sphase: the record keeps them as S11, S12, S21, S22.
enum SIndex : std::size_t { kS11 = 0, kS12 = 1, kS21 = 2, kS22 = 3 };

// The element between the transistor's input and output.
enum class Feedback : std::uint8_t {
    None,  // open circuit
    Rf,    // a resistor
    RfLf,  // a resistor in series with an inductor
    RfCf,  // a resistor in series with a capacitor
};

// The one record of a design. Every field starts at zero; the commands and the engine procedures
// read and write it in place, and values survive from one command to the next.
struct DesignState {
    // Inputs of the match command
    std::array<double, 4> Smag{};    // |S11|, |S12|, |S21|, |S22|
    std::array<double, 4> Sphase{};  // phases in the same order [rad]
    double RE = 0.0;                 // generator resistance [ohm]
    double RL = 0.0;                 // load resistance [ohm]
    double Ro = 0.0;                 // reference resistance of the S-parameters [ohm]
    double fMHz = 0.0;               // working frequency [MHz]
    Feedback feedback = Feedback::None;
    double Rf = 0.0;  // feedback resistor [kohm]
    double Lf = 0.0;  // its series inductor [uH], Rf-Lf only
    double Cf = 0.0;  // its series capacitor [pF], Rf-Cf only
    Complex Yf;       // feedback admittance at fMHz, Gf + jBf [S]

    // Two-port model
    Complex S11, S12, S21, S22;  // S-parameters in rectangular form
    Complex deltaS;              // S11*S22 - S12*S21
    Complex denS;                // common denominator of the S to Y conversion
    Complex Y11, Y12, Y21, Y22;  // bare transistor, without Yf [S]

    // Simultaneous conjugate match
    Complex Yin;                  // Gi + jBi [S]
    Complex Yo;                   // Go + jBo [S]
    Complex Zi, Zo;               // 1/Yin, 1/Yo [ohm]
    Complex YinCheck, YoCheck;    // check pass [S]
    Complex ZiCheck, ZoCheck;     // 1/YinCheck, 1/YoCheck [ohm]
    std::int32_t matchRound = 0;  // iteration counter
    Complex Av;                   // voltage ratio used by the power gain
    double PoPi = 0.0;            // power gain Po/Pi

    // Line parameters and network design
    double Zos = 0.0;            // characteristic impedance of the stubs [ohm]
    double kvs = 0.0;            // velocity factor in the stubs
    double kva = 0.0;            // velocity factor in the quarter-wave transformers
    double RfShown = 0.0;        // the feedback resistor, for display [kohm]
    double Zoin = 0.0;           // input transformer impedance [ohm]
    double Zoout = 0.0;          // output transformer impedance [ohm]
    double lambdaQuarter = 0.0;  // transformer length [mm]
    double beta = 0.0;           // phase constant in the stubs [rad/mm]
    double stubInArg = 0.0;      // -Bi * Zos
    double stubOutArg = 0.0;     // -Bo * Zos
    double LsIn = 0.0;           // input stub length [mm]
    double LsOut = 0.0;          // output stub length [mm]

    // Verification
    Complex YLoadSeen;    // what the output network presents to the transistor [S]
    Complex YSourceSeen;  // what the input network presents to the transistor [S]
    Complex Zitot;        // seen by the generator [ohm]
    Complex Zotot;        // seen by the load [ohm]

    // Field validation
    std::string fieldText;        // text of the field under validation
    std::string msgMissing;       // message for an empty field
    std::string msgInvalid;       // message for a disallowed character
    std::int16_t fieldError = 0;  // 1 after a refused field

    friend bool operator==(const DesignState&, const DesignState&) = default;
};

}  // namespace adatta
