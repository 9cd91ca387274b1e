/*
 * Drives the TCloudPlot dot-chart window in the way a user would: demo data, clipboard pastes,
 * renaming groups, log transforms, axis ranges, painting of extreme values, stored settings,
 * pinning and file open and save. Drawing is checked on off-screen images from ChartImage, by
 * counting pixels that are not white. Modal dialogs, colour and file dialogs, message boxes and
 * beeps go through the hooks of guitest.h, so nothing waits for a user. Each test starts and ends
 * with the settings key deleted, so values stored by one test do not reach the next.
 */
#include "cloudplot.h"
#include "guitest.h"
#include "inputdialog.h"
#include "registry.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <fstream>

namespace {

// The registry key under which the window stores its settings; the fixture deletes it around every
// test.
const QString kKey = QStringLiteral("JX_DotChart");
// The size of the off-screen images; DotChartPlotArea of the same size gives their plot rectangle.
const QSize kSize(620, 400);

// Rows of the chart below the plot area that hold anything but white, in the column band
// around x.
std::vector<int> InkedRowsBelowPlot(const QImage& image, int x) {
    std::vector<int> rows;
    const QRect plot = DotChartPlotArea(image.size());
    // Scanning starts 12 pixels below the plot area's bottom edge. The caller must keep x at least
    // 30 pixels inside the image, because every row reads x-30 to x+30.
    for (int y = plot.bottom() + 12; y < image.height(); ++y)
        for (int dx = -30; dx <= 30; ++dx)
            if (image.pixel(x + dx, y) != 0xFFFFFFFFu) {
                rows.push_back(y);
                break;
            }
    return rows;
}

int InkInside(const QImage& image, const QRect& r) {
    int n = 0;
    // QRect's right and bottom are inclusive, so the loops cover the edge pixels too.
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) n += image.pixel(x, y) != 0xFFFFFFFFu;
    return n;
}

class CloudPlotTest : public ::testing::Test {
  protected:
    void SetUp() override { Registry::DeleteKey(kKey); }
    void TearDown() override { Registry::DeleteKey(kKey); }
};

TEST_F(CloudPlotTest, DemoChartAndTwoLineNamesAreDrawn) {
    TCloudPlot plot;
    plot.show();
    // The demo fills 8 groups, with group 2 in the green 0x008000 and group 4 using symbol 5, and
    // it sets the title that is checked next.
    plot.Util_DemoData_IntClick();
    EXPECT_EQ(plot.Title, QStringLiteral("Simulation data 1 - intensities"));
    ASSERT_EQ(plot.Data.GroupCount, 8);
    EXPECT_EQ(plot.Data.Groups[2].BrushColour, 0x008000u);
    EXPECT_EQ(plot.Data.Groups[4].Symbol, 5);
    const QImage image = plot.ChartImage(kSize);
    const QRect plotArea = DotChartPlotArea(kSize);
    EXPECT_GT(InkInside(image, plotArea), 500);
    // A green-filled symbol of group 2 somewhere.
    bool green = false;
    for (int y = plotArea.top(); y <= plotArea.bottom() && !green; ++y)
        for (int x = plotArea.left(); x <= plotArea.right() && !green; ++x)
            green = QColor(image.pixel(x, y)) == QColor(0, 128, 0);
    EXPECT_TRUE(green);

    // The demo names break at the mark: two text rows under the group; a plain name one.
    const int step = (plotArea.width() - 10) / 8 + 1;
    const int x1 = plotArea.left() + step / 2;
    const auto rows = InkedRowsBelowPlot(image, x1);
    ASSERT_FALSE(rows.empty());
    // A name without the break mark gives a one-line reference height. The demo name's ink must
    // span more than 1.5 times that height, which means two text rows.
    plot.Data.Groups[1].Name = "Plain";
    const auto oneLine = InkedRowsBelowPlot(plot.ChartImage(kSize), x1);
    ASSERT_FALSE(oneLine.empty());
    EXPECT_GT(rows.back() - rows.front(), 1.5 * (oneLine.back() - oneLine.front()));

    plot.ToolButton3Click();
    // The copied image is PB1's size less 2 pixels in each direction.
    EXPECT_EQ(QApplication::clipboard()->image().size(), plot.PB1->size() - QSize(2, 2));
}

TEST_F(CloudPlotTest, PastesFromTheClipboardAndBeepsWhenThereIsNothingOrNoRoom) {
    TCloudPlot plot;
    plot.show();
    BeepCounter beeps;
    QApplication::clipboard()->setText(QStringLiteral("1\t2\r\n3\t4\r\n"));
    // With argument 2, the two clipboard lines become two groups named P1 and P2. Argument 1 makes
    // one group of all 4 values, whose name holds a literal backslash-n, the mark at which names
    // break.
    plot.Edit_PastesinglegroupClick(2);
    ASSERT_EQ(plot.Data.GroupCount, 2);
    EXPECT_EQ(plot.Data.Groups[1].Name, "P1");
    EXPECT_EQ(plot.Data.Groups[2].Name, "P2");
    plot.Edit_PastesinglegroupClick(1);
    EXPECT_EQ(plot.Data.Groups[3].Name, "Data set\\nPasted");
    EXPECT_EQ(plot.Data.Groups[3].Count, 4);
    EXPECT_EQ(beeps.count, 0);
    QApplication::clipboard()->clear();
    // An empty clipboard changes nothing and beeps once.
    plot.Edit_PastesinglegroupClick(1);
    EXPECT_EQ(beeps.count, 1);
    QString rows;
    // Pasting 120 lines as separate groups fills the chart up to kMaxDotGroups and beeps once for
    // the lines that have no room.
    for (int i = 0; i < 120; ++i) rows += QStringLiteral("5\n");
    QApplication::clipboard()->setText(rows);
    plot.Edit_PastesinglegroupClick(2);
    EXPECT_EQ(plot.Data.GroupCount, kMaxDotGroups);
    EXPECT_EQ(beeps.count, 2);

    // Rename: "n:name" for an existing group, a beep for any other.
    ModalAnswerer answers;
    // Only "2:Kidney" names an existing group. Group 0, group 101 and text without a number each
    // beep, which brings the total from 2 to 5.
    for (const char* text : {"2:Kidney", "0:x", "101:x", "abc"}) {
        answers.Expect<TInputDialog>([text](TInputDialog& d) {
            d.FormShow();
            d.CB->setEditText(QString::fromLatin1(text));
            d.Button_OKClick();
            return int(QDialog::Accepted);
        });
        plot.Edit_RenamegroupClick();
    }
    EXPECT_EQ(plot.Data.Groups[2].Name, "Kidney");
    EXPECT_EQ(beeps.count, 5);
}

TEST_F(CloudPlotTest, LogTransformsShowRawValuesOfZeroOrBelowAsThemselves) {
    TCloudPlot plot;
    plot.show();
    // The two pastes go through the menu action and make group 1 from 5 and -1 and group 2 from
    // 100, -10 and 1.
    for (const char* values : {"5\t-1", "100\t-10\t1"}) {
        QApplication::clipboard()->setText(QString::fromLatin1(values));
        plot.Edit_Pastesinglegroup->trigger();
    }
    // The menu action is found by its visible text, and the test fails when no action carries that
    // text.
    const auto transform = [&plot](const char* item) {
        for (QAction* a : plot.menuBar()->findChildren<QAction*>())
            if (a->text() == QLatin1String(item)) return a->trigger();
        ADD_FAILURE() << item;
    };
    const auto shown = [&plot](int g) {
        std::vector<float> v;
        for (const DotValue& d : plot.Data.Groups[g].Values) v.push_back(d.Shown);
        return v;
    };
    transform("Log 2");
    // The raw value -1 is shown as -1 and 5 is shown as log2 5, and the expected list has -1
    // first, not in the pasted order.
    EXPECT_EQ(shown(1), (std::vector<float>{-1, static_cast<float>(std::log2(5.0))}));
    transform("Log 10");
    // 100 and 1 become 2 and 0, while -10 is shown unchanged.
    EXPECT_EQ(shown(2), (std::vector<float>{-10, 0, 2}));
}

TEST_F(CloudPlotTest, AxisOfLargeValuesStartsAtTheData) {
    TCloudPlot plot;
    plot.show();
    QApplication::clipboard()->setText(QStringLiteral("2e9\t3e9"));
    plot.Edit_Pastesinglegroup->trigger();
    // The expected bounds equal 0.9 × 2e9 and 1.1 × 3e9, so the axis starts near the data rather
    // than at zero.
    EXPECT_FLOAT_EQ(plot.Data.AxisMin, 1.8e9f);
    EXPECT_FLOAT_EQ(plot.Data.AxisMax, 3.3e9f);
}

TEST_F(CloudPlotTest, PaintsExtremeRangesWithoutFault) {
    TCloudPlot plot;
    plot.show();
    PasteSingleGroup(plot.Data, 0, "1\t10\t1000", "a");
    // "word" holds no number, so this group has a name but no values, and painting must still draw
    // at least 100 pixels with every overlay on.
    PasteSingleGroup(plot.Data, 0, "word", "empty");
    plot.Pref_Log10_CB->setChecked(true);
    plot.CB_Box->setChecked(true);
    plot.CB_MeanSDev->setChecked(true);
    plot.CB_Whisker->setChecked(true);
    plot.CB_Bar->setChecked(true);
    EXPECT_GT(InkInside(plot.ChartImage(kSize), DotChartPlotArea(kSize)), 100);
    // The sets are all zeros, magnitudes near the float limit and a tiny value, each joined by a
    // group with no values. Only painting without a fault is required.
    for (const char* values : {"0\t0", "1e38\t-3e38\t3.4e38", "1e-30"}) {
        ClearDotChartData(plot.Data);
        PasteSingleGroup(plot.Data, 0, values, "");
        PasteSingleGroup(plot.Data, 0, "", "no values");
        plot.ChartImage(kSize);
    }
    // Fixed range with minimum above maximum, and nothing but value-less groups.
    plot.Pref_AutoScale_CB->setChecked(false);
    plot.Pref_Min_Edit->setText(QStringLiteral("5"));
    plot.Pref_Max_Edit->setText(QStringLiteral("-5"));
    plot.ChartImage(kSize);
    ClearDotChartData(plot.Data);
    PasteGroupsByRow(plot.Data, "only words\nmore words");
    plot.ChartImage(kSize);
    plot.Pref_Log2_CB->setChecked(true);
    // A 10 by 10 image leaves almost no room for the plot area, with the log-2 transform on.
    plot.ChartImage(QSize(10, 10));
}

TEST_F(CloudPlotTest, StylesGroupsAndKeepsSettings) {
    {
        TCloudPlot plot;
        plot.show();
        PasteSingleGroup(plot.Data, 0, "1\t2\t3", "a");
        PasteSingleGroup(plot.Data, 0, "4\t5", "b");
        // Style edits below apply to the group selected here, group 2.
        plot.Pref_Group_UD->setValue(2);
        const auto previous = SetColorDialogHook(
            [](const QColor&) { return std::optional<QColor>(QColor(0, 0, 255)); });
        plot.Pref_PenColor_BBClick(1);
        SetColorDialogHook(previous);
        // The hook answers blue, which is stored as 0xFF0000 with red in the low byte. Group 1
        // keeps its 0.
        EXPECT_EQ(plot.Data.Groups[2].PenColour, 0xFF0000u);
        EXPECT_EQ(plot.Data.Groups[1].PenColour, 0u);
        plot.Pref_Symbol_CB->setEditText(QStringLiteral("Circle"));
        plot.Pref_Symbol_CBChange();
        plot.Pref_Symbol_CB->setEditText(QStringLiteral("Hexagon"));
        plot.Pref_Symbol_CBChange();
        EXPECT_EQ(plot.Data.Groups[2].Symbol, 2);
        // With 0 selected, the points-per-line change reaches group 1 as well.
        plot.Pref_Group_UD->setValue(0);
        plot.Pref_PPL_SE->setValue(7);
        EXPECT_EQ(plot.Data.Groups[1].PointsPerLine, 7.0f);
        plot.Pref_Size_SE->setValue(12);
        plot.CB_Median->setChecked(true);
        plot.CB_Mean->setChecked(false);
        plot.move(40, 50);
        // Closing the window writes its settings to kKey and clears the data, and the values are
        // read back just below.
        plot.close();
        EXPECT_EQ(plot.Data.GroupCount, 0);
    }
    RegKey key;
    ASSERT_TRUE(key.OpenKey(kKey, false));
    EXPECT_EQ(key.ReadInteger(QStringLiteral("Points per line"), 0), 7);
    EXPECT_EQ(key.ReadString(QStringLiteral("Show median"), QString()), QStringLiteral("yes"));
    EXPECT_EQ(key.ReadString(QStringLiteral("Show mean"), QString()), QStringLiteral("no"));
    // The stored values are changed behind the window's back: "Show mean" is turned on and "Show
    // box" is removed, so the next window must take both from the key.
    key.WriteString(QStringLiteral("Show mean"), QStringLiteral("yes"));
    key.DeleteValue(QStringLiteral("Show box"));

    TCloudPlot again;
    PasteSingleGroup(again.Data, 0, "1", "before showing");
    again.show();
    EXPECT_EQ(again.Pref_PPL_SE->value(), 7);
    EXPECT_EQ(again.Pref_Size_SE->value(), 12);
    EXPECT_EQ(again.Pref_Symbol_CB->currentText(), QStringLiteral("Hexagon"));
    EXPECT_TRUE(again.CB_Median->isChecked());
    EXPECT_TRUE(again.CB_Mean->isChecked());
    EXPECT_FALSE(again.CB_Box->isChecked());
    // Stored sizes reach the controls only, not the groups already there.
    EXPECT_EQ(again.Data.Groups[1].PointsPerLine, 2.0f);
    EXPECT_EQ(again.Data.Groups[1].SymbolSize, 5);
    key.DeleteValue(QStringLiteral("Show mean"));
    TCloudPlot third;
    third.show();
    EXPECT_FALSE(third.CB_Mean->isChecked()); // the second read of "Show mean" wins
}

TEST_F(CloudPlotTest, PinKeepsUnsavedPreferencesAndThePlace) {
    {
        RegKey key;
        ASSERT_TRUE(key.OpenKey(kKey, true));
        // Storing "no" makes the window open with median unchecked, so the click below is an
        // unsaved change to yes.
        key.WriteString(QStringLiteral("Show median"), QStringLiteral("no"));
    }
    TCloudPlot plot;
    plot.show();
    plot.setGeometry(200, 150, 700, 600);
    plot.CB_Median->click();
    plot.Pref_GroupDist_SE->setValue(35);
    // Pinning keeps the window visible and on top, and keeps the unsaved median and group-distance
    // choices and the exact geometry.
    plot.TB_Pin->click();
    EXPECT_TRUE(plot.isVisible());
    EXPECT_TRUE(plot.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(plot.CB_Median->isChecked());
    EXPECT_EQ(plot.Pref_GroupDist_SE->value(), 35);
    EXPECT_EQ(plot.geometry(), QRect(200, 150, 700, 600));
}

TEST_F(CloudPlotTest, FilesThatCannotBeReadLeaveTheChart) {
    QTemporaryDir dir;
    const QString many = dir.filePath(QStringLiteral("many.txt"));
    {
        std::ofstream out(many.toStdString());
        // Each of the 150 lines reads as one group; the open stops at 100 groups and reports the
        // 50 lines left over.
        for (int i = 0; i < 150; ++i) out << "g\tFormat:\t1\t\r\n";
    }
    TCloudPlot plot;
    plot.show();
    PasteSingleGroup(plot.Data, 0, "1\t2", "kept");
    // UTF-16 ("Unicode text") exports, with a byte-order mark and without one in either byte
    // order, refused as the other text readers refuse them.
    const QByteArray little("g\0\t\0"
                            "1\0\r\0\n\0",
                            10);
    // Prepending a NUL and dropping the last byte turns the little-endian bytes into the same text
    // in big-endian order.
    const QByteArray big = QByteArray(1, '\0') + little.chopped(1);
    const QDir folder(dir.path());
    const QStringList unicode{
        WriteFile(folder, QStringLiteral("marked.txt"), QByteArray("\xFF\xFE") + little),
        WriteFile(folder, QStringLiteral("little.txt"), little),
        WriteFile(folder, QStringLiteral("big.txt"), big)};
    // The dialog answers are used in order: a missing file, the three UTF-16 files, the 150-line
    // file, and finally the name for the save.
    QStringList answers = QStringList{dir.filePath(QStringLiteral("missing.txt"))} + unicode +
                          QStringList{many, dir.filePath(QStringLiteral("out.txt"))};
    const auto previous = SetFileDialogHook([&](const FileDialogRequest& r) {
        EXPECT_EQ(r.filter, QStringLiteral("Tab delimited text (*.txt)"));
        return answers.takeFirst();
    });
    MessageCapture messages;
    // A missing file shows one message naming it and leaves the pasted group untouched.
    plot.File_OpenClick();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("missing.txt")));
    EXPECT_EQ(plot.Data.Groups[1].Name, "kept");
    for (qsizetype i = 0; i < unicode.size(); ++i) {
        plot.File_OpenClick();
        ASSERT_EQ(messages.shown.size(), 2u + static_cast<size_t>(i));
        EXPECT_TRUE(messages.shown.back().text.endsWith(Utf16RefusalOf(unicode[i])))
            << messages.shown.back().text.toStdString();
        EXPECT_EQ(plot.Data.Groups[1].Name, "kept");
        EXPECT_EQ(plot.Data.GroupCount, 1);
    }
    plot.File_OpenClick();
    ASSERT_EQ(messages.shown.size(), 5u);
    EXPECT_TRUE(messages.shown[4].text.contains(QStringLiteral("50 more")));
    EXPECT_EQ(plot.Data.GroupCount, 100);
    // The save takes the last queued name, so the file must exist once the click returns.
    plot.File_SaveClick();
    SetFileDialogHook(previous);
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("out.txt"))));
}

} // namespace
