/*
 * Gives tests an exact equality for doubles, complex values and two-port S-parameters by comparing
 * raw bit patterns, so two NaNs with the same bits also count as equal. SameS reports every pair,
 * wanted before got, when any one differs.
 */
#pragma once

// Equality to the bit, -0 and +0 told apart.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "engine/Scattering.h"

namespace adatta::test {

inline bool Same(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }
inline bool Same(rf::Cplx a, rf::Cplx b) { return Same(a.real(), b.real()) && Same(a.imag(), b.imag()); }

inline testing::AssertionResult SameS(const rf::TwoPort& want, const rf::TwoPort& got) {
    // Only the four S entries are compared; the reference impedances of the two ports play no part
    // in the verdict.
    if (Same(want.s11, got.s11) && Same(want.s12, got.s12) && Same(want.s21, got.s21) && Same(want.s22, got.s22)) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "S11 " << want.s11 << " / " << got.s11 << ", S12 " << want.s12 << " / "
                                       << got.s12 << ", S21 " << want.s21 << " / " << got.s21 << ", S22 " << want.s22
                                       << " / " << got.s22;
}

}  // namespace adatta::test
