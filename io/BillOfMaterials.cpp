/*
 * Turns bill-of-materials rows into CSV text and saves it. WriteBillOfMaterials writes a fixed
 * header, then one line per row. SaveBillOfMaterials only hands that text to SaveTextFile and
 * returns its Status.
 */
#include "io/BillOfMaterials.h"

#include "io/TextFile.h"
#include "io/TextNumbers.h"

namespace adatta::io {

std::string WriteBillOfMaterials(std::span<const rf::BomRow> rows) {
    std::string text = "reference,value,unit,series,tolerance,purpose\n";
    for (const rf::BomRow& row : rows) {
        // A row bought in a step shows this text in the series column instead of its series name:
        // unit "pF" gives "0.1 pF".
        const std::string step = "0.1 " + std::string(row.unit);
        std::string tolerance;
        // A percent tolerance wins over an absolute one. With neither, the tolerance field stays
        // empty, so the line reads "...,exact,,feedback".
        if (row.tolerance.percent) {
            tolerance = WriteShortest(*row.tolerance.percent) + "%";
        } else if (row.tolerance.absolute) {
            tolerance = WriteShortest(*row.tolerance.absolute) + " " + std::string(row.unit);
        }
        text += row.reference + "," + WriteShortest(row.value) + "," + std::string(row.unit) + "," +
                (row.step ? step : std::string(rf::SeriesName(row.series))) + "," + tolerance + "," +
                std::string(rf::RoleName(row.role)) + "\n";
    }
    return text;
}

Status SaveBillOfMaterials(const std::filesystem::path& path, std::span<const rf::BomRow> rows) {
    return SaveTextFile(path, WriteBillOfMaterials(rows));
}

}  // namespace adatta::io
