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
#include <optional>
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

}  // namespace adatta::rf
