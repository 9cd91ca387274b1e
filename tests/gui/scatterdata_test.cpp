/*
 * Tests the scatter data helpers on their own: series lengths and the ranges built from them, the
 * axis scale factor, reading pasted text in four column layouts, and copying and swapping series.
 * Fill sets a slot's length first, writes the points from index 1, then recomputes the ranges,
 * which is the order the helpers need.
 */
#include "scatterdata.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

void Fill(ScatterPlotData& d, int k, std::vector<float> x, std::vector<float> y) {
    SetSeriesLength(d, k, int(x.size()));
    for (size_t i = 0; i < x.size(); ++i) {
        d.Series[k].Values[1][i + 1] = x[i];
        d.Series[k].Values[2][i + 1] = y[i];
    }
    UpdateSeriesRange(d, k);
}

// NaN values are skipped, so slot 1's y range runs from 5 to 100 and its largest x is 3.
TEST(ScatterData, RangesSpanAllSlotsAndSkipValuesThatAreNotFinite) {
    ScatterPlotData d;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Fill(d, 1, {1, 2, 3, nan}, {5, nan, 7, 100});
    EXPECT_EQ(d.Series[1].MinX, 1.0f); // rising x keeps its minimum
    EXPECT_EQ(d.Series[1].MaxX, 3.0f);
    EXPECT_EQ(d.Series[1].MaxY, 100.0f);
    EXPECT_TRUE(d.AllXNonNegative);
    // The plot-wide ranges span every filled slot: slot 3's −4 lowers RangeMinX, while RangeMinY
    // keeps slot 1's 5, which is below slot 3's 6.
    Fill(d, 3, {-4}, {6});
    EXPECT_EQ(d.RangeMinX, -4.0f);
    EXPECT_EQ(d.RangeMinY, 5.0f);
    EXPECT_FALSE(d.AllXNonNegative);
    EXPECT_TRUE(d.AllYNonNegative);
    // A negative length empties the slot, and AllXNonNegative then holds again because no
    // remaining x is negative.
    SetSeriesLength(d, 3, -5); // empties the slot
    UpdateSeriesRange(d, 3);
    EXPECT_EQ(d.Series[3].Count, 0);
    EXPECT_TRUE(d.AllXNonNegative);
    EXPECT_EQ(SetSeriesLength(d, 11, 5), 0); // outside 1..10: nothing
    EXPECT_FALSE(d.Empty());
    SetSeriesLength(d, 1, 0);
    UpdateSeriesRange(d, 1);
    EXPECT_TRUE(d.Empty());
}

// Each magnitude maps to a divisor and an axis suffix, and both are compared exactly, spaces
// included: below 10 nothing changes, and 2.5e10 gets a divisor of 2.5e9 with its multiplier
// written out in full.
TEST(ScatterData, AxisScaleFactorByMagnitude) {
    const struct {
        double m, divisor;
        const char* suffix;
    } cases[] = {{9.99, 1, ""},
                 {10, 10, " [ x 10] "},
                 {12345, 1e4, " [ x 10^4 ]"},
                 {1e9, 1e9, " [ x 10^9 ]"},
                 {2.5e10, 2.5e9, " [ x 2500000000]"}};
    for (const auto& c : cases) {
        const AxisScale s = AxisScaleFactor(c.m);
        EXPECT_EQ(s.divisor, c.divisor) << c.m;
        EXPECT_EQ(s.suffix, c.suffix) << c.m;
    }
}

// The tag picks the layout after x and y: 1 adds a y error, 2 an x error, and 3 an x error then a
// y error. What follows goes to the annotation, tabs included, and Annotations[0] holds "test" for
// every layout.
TEST(ScatterData, PasteReadsEachLayout) {
    const struct {
        int tag;
        const char* text;
        float x, y, errY, errX;
        const char* annotation;
    } cases[] = {{0, "1\t2\tabc\r\n3\t4\r\n", 1, 2, 0, 0, "abc "},
                 {1, "1\t2\t0.5\tg1\tmore\n", 1, 2, 0.5f, 0, "g1\tmore"},
                 {2, "1\t2\t0.25\tg2\n", 1, 2, 0, 0.25f, "g2"},
                 {3, "1\t2\t0.25\t0.5\tg3\n", 1, 2, 0.5f, 0.25f, "g3"}};
    for (const auto& c : cases) {
        const ScatterSeries s = ReadPastedSeries(c.text, c.tag);
        EXPECT_EQ(s.Values[1][1], c.x) << c.tag;
        EXPECT_EQ(s.Values[2][1], c.y);
        EXPECT_EQ(s.Values[3][1], c.errY);
        EXPECT_EQ(s.Values[4][1], c.errX);
        ASSERT_GE(s.Annotations.size(), 2u);
        EXPECT_EQ(s.Annotations[0], "test");
        EXPECT_EQ(s.Annotations[1], c.annotation);
    }
    // The layout-0 text is read again to check its second line, whose missing annotation reads as
    // an empty string.
    const ScatterSeries s = ReadPastedSeries(cases[0].text, 0);
    EXPECT_EQ(s.Count, 2);
    EXPECT_EQ(s.Values[1][2], 3.0f);
    EXPECT_EQ(s.Values[2][2], 4.0f);
    EXPECT_EQ(s.Annotations[2], "");
}

TEST(ScatterData, CopyAllOrSelectedAndSwapWithErrorBars) {
    ScatterPlotData d;
    // Layout 3 stores each line's third field in Values[4] and its fourth in Values[3]; the second
    // point is then selected through Flags[2].
    ScatterSeries pasted = ReadPastedSeries("1\t2\t0.1\t0.2\ta\n-3.5\t4\t0.3\t0.4\n", 3);
    SwapSeriesPoints(d, 1, pasted);
    d.Series[1].Flags[2] = 1;
    // Copies use three decimals, put a tab before the annotation and end every line with CRLF;
    // with the selection flag only the flagged point is written.
    EXPECT_EQ(CopySeriesText(d.Series[1], false), "1.000\t2.000\ta\r\n-3.500\t4.000\t\r\n");
    EXPECT_EQ(CopySeriesText(d.Series[1], true), "-3.500\t4.000\t\r\n");
    d.Series[1].XLabel = "A";
    int errorBars = 1 | 4;
    // Swapping axes exchanges bits 1 and 2 of the error-bar mask and keeps bit 4, exchanges labels
    // and values, and recomputes the plot-wide ranges, so RangeMinY becomes the old x of −3.5.
    SwapSeriesAxes(d, errorBars);
    EXPECT_EQ(errorBars, 2 | 4);
    const ScatterSeries& s = d.Series[1];
    EXPECT_EQ(s.YLabel, "A");
    EXPECT_EQ(s.Values[1][2], 4.0f);
    EXPECT_EQ(s.Values[2][2], -3.5f);
    EXPECT_FLOAT_EQ(s.Values[3][1], 0.1f); // the x error became the y error
    EXPECT_FLOAT_EQ(s.Values[4][1], 0.2f);
    EXPECT_EQ(d.RangeMinY, -3.5f);
    EXPECT_FALSE(d.AllYNonNegative);
}

} // namespace
