#pragma once

// Equality to the bit, -0 and +0 told apart, between today's routines and the two-port type's.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "engine/Response.h"
#include "engine/Scattering.h"

namespace adatta::test {

inline bool Same(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }
inline bool Same(rf::Cplx a, rf::Cplx b) { return Same(a.real(), b.real()) && Same(a.imag(), b.imag()); }

inline testing::AssertionResult SameS(const response::SMatrix& want, const rf::TwoPort& got) {
    if (Same(want.s11, got.s11) && Same(want.s12, got.s12) && Same(want.s21, got.s21) && Same(want.s22, got.s22)) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "S11 " << want.s11 << " / " << got.s11 << ", S12 " << want.s12 << " / "
                                       << got.s12 << ", S21 " << want.s21 << " / " << got.s21 << ", S22 " << want.s22
                                       << " / " << got.s22;
}

inline testing::AssertionResult SameAbcd(const response::Abcd& want, const rf::Abcd& got) {
    if (Same(want.a, got.a) && Same(want.b, got.b) && Same(want.c, got.c) && Same(want.d, got.d)) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << want.a << want.b << want.c << want.d << " / " << got.a << got.b << got.c
                                       << got.d;
}

// A response table as the two-port type's, every point at ro.
inline rf::TwoPortTable ToModel(const response::TransistorTable& table, double ro) {
    rf::TwoPortTable out{table.fMHz, {}};
    for (const response::SMatrix& s : table.s) {
        out.s.push_back({s.s11, s.s12, s.s21, s.s22, {ro, ro}});
    }
    return out;
}

}  // namespace adatta::test
