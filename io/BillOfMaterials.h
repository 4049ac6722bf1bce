#pragma once

// The bill of materials as a CSV file: a header, then one part a row, fields separated by ",", "." the
// decimal separator whatever the locale, lines ended by "\n".
//
//   reference,value,unit,series,tolerance,purpose
//   C1,180,pF,E12,10%,dcBlock
//   C2,2.6,pF,0.1 pF,0.1 pF,match     a small part bought in a 0.1 pF step
//   R1,5000,ohm,exact,,feedback       a value as designed or given: no tolerance
//
// value: the shortest decimal that reads back to the part's value in its unit; purpose: match, dcBlock,
// bypass, biasFeed, feedback, feedbackBlock. No field needs quoting.

#include <filesystem>
#include <span>
#include <string>

#include "engine/BuiltAmplifier.h"
#include "io/Result.h"

namespace adatta::io {

[[nodiscard]] std::string WriteBillOfMaterials(std::span<const rf::BomRow> rows);

// Through SaveTextFile: a failure leaves any old file whole.
[[nodiscard]] Status SaveBillOfMaterials(const std::filesystem::path& path, std::span<const rf::BomRow> rows);

}  // namespace adatta::io
