// The Touchstone reader on any bytes: it never crashes or hangs, what it accepts is whole (frequencies
// increasing, every value finite), values at any frequency are finite or refused, and what it accepts
// the writer writes and the reader reads back equal.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "io/Touchstone.h"

namespace {

using adatta::fuzz::Require;
using namespace adatta::io;

// A complex value is finite only when both its real and imaginary parts are.
bool Finite(adatta::rf::Cplx c) { return std::isfinite(c.real()) && std::isfinite(c.imag()); }

bool Finite(const adatta::rf::TwoPort& s) { return Finite(s.s11) && Finite(s.s12) && Finite(s.s21) && Finite(s.s22); }

// Bitwise equality would call -0 and 0 different; the values must be the same numbers.
bool Same(const TouchstoneData& a, const TouchstoneData& b) {
    // Sizes are compared first, so the loops below index both sides within range.
    if (a.reference != b.reference || a.points.size() != b.points.size() || a.noise.size() != b.noise.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.points.size(); ++i) {
        const NetworkPoint& p = a.points[i];
        const NetworkPoint& q = b.points[i];
        // Plain == on the doubles treats -0 and 0 as equal. A NaN would never compare equal, but
        // accepted points were already required finite.
        if (p.fHz != q.fHz || p.s.s11 != q.s.s11 || p.s.s12 != q.s.s12 || p.s.s21 != q.s.s21 || p.s.s22 != q.s.s22) {
            return false;
        }
    }
    for (std::size_t i = 0; i < a.noise.size(); ++i) {
        const NoisePoint& p = a.noise[i];
        const NoisePoint& q = b.noise[i];
        if (p.fHz != q.fHz || p.nfMinDb != q.nfMinDb || p.gammaOptMag != q.gammaOptMag ||
            p.gammaOptDeg != q.gammaOptDeg || p.rnOhm != q.rnOhm) {
            return false;
        }
    }
    return true;
}

// At a frequency, S must be finite or refused with a message. Noise may be absent, but when
// present its values must be finite.
void CheckAt(const TouchstoneData& data, double fHz) {
    const Result<SAtFrequency> at = SAt(data, fHz);
    if (at.ok()) {
        Require(Finite(at->s), "S at a frequency is finite");
    } else {
        Require(!at.error().text.empty(), "a refusal has a message");
    }
    if (const std::optional<NoiseAtFrequency> noise = NoiseAt(data, fHz)) {
        Require(Finite(noise->gammaOpt) && std::isfinite(noise->nfMinDb) && std::isfinite(noise->rnOhm),
                "noise at a frequency is finite");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    const Result<TouchstoneData> read = ReadTouchstone(text);
    if (!read.ok()) {
        // A refusal must give a message and a line number that is not negative.
        Require(!read.error().text.empty() && read.error().line >= 0, "a refusal has a message");
        return 0;
    }
    const TouchstoneData& data = read.value();
    Require(!data.points.empty(), "an accepted file has points");
    // Both port references must be positive.
    Require(data.reference[0] > 0 && data.reference[1] > 0, "references are positive");
    for (std::size_t i = 0; i < data.points.size(); ++i) {
        Require(Finite(data.points[i].s) && data.points[i].fHz > 0 && std::isfinite(data.points[i].fHz),
                "points are finite");
        // Strictly increasing: two points at the same frequency break the property.
        Require(i == 0 || data.points[i].fHz > data.points[i - 1].fHz, "frequencies increase");
    }
    for (std::size_t i = 0; i < data.noise.size(); ++i) {
        Require(i == 0 || data.noise[i].fHz > data.noise[i - 1].fHz, "noise frequencies increase");
    }

    const double first = data.points.front().fHz;
    const double last = data.points.back().fHz;
    CheckAt(data, first);
    CheckAt(data, last);
    // Probe the two ends and a point a third of the way between them; for points from 1e9 to 4e9
    // Hz that is 2e9 Hz, which falls between points unless one lies there.
    CheckAt(data, first + ((last - first) / 3));
    if (!data.noise.empty()) {
        // The middle of the noise range probes noise between its own points, whatever the S points
        // cover.
        CheckAt(data, (data.noise.front().fHz + data.noise.back().fHz) / 2);
    }

    // The writer gets the accepted points, references and noise, with two fixed text fields, so
    // only the data can make the round trip differ.
    const std::string written = WriteTouchstone({data.points, data.reference, data.noise, "2026-01-01", ""});
    const Result<TouchstoneData> again = ReadTouchstone(written, 2);
    Require(again.ok(), "what the writer writes reads", again.ok() ? "" : again.error().text);
    // The detail shows at most the first 400 characters of the written text.
    Require(Same(data, again.value()), "what the writer writes reads back equal", written.substr(0, 400));
    return 0;
}
