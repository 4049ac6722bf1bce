/*
 * Puts a matching network's lines on a microstrip board. Realise copies the network and sends each
 * series line and shunt stub through Strip. Strip synthesises the width for the line's nominal
 * impedance, then derives permittivity, velocity factor, guided wavelength, length and loss at f0;
 * Realise writes the board medium and length back into the copy. The copy is kept only when every
 * line got a width and no ArithmeticFault stopped the loop. RealiseAmplifier does this for both
 * ports and gives each strip a LinePlace, which LineTitle, LineKey and LineAt use.
 */
#include "engine/BoardNetwork.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <tuple>
#include <utility>
#include <variant>

#include "engine/Constants.h"
#include "engine/Texts.h"

namespace adatta::rf {
namespace {

constexpr double kNpToDb = 8.685889638065035;  // 20 / ln 10
constexpr double kMinU = 0.01;
constexpr double kMaxU = 100.0;
constexpr const char* kScope = "RealizeMicrostrip";

// Passes a finite value through; NaN throws InvalidOperation and an infinity throws Overflow, both
// tagged with kScope so Realise's catch reports them under that name.
double Finite(double x) {
    if (std::isnan(x)) {
        throw ArithmeticFault(ArithmeticFault::Kind::InvalidOperation, kScope);
    }
    if (std::isinf(x)) {
        throw ArithmeticFault(ArithmeticFault::Kind::Overflow, kScope);
    }
    return x;
}

// Points into the element's own line section so Realise can overwrite it in place; lumped elements
// give nullptr and are skipped.
LineSection* MutableLine(Element& element) {
    if (auto* line = std::get_if<SeriesLine>(&element)) {
        return &line->line;
    }
    if (auto* stub = std::get_if<ShuntStub>(&element)) {
        return &stub->line;
    }
    return nullptr;
}

// The strip of one line; throws ArithmeticFault where the formulas fail.
StripOfLine Strip(const LineSection& line, const microstrip::Board& board, double f0MHz) {
    // Example: f0MHz 1000 gives fHz 1e9; if lambda0Mm comes to about 300, an epsEff of 4 gives kv
    // 0.5, lambdaGMm 150 and, for 90 degrees, lengthMm 37.5.
    const double fHz = f0MHz * 1e6;
    const double lambda0Mm = microstrip::kC0 / fHz * 1000.0;
    StripOfLine strip;
    strip.z0 = NominalImpedance(line.medium);
    strip.electricalDeg = line.electricalDeg;
    const std::optional<double> w = microstrip::SynthesizeWidth(board, strip.z0);
    // With no width the strip holds only z0, the electrical length and the Unrealisable warning;
    // Realise leaves that line as designed and marks the network incomplete.
    if (!w) {
        strip.warnings.push_back(microstrip::Warning::Unrealisable);
        return strip;
    }
    strip.realisable = true;
    strip.wMm = *w;
    const microstrip::Analysis a = microstrip::Analyze(board, strip.wMm, fHz);
    strip.epsEff = a.epsEff;
    // An epsEff of zero makes kv infinite (Overflow) and a negative one makes it NaN
    // (InvalidOperation), so a bad analysis ends as a fault, not a length.
    strip.kv = Finite(1.0 / std::sqrt(a.epsEff));
    strip.lambdaGMm = Finite(strip.kv * lambda0Mm);
    strip.lengthMm = Finite(Finite(strip.electricalDeg) / 360.0 * strip.lambdaGMm);
    strip.lossDb = Finite((a.alphaC + a.alphaD) * kNpToDb * strip.lengthMm / 1000.0);

    // The warnings add up independently. Example: a 0.05 mm strip on a 1.6 mm board has u about
    // 0.031, inside kMinU..kMaxU but under 0.1, so it gets DispersionValidity and TooThin.
    const double u = strip.wMm / board.hMm;
    if (u < kMinU || u > kMaxU) {
        strip.warnings.push_back(microstrip::Warning::StaticValidity);
    }
    if (u < 0.1 || u > 100.0 || board.er > 20.0 || board.hMm / lambda0Mm > 0.13) {
        strip.warnings.push_back(microstrip::Warning::DispersionValidity);
    }
    if (strip.wMm < 0.1) {
        strip.warnings.push_back(microstrip::Warning::TooThin);
    }
    if (strip.wMm > strip.lambdaGMm / 4.0) {
        strip.warnings.push_back(microstrip::Warning::TooWide);
    }
    return strip;
}

LineType KindOf(const Element& element) {
    if (const auto* stub = std::get_if<ShuntStub>(&element)) {
        switch (stub->end) {
        case StubEnd::Short: return LineType::ShortStub;
        case StubEnd::Open: return LineType::OpenStub;
        case StubEnd::Parts: return LineType::LoadedStub;
        }
    }
    // Exactly what the quarter-wave topologies design; any other length is a line.
    const LineSection* line = LineOf(element);
    return line != nullptr && line->electricalDeg == 90.0 ? LineType::Transformer : LineType::Line;
}

}  // namespace

// Works on a copy so the caller's network stays as designed. Each strip's element is the index
// among all elements, lumped ones included, so it names the same element in the original network.
NetworkOnBoard Realise(const Network& network, const microstrip::Board& board) {
    NetworkOnBoard out;
    Network realised = network;
    bool complete = true;
    try {
        for (std::size_t i = 0; i < realised.elements.size(); ++i) {
            LineSection* line = MutableLine(realised.elements[i]);
            if (line == nullptr) {
                continue;
            }
            StripOfLine strip = Strip(*line, board, network.f0MHz);
            strip.element = i;
            if (strip.realisable) {
                line->medium = MicrostripMedium::Of(board, strip.wMm);
                line->lengthMm = strip.lengthMm;
            }
            // An unrealisable line clears complete but the loop goes on, so lines still lists
            // every line with its warnings.
            complete = complete && strip.realisable;
            out.lines.push_back(std::move(strip));
        }
    } catch (const ArithmeticFault& fault) {
        out.fault = fault;
        return out;
    }
    if (complete) {
        out.network = std::move(realised);
    }
    return out;
}

// Keeps only the outcome: faults and strip details are dropped, and the transistor and feedback
// are copied unchanged.
std::optional<Amplifier> OnBoard(const Amplifier& amp, const microstrip::Board& board) {
    NetworkOnBoard input = Realise(amp.input, board);
    NetworkOnBoard output = Realise(amp.output, board);
    if (!input.network || !output.network) {
        return std::nullopt;
    }
    return Amplifier{std::move(*input.network), amp.transistor, amp.feedback, std::move(*output.network)};
}

// The whole Italian phrase, kind and port together, goes to text::Tr before any number is added;
// ordinal 0 gets no number, ordinal 1 gets 2.
std::string LineTitle(const LinePlace& place) {
    std::string title;
    switch (place.kind) {
    case LineType::ShortStub: title = "Stub"; break;
    case LineType::OpenStub: title = "Stub aperto"; break;
    case LineType::LoadedStub: title = "Stub caricato"; break;
    case LineType::Transformer: title = "Trasformatore"; break;
    case LineType::Line: title = "Linea"; break;
    }
    title += place.port == Port::Input ? " d'ingresso" : " d'uscita";
    title = text::Tr(title);
    if (place.ordinal > 0) {
        title += " " + std::to_string(place.ordinal + 1);
    }
    return title;
}

// Keys are never translated; an output open stub with ordinal 2 becomes openStubOut3.
std::string LineKey(const LinePlace& place) {
    std::string key;
    switch (place.kind) {
    case LineType::ShortStub: key = "stub"; break;
    case LineType::OpenStub: key = "openStub"; break;
    case LineType::LoadedStub: key = "loadedStub"; break;
    case LineType::Transformer: key = "transformer"; break;
    case LineType::Line: key = "line"; break;
    }
    key += place.port == Port::Input ? "In" : "Out";
    if (place.ordinal > 0) {
        key += std::to_string(place.ordinal + 1);
    }
    return key;
}

AmplifierOnBoard RealiseAmplifier(const Amplifier& amp, const microstrip::Board& board) {
    AmplifierOnBoard out;
    out.input = amp.input;
    out.output = amp.output;
    NetworkOnBoard input = Realise(amp.input, board);
    NetworkOnBoard output = Realise(amp.output, board);
    // When both ports fault, the input's fault is the one reported.
    out.fault = input.fault ? input.fault : output.fault;
    for (const auto& [port, network, realised] :
         {std::tuple{Port::Input, &amp.input, &input}, std::tuple{Port::Output, &amp.output, &output}}) {
        // One counter per LineType, indexed by its enum value and reset per port. strip.element
        // indexes the designed network here because Realise keeps the element count and order.
        std::array<std::size_t, 5> counted{};
        for (StripOfLine& strip : realised->lines) {
            const LineType kind = KindOf(network->elements[strip.element]);
            const bool stub = std::holds_alternative<ShuntStub>(network->elements[strip.element]);
            out.lines.push_back({{port, stub, counted.at(std::size_t(kind))++, kind}, std::move(strip)});
        }
    }
    // Stable, so within the stubs and within the path lines the input's stay before the output's
    // and element order holds.
    std::stable_partition(out.lines.begin(), out.lines.end(),
                          [](const AmplifierLine& line) { return line.place.stub; });
    if (!out.fault && input.network && output.network) {
        out.amplifier = Amplifier{std::move(*input.network), amp.transistor, amp.feedback, std::move(*output.network)};
    }
    return out;
}

// Returns the first line matching port and element; a lumped element, or one past where a fault
// stopped Realise, gives nullptr.
const AmplifierLine* LineAt(const AmplifierOnBoard& board, Port port, std::size_t element) {
    const auto found = std::find_if(board.lines.begin(), board.lines.end(), [&](const AmplifierLine& line) {
        return line.place.port == port && line.strip.element == element;
    });
    return found == board.lines.end() ? nullptr : &*found;
}

}  // namespace adatta::rf
