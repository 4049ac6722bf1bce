#pragma once

// A network's lines put on a microstrip board, as the microstrip window lists them and the board drawing
// draws them: each line keeps the electrical length it was designed for at f0 and takes the width that
// gives its impedance on the board.
//
//   W           SynthesizeWidth(board, Z0)
//   kv          1 / sqrt(epsEff(f0)),  lambda_g = kv c0 / f0,  l = theta / 360 lambda_g
//   loss        (alphaC + alphaD) l, in dB
//
// Lumped parts stay as they are.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Amplifier.h"
#include "engine/ArithmeticFault.h"
#include "engine/Microstrip.h"

namespace adatta::rf {

// One line of the network on the board. Without a width (realisable false) the numbers mean nothing.
struct StripOfLine {
    std::size_t element = 0;  // the line's element in the network
    double z0 = 0.0;          // what it was made for
    bool realisable = false;
    double wMm = 0.0;
    double epsEff = 0.0;  // at f0
    double kv = 0.0;
    double lambdaGMm = 0.0;
    double electricalDeg = 0.0;
    double lengthMm = 0.0;
    double lossDb = 0.0;
    std::vector<microstrip::Warning> warnings;
};

struct NetworkOnBoard {
    std::vector<StripOfLine> lines;  // every line of the network, in its order
    // The network with its lines as strips; none when a line cannot be made or a fault stopped the work.
    std::optional<Network> network;
    std::optional<ArithmeticFault> fault;  // reported under "RealizeMicrostrip"
};

[[nodiscard]] NetworkOnBoard Realise(const Network& network, const microstrip::Board& board);

// The amplifier with both networks' lines on the board; none when a line of either cannot be made.
[[nodiscard]] std::optional<Amplifier> OnBoard(const Amplifier& amp, const microstrip::Board& board);

enum class Port : std::uint8_t { Input, Output };

// What a line is: a shunt stub by its end, or a line in the signal path, a quarter-wave transformer when it
// is 90 degrees long at f0.
enum class LineType : std::uint8_t { ShortStub, OpenStub, LoadedStub, Transformer, Line };

// Where a line of the amplifier is: its port's network, whether it is a shunt stub or a line in the
// signal path, what it is, and which of that port's lines of its kind, counted from the termination.
struct LinePlace {
    Port port = Port::Input;
    bool stub = false;
    std::size_t ordinal = 0;
    LineType kind = LineType::ShortStub;
};

// The line's name as the windows show it, in the program's language ("Stub d'ingresso", "Trasformatore d'uscita", "Stub
// aperto d'ingresso", "Linea d'uscita", a number after it from the second of a kind on a port), and as files name it
// ("stubIn", "transformerOut", "openStubIn", "lineOut", "stubIn2").
[[nodiscard]] std::string LineTitle(const LinePlace& place);
[[nodiscard]] std::string LineKey(const LinePlace& place);

struct AmplifierLine {
    LinePlace place;
    StripOfLine strip;  // strip.element is the element in its port's network
};

struct AmplifierOnBoard {
    // Every line of both networks, as the windows list them: the stubs, then the lines in the signal
    // path; within each, the input's before the output's.
    std::vector<AmplifierLine> lines;
    Network input;  // the networks as designed, whose elements the lines' places name
    Network output;
    std::optional<Amplifier> amplifier;  // none when a line cannot be made or a fault stopped the work
    std::optional<ArithmeticFault> fault;
};

[[nodiscard]] AmplifierOnBoard RealiseAmplifier(const Amplifier& amp, const microstrip::Board& board);

// The line at that element of the port's network; none for an element that is no line.
[[nodiscard]] const AmplifierLine* LineAt(const AmplifierOnBoard& board, Port port, std::size_t element);

}  // namespace adatta::rf
