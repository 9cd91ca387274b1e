/*
 * Keeps the scatter viewer's numbered point slots and their extents. SetSeriesLength and
 * ReadPastedSeries build a whole series aside, and SwapSeriesPoints installs it into a slot in one
 * exchange. UpdateSeriesRange must then be called to recompute that slot's extremes and the ranges
 * across all slots, which Empty reads. Points are 1-based in every row, so loops run from index 1
 * to Count and are also bounded by the row's actual size. AxisScaleFactor, CopySeriesText and
 * SwapSeriesAxes are formatting and axis helpers over the same layout.
 */
#include "scatterdata.h"

#include "numbers.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <utility>

// A slot counts only if it has points and UpdateSeriesRange found at least one finite x and one
// finite y; a slot whose values are all non-finite keeps MinX at +inf above MaxX at -inf, so it
// still reads as empty.
bool ScatterPlotData::Empty() const {
    for (int k = 1; k <= kScatterSlots; ++k) {
        const ScatterSeries& s = Series[k];
        if (s.Count > 0 && s.MinX <= s.MaxX && s.MinY <= s.MaxY) return false;
    }
    return true;
}

namespace {
// Zeroed rows and flags for n points (none for n < 0), no annotations.
ScatterSeries ZeroedPoints(int n) {
    ScatterSeries s;
    // Ten spare entries beyond index n hold the 1-based points 1..n with room to spare: for n = 3
    // each row gets 13 zeros. A negative n yields empty rows and Count 0.
    const size_t size = n < 0 ? 0 : static_cast<size_t>(n) + 10;
    for (auto& row : s.Values) row.assign(size, 0.0f);
    s.Flags.assign(size, 0);
    s.Count = std::max(n, 0);
    return s;
}
} // namespace

int SetSeriesLength(ScatterPlotData& data, int k, int n) {
    if (k < 1 || k > kScatterSlots) return 0;
    // Made aside: when memory runs out, the slot keeps what it held.
    ScatterSeries fresh = ZeroedPoints(n);
    // The slot's old points end up in fresh and are freed when it leaves scope.
    SwapSeriesPoints(data, k, fresh);
    return 0;
}

void SwapSeriesPoints(ScatterPlotData& data, int k, ScatterSeries& points) {
    if (k < 1 || k > kScatterSlots) return;
    ScatterSeries& s = data.Series[k];
    // Swapping hands over the buffers without copying and leaves the slot's labels and extremes in
    // place; the extremes stay as they were until UpdateSeriesRange.
    s.Values.swap(points.Values);
    s.Flags.swap(points.Flags);
    s.Annotations.swap(points.Annotations);
    std::swap(s.Count, points.Count);
    // The log-axis cache described the old points, so it is dropped.
    s.LogValues = {};
}

void UpdateSeriesRange(ScatterPlotData& data, int k) {
    if (k >= 1 && k <= kScatterSlots) {
        ScatterSeries& s = data.Series[k];
        // Cached log positions depend on the values being rescanned, so they are cleared as well.
        for (std::vector<double>& row : s.LogValues) row.clear();
        s.MinX = s.MinY = kScatterNoMin;
        s.MaxX = s.MaxY = kScatterNoMax;
        // Scans points 1..Count but never past the x row's length: with Count 5 and rows of 15, n
        // is 6 and i runs 1..5; an empty row gives no pass.
        const size_t n =
            std::min(static_cast<size_t>(std::max(s.Count, 0)) + 1, s.Values[1].size());
        for (size_t i = 1; i < n; ++i) {
            const float x = s.Values[1][i], y = s.Values[2][i];
            // NaN and infinities are skipped; if none is finite, the extremes stay at their
            // no-value sentinels.
            if (std::isfinite(x)) {
                s.MaxX = std::max(s.MaxX, x);
                s.MinX = std::min(s.MinX, x);
            }
            if (std::isfinite(y)) {
                s.MaxY = std::max(s.MaxY, y);
                s.MinY = std::min(s.MinY, y);
            }
        }
    }
    // The overall ranges are rebuilt from scratch, so a slot emptied by a negative length drops
    // out here.
    data.RangeMinX = data.RangeMinY = kScatterNoMin;
    data.RangeMaxX = data.RangeMaxY = kScatterNoMax;
    data.AllXNonNegative = data.AllYNonNegative = true;
    for (int j = 1; j <= kScatterSlots; ++j) {
        const ScatterSeries& s = data.Series[j];
        // A slot with points but no finite value adds only its sentinels, which min and max leave
        // without effect.
        if (s.Count <= 0) continue;
        data.RangeMinX = std::min(data.RangeMinX, s.MinX);
        data.RangeMinY = std::min(data.RangeMinY, s.MinY);
        data.RangeMaxX = std::max(data.RangeMaxX, s.MaxX);
        data.RangeMaxY = std::max(data.RangeMaxY, s.MaxY);
        if (s.MinX < 0) data.AllXNonNegative = false;
        if (s.MinY < 0) data.AllYNonNegative = false;
    }
}

// Picks the first row whose bound exceeds m: m = 523 is below 1000, so ticks are divided by 100
// with the suffix " [ x 100] ". Any m below 10, negative included, keeps divisor 1.
AxisScale AxisScaleFactor(double m) {
    static const struct {
        double below, divisor;
        const char* suffix;
    } rows[] = {{10, 1, ""},
                {100, 10, " [ x 10] "},
                {1000, 100, " [ x 100] "},
                {1e4, 1000, " [ x 1000] "},
                {1e5, 1e4, " [ x 10^4 ]"},
                {1e6, 1e5, " [ x 10^5 ]"},
                {1e7, 1e6, " [ x 10^6 ]"},
                {1e8, 1e7, " [ x 10^7 ]"},
                {1e9, 1e8, " [ x 10^8 ]"},
                {1e10, 1e9, " [ x 10^9 ]"}};
    for (const auto& r : rows)
        if (m < r.below) return {r.divisor, r.suffix};
    // From 1e10 on the divisor is m / 10 rounded: m = 3.4e10 gives 3.4e9.
    const double d = std::nearbyint(m / 10);
    return {d, " [ x " + FormatFixed(d, 0) + "]"};
}

namespace {
// The text before the next TAB (the whole rest when there is none); `rest` moves past the TAB.
std::string_view CutField(std::string_view& rest) {
    const size_t tab = rest.find('\t');
    const std::string_view field = rest.substr(0, tab);
    // With no TAB the rest becomes empty; substr(npos + 1) would wrap to 0 and return the same
    // field again.
    rest = tab == std::string_view::npos ? std::string_view() : rest.substr(tab + 1);
    return field;
}

float FieldValue(std::string_view& rest) {
    std::string_view f = CutField(rest);
    while (!f.empty() && static_cast<unsigned char>(f.back()) <= ' ') f.remove_suffix(1);
    // Trailing blanks and control characters, including a CR turned into a blank, are trimmed
    // before parsing.
    const double v = ParseLenientFloat(f);
    // Beyond single range is infinite, so it is neither drawn nor counted.
    constexpr float inf = std::numeric_limits<float>::infinity();
    if (std::fabs(v) > std::numeric_limits<float>::max()) return v > 0 ? inf : -inf;
    return static_cast<float>(v);
}
} // namespace

ScatterSeries ReadPastedSeries(std::string_view text, int tag) {
    // One point per LF, plus one for a last line without LF: "a\nb" and "a\nb\n" both give 2, and
    // a lone "\n" gives one point of zeros.
    size_t lines = static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
    if (!text.empty() && text.back() != '\n') ++lines;
    // More points than a series can count would take far more memory than any machine has.
    if (lines > static_cast<size_t>(std::numeric_limits<int32_t>::max() - 10))
        throw std::bad_alloc();
    ScatterSeries s = ZeroedPoints(static_cast<int>(lines));
    s.Annotations.reserve(lines + 1);
    s.Annotations.emplace_back("test");
    std::string line;
    for (size_t i = 1; i <= lines; ++i) {
        // Each pass cuts the next line off the front of text; the count above sets exactly how
        // many passes run.
        const size_t lf = text.find('\n');
        line.assign(text.substr(0, lf));
        text = lf == std::string_view::npos ? std::string_view() : text.substr(lf + 1);
        // CRs become blanks, so a CRLF line's last number is trimmed by FieldValue and an
        // annotation ends in a blank instead of a CR.
        std::replace(line.begin(), line.end(), '\r', ' ');
        std::string_view rest = line;
        s.Values[1][i] = FieldValue(rest);
        s.Values[2][i] = FieldValue(rest);
        // Both errors follow the caption "x / y / Error-x / Error-y": x first.
        if (tag & 2) s.Values[4][i] = FieldValue(rest);
        if (tag & 1) s.Values[3][i] = FieldValue(rest);
        // Whatever follows the numeric fields becomes the annotation, empty when the line had no
        // further TAB.
        s.Annotations.emplace_back(rest);
    }
    return s;
}

std::string CopySeriesText(const ScatterSeries& s, bool selectedOnly) {
    std::string text;
    // Stops at Count or at the flags' end, whichever comes first.
    const size_t n = std::min(static_cast<size_t>(std::max(s.Count, 0)) + 1, s.Flags.size());
    for (size_t i = 1; i < n; ++i) {
        if (selectedOnly && s.Flags[i] < 1) continue;
        text += FormatFixed(s.Values[1][i], 3) + '\t' + FormatFixed(s.Values[2][i], 3) + '\t';
        // Annotations may be shorter than the points; a missing one leaves the third field empty.
        if (s.Annotations.size() > i) text += s.Annotations[i];
        text += "\r\n";
    }
    return text;
}

void SwapSeriesAxes(ScatterPlotData& data, int& errorBarMode) {
    ScatterSeries& s = data.Series[1];
    std::swap(s.Values[1], s.Values[2]);
    // Rows 3 and 4 are the y and x errors, so they trade places with x and y.
    std::swap(s.Values[3], s.Values[4]);
    std::swap(s.XLabel, s.YLabel);
    // Bits 0 and 1 trade places and higher bits stay: mode 1 (y error) becomes 2 (x error), while
    // 0 and 3 are unchanged.
    errorBarMode = (errorBarMode & ~3) | (errorBarMode & 1) << 1 | (errorBarMode & 2) >> 1;
    // Slot 1's extremes and the overall ranges are recomputed, since x and y traded.
    UpdateSeriesRange(data, 1);
}
