/*
 * Reads a TAB-separated table of strand breaks into per-chromosome probe arrays and then moves
 * them into a free hybridisation slot. ReadDSBDataFile collects each usable line as a start, end
 * and value in lists per chromosome. Only after every check has passed does it copy these lists
 * into the output arrays. ImportDSBData checks the probe counts against the data set before it
 * changes anything, then moves the arrays in and reports them.
 */
#include "dsbfile.h"

#include "featureextraction.h"
#include "lenientcells.h"
#include "numbers.h"
#include "parser.h"
#include "progresssteps.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// The limit for SplitQuoted and the field count below which a line is skipped.
constexpr size_t kFieldsNeeded = 24;
// Progress is reported, and cancelling checked, once every 4096 lines.
constexpr int64_t kLinesPerStep = 4096;

struct DSBProbe {
    float start, end, value;
};

// The chromosome of a line the import takes: at least 24 fields and a chromosome 1..24 in field 8;
// 0 for any other line.
int32_t ChromosomeOf(const std::vector<std::string_view>& f) {
    // A chromosome such as "25", "0" or "X" gives 0, and so does a line with fewer than 24 fields.
    int32_t c = 0;
    if (f.size() < kFieldsNeeded || !ParseStrictInt(f[8], c) || c < 1 || c > kChromosomes) return 0;
    return c;
}

std::string LineError(const std::string& fileName, int64_t line, const char* what,
                      std::string_view text) {
    return "\"" + fileName + "\", line " + std::to_string(line) + ": the " + what + " \"" +
           std::string(text) + "\" is no number.";
}

} // namespace

bool ReadDSBDataFile(const std::string& fileName, DSBData& out, ProgressSink* progress,
                     std::string& errText) {
    // Emptied first, and filled only after all checks, so that any failure leaves `out` empty.
    out = DSBData();
    std::vector<std::string_view> afterCR;
    // The reader gets the same usable-line test over its own field buffer, for text that follows a
    // lone CR.
    LineReader reader([&afterCR](std::string_view text) {
        SplitQuoted(text, '\t', afterCR, kFieldsNeeded);
        return ChromosomeOf(afterCR) != 0;
    });
    if (!reader.Open(fileName, errText)) return false;
    ProgressSteps steps(progress);
    const double fileSize = static_cast<double>(reader.FileSize());

    std::array<std::vector<DSBProbe>, kChromosomes + 1> probes;
    std::vector<std::string_view> f;
    std::string_view line;
    int64_t number = 0;
    LenientCells strands;
    while (reader.Next(line)) {
        if (++number % kLinesPerStep == 0) {
            const double done = static_cast<double>(reader.Consumed());
            // One reservation, scaled from the first 4096 lines: a chromosome with 200 rows after
            // 1 % of the file reserves 22000.
            if (number == kLinesPerStep) // size the rows for the whole file once, not by doubling
                for (auto& rows : probes)
                    rows.reserve(static_cast<size_t>(1.1 * fileSize / done * rows.size()));
            if (!steps.Step(ProgressSteps::Scale(0, ProgressSteps::kMaximum, done, fileSize))) {
                errText = kLoadCancelled;
                return false;
            }
        }
        // The header is skipped after the count, so error line numbers match lines in the file.
        if (number == 1) continue; // the header
        SplitQuoted(line, '\t', f, kFieldsNeeded);
        const int32_t c = ChromosomeOf(f);
        if (c == 0) continue;
        int32_t position = 0;
        // Position is parsed before the zero test, so a bad position fails even on a line that
        // would have been skipped.
        if (!ParseStrictInt(f[10], position)) {
            errText = LineError(fileName, number, "position", f[10]);
            return false;
        }
        if (position == 0) continue;
        double value = 0;
        if (!ParseStrictFloat(f[7], value)) {
            errText = LineError(fileName, number, "value", f[7]);
            return false;
        }
        // Column 10 is the 1-based number of field 9; such cells are read as plus.
        if (f[9] != "-" && f[9] != "+") strands.Note(number, 10, f[9]);
        const double strand = f[9] == "-" ? -1.0 : 1.0;
        // Position -5000 with strand "-" and value 30 gives start 5000, end 4900 and value -0.3.
        const double p = std::abs(static_cast<double>(position));
        probes[static_cast<size_t>(c)].push_back({static_cast<float>(p),
                                                  static_cast<float>(p + 100.0 * strand),
                                                  static_cast<float>(value / 100.0 * strand)});
    }
    if (reader.Failed()) {
        errText = "Could not read file \"" + fileName + "\"";
        return false;
    }
    errText = CRLineEndsRefusal(reader, fileName);
    if (!errText.empty()) return false;

    size_t used = 0;
    for (const std::vector<DSBProbe>& rows : probes) used += rows.size();
    if (used == 0) {
        errText = "\"" + fileName + "\" holds no DSB probe rows (lines of at least 24 " +
                  "TAB-separated fields with a chromosome 1 to 24 in column 9 and a position " +
                  "other than 0 in column 11).";
        return false;
    }

    for (int c = 1; c <= kChromosomes; ++c) {
        std::vector<DSBProbe>& rows = probes[static_cast<size_t>(c)];
        const int n = static_cast<int>(rows.size());
        tCGHProbeArray& a = out.Chr[static_cast<size_t>(c)];
        // The arrays get 1000 spare elements beyond the probe count.
        a.Resize(n + 1000);
        LoadedProbeColumns columns(a);
        for (int i = 1; i <= n; ++i) {
            const DSBProbe& r = rows[static_cast<size_t>(i - 1)];
            columns.Set(i, c, r.start, r.end, r.value);
        }
        a.SetCount(n);
        // Each chromosome's rows are released once they are copied, to lower the peak memory.
        rows = std::vector<DSBProbe>();
    }
    out.FileName = fileName;
    out.Warning = strands.Describe(
        "Strand cells that are neither \"+\" nor \"-\" were read as plus", fileName);
    return true;
}

int ImportDSBData(tCGH_DataSet& data, DSBData&& dsb, LogSink* log, std::string& errText) {
    // counts[0] stays 0 and is reported as "Chr-0: 0".
    std::array<int, kChromosomes + 1> counts{};
    for (int c = 1; c <= kChromosomes; ++c) counts[c] = dsb.Chr[c].Count();
    // Checking before the slot search keeps the data set unchanged on either error.
    errText = LayoutConflict(data, 0, counts, dsb.FileName);
    if (!errText.empty()) return 0;
    const int slot = FindFreeHybridisationSlot(data, 0);
    if (slot == 0) {
        errText = kNoFreeSlotText;
        return 0;
    }
    tCGHHybridisation& hyb = data.Hyb[slot];
    hyb.FileName = dsb.FileName;
    // Only the arrays are moved; FileName and Warning are still read for the report.
    for (int c = 1; c <= kChromosomes; ++c) hyb.Chr[c] = std::move(dsb.Chr[c]);
    ShareEqualPositions(data, slot);
    BumpDataVersion();

    Report report(log);
    report.Add("Importing " + dsb.FileName + " ...");
    for (int c = 0; c <= kChromosomes; ++c)
        report.Add("Chr-" + std::to_string(c) + ": " + std::to_string(counts[c]));
    if (!dsb.Warning.empty()) report.Add(dsb.Warning);
    return slot;
}
