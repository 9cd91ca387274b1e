/*
 * GUI tests that drive group testing of CGH and gene expression data through the shown main
 * window, the group selector, the p-value histogram and the CGH tool, checking the shared records
 * CGHData, CGHStat, ExpData and ExpStat and the rendered map. The fixture copies those records,
 * fills chromosome 1 of four hybridisations with six probes, and puts the copies back after the
 * base tear-down, so each test starts from the same data. Dialogs are answered by handlers queued
 * on a ModalAnswerer before the action that opens them, and message boxes are read back from
 * MessageCapture.
 */
#include "cghmatrixfile.h"
#include "grouptests.h"
#include "guitest.h"
#include "maptestwindow.h"
#include "pdist.h"
#include "pvaluefilters.h"
#include "selectortest.h"

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QGraphicsTextItem>
#include <QLineSeries>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A shown main window over four hybridisations whose groups {1, 2} and {3, 4} differ at probes
// 1..3 of chromosome 1 and agree at probes 4..6; the shared records restored afterwards.
class GroupTestWindow : public MapWindowTest {
  protected:
    void SetUp() override {
        // The copies are taken before the base SetUp and before the data set is cleared, so
        // TearDown restores the records exactly as the test found them.
        savedData_ = std::make_unique<tCGH_DataSet>(CGHData);
        savedHeatmap_ = ExpData;
        savedStats_ = {CGHStat, ExpStat};
        MapWindowTest::SetUp();
        LoadBands(SmallIdeogram());
        ClearCGHDataSet(CGHData);
        // On probes 1..3 group {1, 2} sits near +1 and group {3, 4} near -1; on probes 4..6 each
        // group holds one 0.4 and one 0.6, so both group means are 0.5.
        const float values[4][6] = {{1.1f, 1.1f, 1.1f, 0.4f, 0.4f, 0.4f},
                                    {0.9f, 0.9f, 0.9f, 0.6f, 0.6f, 0.6f},
                                    {-1.1f, -1.1f, -1.1f, 0.6f, 0.6f, 0.6f},
                                    {-0.9f, -0.9f, -0.9f, 0.4f, 0.4f, 0.4f}};
        for (int h = 1; h <= 4; ++h) {
            // Hybridisations and probes are counted from 1, so the array gets 7 slots to make
            // index 6 valid while its count stays 6.
            tCGHProbeArray& a = CGHData.Hyb[size_t(h)].Chr[1];
            a.Resize(7);
            a.SetCount(6);
            for (int i = 1; i <= 6; ++i) {
                a.Set(1, i, 1);
                // Probe i spans 300*i to 300*i+100, so probe 2 covers 600..700.
                a.Set(2, i, 300.0f * i);
                a.Set(3, i, 300.0f * i + 100);
                // The same value goes into slots 4 and 11.
                a.Set(4, i, values[h - 1][i - 1]);
                a.Set(11, i, values[h - 1][i - 1]);
                // Slot 17 is the shown p-value; starting every probe at 1 leaves nothing marked
                // before a test.
                a.Set(17, i, 1.0f);
            }
            CGHData.Hyb[size_t(h)].FileName = "hyb" + std::to_string(h);
            CGHData.Hyb[size_t(h)].Active = 1;
        }
        CGHData.HNum = 4;
        // A fresh tStat gives GroupCount 0 and Alpha 0, the state the first test's unchanged check
        // expects.
        CGHStat = tStat{};
        BumpDataVersion();
    }
    void TearDown() override {
        // The base tear-down runs first, so the window is gone before the records are overwritten.
        MapWindowTest::TearDown();
        CGHData = *savedData_;
        ExpData = savedHeatmap_;
        CGHStat = savedStats_.first;
        ExpStat = savedStats_.second;
        BumpDataVersion();
    }

    // Answers the next group selector with the groups (the last is the highest group number)
    // and presses `button`.
    static void Answer(ModalAnswerer& answers, std::vector<std::vector<int>> groups,
                       QPushButton* TdGroupSelector::*button = &TdGroupSelector::BitBtn_OK) {
        // The groups are captured by value because the handler runs later, when the window opens
        // the selector.
        answers.Expect<TdGroupSelector>([groups, button](TdGroupSelector& d) {
            d.FormShow();
            SetGroups(d, static_cast<int>(groups.size()));
            for (size_t g = 0; g < groups.size(); ++g) {
                // Marks are cleared before each group so conditions moved into earlier groups are
                // not selected again; condition i is list row i-1, so {{1, 2}, {3, 4}} moves rows
                // 0 and 1 into group row 0 and rows 2 and 3 into group row 1.
                Mark(d, {});
                for (int i : groups[g]) d.List_Cond->item(i - 1)->setSelected(true);
                d.List_Group->setCurrentRow(static_cast<int>(g));
                d.Button_ConditionsToGroupClick();
            }
            d.BB_RunOK(d.*button);
            return int(QDialog::Accepted);
        });
    }

    // Splitting always yields at least one element, so an empty memo gives an empty string rather
    // than failing.
    QString LastInfoLine() const {
        const QStringList lines = w->Info_Memo->toPlainText().split(QLatin1Char('\n'));
        return lines.last();
    }

    // The last TPDist child is taken as the histogram just opened; nullptr when the window has
    // none.
    TPDist* OpenedHistogram() const {
        const QList<TPDist*> all = w->findChildren<TPDist*>();
        return all.isEmpty() ? nullptr : all.last();
    }

  private:
    std::unique_ptr<tCGH_DataSet> savedData_;
    tHeatmap savedHeatmap_;
    std::pair<tStat, tStat> savedStats_;
};

TEST_F(GroupTestWindow, CGHTestOnOKMarksTheMapAndRefusalsChangeNothing) {
    w->POM_CGH_View->setChecked(true);
    const QImage before = Render().copy();
    MessageCapture boxes;
    const auto unchanged = [&] {
        EXPECT_EQ(CGHStat.GroupCount, 0);
        EXPECT_EQ(CGHStat.Alpha, 0.0f);
        EXPECT_EQ(CGHData.Hyb[1].Chr[1].Get(17, 1), 1.0f);
    };
    {
        // Two handlers queue in order: the first answers the group-testing click by cancelling,
        // the second answers the class-tests action by pressing BBB_RunAnalysis; neither may
        // change the records or show a message.
        ModalAnswerer answers;
        answers.Expect<TdGroupSelector>([](TdGroupSelector& d) {
            d.FormShow();
            EXPECT_EQ(d.List_Cond->count(), 4);
            // With no earlier test the selector offers 3 groups.
            EXPECT_EQ(d.Groups_SE_Number->value(), 3);
            d.BitBtn_CancelClick();
            return int(QDialog::Rejected);
        });
        Answer(answers, {{1, 2}, {3, 4}}, &TdGroupSelector::BBB_RunAnalysis);
        w->Anal_Stat_CGH_GroupTestingClick();
        w->POM_CGH_ClassTests->trigger();
    }
    unchanged();
    EXPECT_TRUE(boxes.shown.empty());

    struct Refusal {
        std::vector<std::vector<int>> groups;
        QString reason;
    };
    // The first refusal names 11 groups with only the first and last filled, one more than the 10
    // allowed; the second leaves group 1 empty. Each must show a Stop box, log the same reason as
    // the last Info line and keep the records as they were.
    const Refusal refusals[] = {
        {{{1}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {2}},
         QStringLiteral("At most 10 groups can be tested, not 11.")},
        {{{}, {1}}, QStringLiteral("Group 1 has no members among the loaded hybridisations.")},
    };
    for (const Refusal& r : refusals) {
        ModalAnswerer answers;
        Answer(answers, r.groups);
        w->Anal_Stat_CGH_GroupTestingClick();
        ASSERT_FALSE(boxes.shown.empty());
        EXPECT_EQ(boxes.shown.back().text, r.reason);
        EXPECT_EQ(boxes.shown.back().icon, MsgIcon::Stop);
        EXPECT_EQ(LastInfoLine(), r.reason);
        unchanged();
    }

    {
        ModalAnswerer answers;
        Answer(answers, {{1, 2}, {3, 4}});
        w->Anal_Stat_CGH_GroupTestingClick();
    }
    // Only probes 1..3 separate the groups, so OK on {1, 2} and {3, 4} at the default alpha 0.01
    // finds exactly those three.
    EXPECT_EQ(CGHStat.GroupCount, 2);
    EXPECT_EQ(CGHStat.GroupText[1], "1,2");
    EXPECT_EQ(CGHStat.GroupText[2], "3,4");
    EXPECT_EQ(CGHStat.Alpha, 0.01f);
    EXPECT_EQ(CGHStat.AlphaSettings[0], "0.01");
    // Members[2][0] is expected to be 2, matching the two hybridisations of group 2.
    EXPECT_EQ(CGHStat.Members[2][0], 2);
    EXPECT_EQ(CGHStat.SignificantCount, 3);
    EXPECT_EQ(LastInfoLine(), QStringLiteral("3 features with p<0.01 found"));
    EXPECT_TRUE(Render() != before); // the significant probes are marked

    {
        ModalAnswerer answers;
        // With a single hybridisation per group no probe reaches p<0.01, and the count line says
        // so.
        Answer(answers, {{1}, {3}});
        w->Anal_Stat_CGH_GroupTestingClick();
    }
    EXPECT_EQ(LastInfoLine(), QStringLiteral("0 features with p<0.01 found"));
}

// The shown p-values (slot 17) of the probes on chromosome 1.
std::vector<float> ShownP(const tCGH_DataSet& data) {
    // Index 0 is skipped: for a count of 6 the range covers slots 1..6, six values.
    const tCGHProbeArray& a = data.Hyb[1].Chr[1];
    return {a.Slot(17) + 1, a.Slot(17) + a.Count() + 1};
}

// The data go through a matrix file and the load action, so the probes are filtered as loaded
// ones.
TEST_F(GroupTestWindow, UntestedProbesAreNeverSignificant) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("four.cgm"));
    std::string error;
    ASSERT_TRUE(WriteCGHMatrix(CGHData, file.toStdString(), nullptr, nullptr, error)) << error;
    {
        FileDialogAnswerer files({file});
        w->File_LoadCGHMatrix->trigger();
    }
    ASSERT_EQ(CGHData.HNum, 4);
    w->Anal_Stat_CGH_SetAlpha->trigger();
    TPDist* histogram = OpenedHistogram();
    ASSERT_TRUE(histogram);
    // The test asserts that slider 300, confirmed by clicking the grid, sets Alpha to 0.001.
    histogram->TB_pValue->setValue(300);
    histogram->SG1Click(1, 1);
    ASSERT_EQ(CGHStat.Alpha, 0.001f);
    w->POM_CGH_ToolClick();
    ASSERT_TRUE(w->CGHTool);
    TdGroupSelector& tool = *w->CGHTool;
    tool.FilterSig_CB_WindowSize->setEditText(QStringLiteral("5"));
    tool.FilterSig_CB_Matches->setEditText(QStringLiteral("2"));
    const auto filter = [&] {
        tool.FilterSig_BB_Filter->click();
        tool.FilterSig_BB_All->click();
    };
    // Before any group test the filter must mark nothing and log no CID= line.
    filter();
    EXPECT_EQ(CGHStat.SignificantCount, 0);
    EXPECT_FALSE(w->Info_Memo->toPlainText().contains(QStringLiteral("CID=")));

    // Tested, the probes keep the p-values the filter finds.
    {
        ModalAnswerer answers;
        Answer(answers, {{1, 2}, {3, 4}});
        w->Anal_Stat_CGH_GroupTestingClick();
    }
    // The copy is taken after the test and before the tool filters, so WindowPValueFilter sees the
    // same p-values and its result is the reference for the tool's output.
    auto expected = std::make_unique<tCGH_DataSet>(CGHData);
    ASSERT_EQ(WindowPValueFilter(*expected, CGHStat.Alpha, 5, 2, nullptr), "");
    filter();
    EXPECT_EQ(ShownP(CGHData), ShownP(*expected));
    // Window 5 with 2 matches at alpha 0.001 leaves one significant probe here.
    EXPECT_EQ(CGHStat.SignificantCount, 1);
    tool.close();
}

TEST_F(GroupTestWindow, ThePValueFiltersLeaveTheRegulationMarksAndSaySo) {
    {
        ModalAnswerer answers;
        Answer(answers, {{1, 2}, {3, 4}});
        w->Anal_Stat_CGH_GroupTestingClick();
    }
    w->POM_CGH_ToolClick();
    ASSERT_TRUE(w->CGHTool);
    TdGroupSelector& tool = *w->CGHTool;
    // Smoothing over 3 probes precedes the regulation test, whose answer "0.2 1 new" is entered in
    // the input dialog.
    tool.Smooth_CB->setEditText(QStringLiteral("3"));
    tool.BB_Smooth->click();
    MessageCapture boxes;
    {
        ModalAnswerer modal;
        AnswerInput(modal, QStringLiteral("0.2 1 new"));
        w->Anal_Stat_CGH_RegulationTest->trigger();
    }
    const std::vector<float> marks = ShownP(CGHData);
    // The regulation test writes 0.01 into the shown p-values of three probes.
    ASSERT_EQ(std::count(marks.begin(), marks.end(), 0.01f), 3); // the smoothed probes gain
    const int found = CGHStat.SignificantCount;
    boxes.shown.clear();
    // The tool must be the active window so the refusals open in front of it.
    tool.activateWindow(); // the user works in the tool
    ASSERT_TRUE(QTest::qWaitForWindowActive(&tool));
    tool.FilterSig_BB_Filter->click();
    tool.FilterGeneCGH_BB_Filter->click();
    w->Anal_Stat_CGH_SetAlpha->trigger();
    const QString told =
        QStringLiteral("The regulation filter has replaced the p-values: run a group test first.");
    // Of the three actions, exactly two boxes are expected, both parented to the tool, and the
    // marks and count must stay as the regulation test left them.
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[0].text, told);
    EXPECT_EQ(boxes.shown[1].text, told);
    EXPECT_EQ(boxes.shown[0].parent, &tool); // in front of the tool that asked
    EXPECT_EQ(boxes.shown[1].parent, &tool);
    EXPECT_EQ(LastInfoLine(), told);
    EXPECT_EQ(ShownP(CGHData), marks);
    EXPECT_EQ(CGHStat.SignificantCount, found);
    tool.close();
}

TEST_F(GroupTestWindow, AnExpressionLoadAfterATestDrawsTheWholeMatrix) {
    QTemporaryDir dir;
    // Gene 2 is alike in samples {1, 2} and {3, 4}: a test gives it p = 1.
    const QString file = WriteFile(QDir(dir.path()), QStringLiteral("genes.txt"),
                                   "ID\tChr\tStart\tStop\ts1\ts2\ts3\ts4\r\n"
                                   "g1\t1\t100\t300\t1\t1.1\t8\t8.1\r\n"
                                   "g2\t1\t600\t800\t5\t6\t5\t6\r\n"
                                   "g3\t1\t1200\t1400\t2\t2.1\t9\t9.1\r\n");
    // The recent-file entry is the file path followed by its load settings; the menu is rebuilt so
    // slot 1 triggers it.
    ExpData.RecentFiles[1] = (file + QStringLiteral(";1;4;2;3;4")).toStdString();
    w->UpdateExpRecentMenu();
    const auto load = [&] {
        w->POM_GEHM_RecentFiles[1]->trigger();
        return Render().copy();
    };
    const QImage first = load();
    {
        ModalAnswerer answers;
        Answer(answers, {{1, 2}, {3, 4}});
        w->POM_GEHM_GroupTesting->trigger();
    }
    // Gene 2 has p = 1, so after the test at alpha 0.01 it is no longer drawn.
    ASSERT_NE(Render(), first); // gene 2 is not drawn at alpha 0.01
    // Loading the same file again must draw every gene, giving the first image back.
    EXPECT_EQ(load(), first);
    // The histogram the test opened no longer shows it.
    TPDist* histogram = OpenedHistogram();
    ASSERT_TRUE(histogram);
    double genes = 0;
    for (QLineSeries* s : histogram->ChartSeries())
        if (s->name() == QLatin1String("Distribution"))
            for (const QPointF& p : s->points()) genes += p.y();
    // After the reload the histogram's Distribution series must hold no genes.
    EXPECT_EQ(genes, 0.0);
}

TEST_F(GroupTestWindow, TheCGHToolsOKLeavesTheMarkedHybridisationsActive) {
    w->POM_CGH_ToolClick();
    ASSERT_TRUE(w->CGHTool);
    // Hybridisations 1 and 3 are marked, so after OK Active equals h % 2: 1, 0, 1, 0.
    Mark(*w->CGHTool, {1, 3});
    QTest::mouseClick(w->CGHTool->BitBtn_OK, Qt::LeftButton);
    for (int h = 1; h <= 4; ++h) EXPECT_EQ(CGHData.Hyb[size_t(h)].Active, h % 2) << h;
    // OK applies the marks but keeps the tool open.
    EXPECT_TRUE(w->CGHTool->isVisible());
    w->CGHTool->close();
}

TEST_F(GroupTestWindow, ExpressionTestShowsTheGroupsSamplesAndItsHistogram) {
    ExpData = tHeatmap{};
    ExpData.SampleCount = 4;
    ExpData.GeneCount = 3;
    ExpData.HeaderRowsRead = 2;
    // Data is indexed [sample][gene] from 1; each value is s*g % 5, so sample 3, gene 2 gives 6 %
    // 5 = 1.
    ExpData.Data.assign(6, std::vector<float>(5, 0.0f));
    for (int s = 1; s <= 4; ++s)
        for (int g = 1; g <= 3; ++g) ExpData.Data[size_t(s)][size_t(g)] = float(s * g % 5);
    ExpData.Header.assign(6, std::vector<std::string>(3));
    // Header row 0 names the fields ID and Sex; with two header rows read the selector offers both
    // as condition names.
    ExpData.Header[0] = {"", "ID", "Sex"};
    for (int s = 1; s <= 4; ++s) ExpData.Header[size_t(s)] = {"", "s" + std::to_string(s), "f"};
    ExpData.GAnno.resize(5);
    ExpStat.GroupCount = 2;
    // Groups stored as "3,1" and "4" put samples 1 and 3 in group 1, sample 4 in group 2 and
    // sample 2 in none, hence ConditionGroup {0, 1, 0, 1, 2}.
    ExpStat.GroupText[1] = "3,1";
    ExpStat.GroupText[2] = "4";

    {
        ModalAnswerer answers;
        answers.Expect<TdGroupSelector>([](TdGroupSelector& d) {
            d.FormShow();
            EXPECT_EQ(d.Groups_SE_Number->value(), 2);
            EXPECT_EQ(d.ConditionGroup, (std::vector<int32_t>{0, 1, 0, 1, 2}));
            EXPECT_EQ(d.CB_ConditionNames->count(), 2); // every header row
            EXPECT_EQ(d.CB_ConditionNames->itemText(1), QStringLiteral("Sex"));
            d.BB_RunOK(d.BitBtn_OK);
            // The dialog reports the members in ascending order; the handler restores "3,1" to
            // check that the stored order is used.
            EXPECT_EQ(d.GroupMembers[1], QStringLiteral("1,3"));
            // The command shows the samples in the order the groups name them.
            d.GroupMembers[1] = QStringLiteral("3,1");
            return int(QDialog::Accepted);
        });
        w->POM_GEHM_GroupTesting->trigger();
    }
    EXPECT_EQ(ExpStat.GroupText[1], "3,1");
    EXPECT_EQ(ExpStat.Alpha, 0.01f);
    // Index 0 holds 3 and indices 1..3 hold samples 3, 1, 4, the order the groups name them.
    EXPECT_EQ(ExpData.SampleOrder[0], 3);
    EXPECT_EQ(ExpData.SampleOrder[1], 3);
    EXPECT_EQ(ExpData.SampleOrder[2], 1);
    EXPECT_EQ(ExpData.SampleOrder[3], 4);
    TPDist* histogram = OpenedHistogram();
    ASSERT_TRUE(histogram);
    EXPECT_EQ(histogram->windowTitle(),
              QStringLiteral("Gene expression group testing - p-Distribution"));
    EXPECT_EQ(histogram->NotifyCode, 2010);
    EXPECT_EQ(histogram->CriticalP, 0.01f);
    QLineSeries* distribution = nullptr;
    for (QLineSeries* s : histogram->ChartSeries())
        if (s->name() == QLatin1String("Distribution")) distribution = s;
    ASSERT_TRUE(distribution);
    // The distribution has 1001 points whose heights add up to the three genes, with the last at x
    // = 10.
    ASSERT_EQ(distribution->count(), 1001);
    double genes = 0;
    for (int i = 0; i < 1001; ++i) genes += distribution->at(i).y();
    EXPECT_EQ(genes, 3.0);
    EXPECT_EQ(distribution->at(1000).x(), 10.0);

    // "Gene / group selection" opens the CGH statistics' histogram.
    w->Anal_Stat_CGH_SetAlphaClick(1);
    EXPECT_EQ(OpenedHistogram()->windowTitle(),
              QStringLiteral("CGH group testing - p-Distribution"));
    EXPECT_EQ(OpenedHistogram()->NotifyCode, 2000);
    EXPECT_EQ(LastInfoLine(), QStringLiteral("0 features with p<0 found"));
}

TEST_F(GroupTestWindow, TheHistogramShowsItsAxisTitlesWholeAndOnlyItsData) {
    {
        ModalAnswerer answers;
        Answer(answers, {{1, 2}, {3, 4}});
        w->Anal_Stat_CGH_GroupTestingClick();
    }
    w->Anal_Stat_CGH_SetAlpha->trigger();
    TPDist* histogram = OpenedHistogram();
    ASSERT_TRUE(histogram);
    const auto shown = [histogram] {
        QStringList texts;
        for (QGraphicsItem* item : histogram->Chart1->scene()->items())
            if (auto* text = dynamic_cast<QGraphicsTextItem*>(item)) texts << text->toPlainText();
        return texts;
    };
    // The window lays itself out over a few rounds of the event loop.
    QTest::qWaitFor(
        [&] { return shown().contains(QStringLiteral("Absolute abundance (# of genes)")); }, 2000);
    EXPECT_TRUE(shown().contains(QStringLiteral("Absolute abundance (# of genes)")))
        << shown().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(shown().contains(QStringLiteral("p-value (-log10)")));

    // Left of the marker and above the zero line stands only the distribution, in pure blue: no
    // darker blue of the window's two empty series.
    QChart* chart = histogram->Chart();
    // Series 1 is the alpha marker; its first point gives the marker's foot on the zero line.
    QLineSeries* marker = histogram->ChartSeries()[1];
    const auto onView = [&](QPointF value) {
        return histogram->Chart1->mapFromScene(
            chart->mapToScene(chart->mapToPosition(value, marker)));
    };
    const QPoint zero = onView({0, 0}), markerFoot = onView(marker->at(0));
    const int top =
        histogram->Chart1->mapFromScene(chart->mapToScene(chart->plotArea().topLeft())).y();
    const QImage picture = histogram->Chart1->grab().toImage();
    int navy = 0;
    // The scan leaves one pixel below the plot top and two pixels short of the zero line and the
    // marker so their own lines are not counted; a pixel with blue 100..199 and red and green
    // under 60 counts as the darker blue.
    for (int y = top + 1; y < zero.y() - 2; ++y)
        for (int x = zero.x() + 1; x < markerFoot.x() - 2; ++x) {
            const QColor c = picture.pixelColor(x, y);
            navy += c.blue() >= 100 && c.blue() < 200 && c.red() < 60 && c.green() < 60;
        }
    // The region must be more than 20 pixels wide, otherwise a zero count would prove nothing.
    EXPECT_GT(markerFoot.x() - zero.x(), 20);
    EXPECT_EQ(navy, 0);
}

} // namespace
