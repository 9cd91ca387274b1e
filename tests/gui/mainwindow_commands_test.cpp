/*
 * GUI tests that trigger the main window's menu items, shortcuts and tool messages, then check the
 * shared global records (CGHData, ExpData, CGHStat, FeatureLists), the menu check states, the
 * message boxes and the pixels of the rendered map. MainWindowCommandsTest builds on
 * MapWindowTest's shown window `w`. Its SetUp puts the shipped bands and genome layout into the
 * globals, and its TearDown clears the probes and statistics so that no test sees another's data.
 * Tests that must watch tool messages destroy `w` and show a RecordingWindow instead. Dialog and
 * message helpers (ModalAnswerer, MessageCapture, FileDialogAnswerer, BeepCounter) are set up
 * before the command that would open a dialog is triggered.
 */
#include "bandpattern.h"
#include "dsb_file_writer.h"
#include "groupselector.h"
#include "guitest.h"
#include "ideogrambands.h"
#include "ideogrampainter.h"
#include "inputdialog.h"
#include "mainglobals.h"
#include "maptestwindow.h"
#include "progresswindow.h"
#include "random.h"
#include "records.h"
#include "registry.h"
#include "synthetic_cgh.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <utility>

namespace {

// A main window whose tool messages are recorded on their way to its dispatcher.
struct RecordingWindow : TfQuorbelView {
    // Each tool message the window received, as (code, argument), in the order it arrived.
    std::vector<std::pair<int, intptr_t>> got;
    // Logs the message before forwarding it to the base class, so the window still acts on it and
    // the test can compare the whole log afterwards.
    intptr_t ToolMessage(int code, intptr_t arg) override {
        got.emplace_back(code, arg);
        return TfQuorbelView::ToolMessage(code, arg);
    }
};

// A shown window over the shipped ideogram; the shared records are restored afterwards.
class MainWindowCommandsTest : public MapWindowTest {
  protected:
    void SetUp() override {
        MapWindowTest::SetUp();
        // The shipped band set is copied into band list 1 together with its layout and ideogram
        // type, so every test draws the same ideogram.
        const ShippedBands shipped;
        FeatureLists[1] = shipped.bands;
        GenomeLayout = shipped.layout;
        IdeogramType = shipped.type;
        BumpDataVersion();
    }
    void TearDown() override {
        // Probes and the statistics record are reset before the base class tears down, so a test's
        // loaded sets and group settings never reach the next test.
        ClearLoadedProbes();
        CGHStat = tStat{};
        MapWindowTest::TearDown();
    }

    // Pixels of each of the first ten hybridisations' colours in the freshly rendered map.
    std::vector<int> SetPixels() {
        const QImage& image = Render();
        // Index 0 stays unused so that n[h] lines up with hybridisation h. A pixel that matches
        // the colours of several sets is counted for each of them.
        std::vector<int> n(11);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                for (int h = 1; h <= 10; ++h)
                    n[h] += QColor(image.pixel(x, y)) == ToQColor(SetColors[h]);
        return n;
    }

    // Per-test scratch folder, deleted together with the fixture.
    QTemporaryDir dir_;
};

TEST_F(MainWindowCommandsTest, ProcessItemsReachTheDispatcherOnceAndSmoothingMarksProcessed) {
    synthetic::Fill(CGHData, 3000, 3, {}, 0.1, "set");
    // The fixture's window is destroyed so that only the recording window reacts to the menu items
    // triggered below.
    w.reset();
    auto r = std::make_unique<RecordingWindow>();
    r->show();
    r->POM_CGH_Process_zTransformHyns->trigger();
    r->POM_CGH_Process_zTransformOligos->trigger();
    r->POM_CGH_Process_RestoreRawValues->trigger();
    using Got = std::vector<std::pair<int, intptr_t>>;
    // Each of the three Process items must send exactly one message, in trigger order. A second
    // message from any item, or a change of order, would make the log differ.
    EXPECT_EQ(r->got, (Got{{1011, 1}, {1013, 1}, {1012, 1}}));

    // Snapshot of slot 12 of set 1, chromosome 1: Count()+1 values starting at the slot's first
    // element.
    const std::vector<float> before = [] {
        const tCGHProbeArray& a = CGHData.Hyb[1].Chr[1];
        return std::vector<float>(a.Slot(12), a.Slot(12) + a.Count() + 1);
    }();
    // True while smoothing has left slot 12 untouched and the data type is still 0, with Raw
    // checked and Processed unchecked.
    const auto unchanged = [&] {
        const tCGHProbeArray& a = CGHData.Hyb[1].Chr[1];
        return std::equal(before.begin(), before.end(), a.Slot(12)) && CGHData.DataType == 0 &&
               r->POM_CGH_DataType_Raw->isChecked() && !r->POM_CGH_DataType_Processed->isChecked();
    };
    {
        ModalAnswerer modal;
        BeepCounter beeps;
        // Two queued answers, one for each trigger below: an empty text, then "0". Both are
        // refused without touching the data, and together they give exactly one beep.
        AnswerInput(modal, QString());
        AnswerInput(modal, QStringLiteral("0"));
        r->POM_CGH_Process_Smooth_Custom->trigger();
        r->POM_CGH_Process_Smooth_Custom->trigger();
        EXPECT_EQ(beeps.count, 1);
        EXPECT_TRUE(unchanged());
    }
    // The fixed smoothing entries are found by caption, with "&" as the mnemonic marker, because
    // they have no member of their own.
    QAction* five = nullptr;
    for (QAction* item : r->POM_CGH_Process_Smooth->actions())
        if (item->text() == QStringLiteral("&5")) five = item;
    ASSERT_NE(five, nullptr);
    five->trigger();
    // A successful smoothing rewrites slot 12, sets the data type to 2 and moves the radio check
    // from Raw to Processed.
    EXPECT_FALSE(unchanged());
    EXPECT_EQ(CGHData.DataType, 2);
    EXPECT_TRUE(r->POM_CGH_DataType_Processed->isChecked());
    EXPECT_FALSE(r->POM_CGH_DataType_Raw->isChecked());
}

TEST_F(MainWindowCommandsTest, MenuShortcutsOpenTheCGHToolAndZTransformOnce) {
    synthetic::Fill(CGHData, 3000, 2, {}, 0.1, "set");
    w.reset();
    auto r = std::make_unique<RecordingWindow>();
    r->show();
    // Key clicks only reach an active window, so the window is activated and waited for before the
    // key goes to the map view. A failed ASSERT here only leaves the lambda.
    const auto keyOnMainWindow = [&r](Qt::Key key, Qt::KeyboardModifiers modifiers) {
        r->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(r.get()));
        QTest::keyClick(r->MapView_PB1, key, modifiers);
    };
    keyOnMainWindow(Qt::Key_T, Qt::ControlModifier);
    ASSERT_TRUE(r->CGHTool);
    EXPECT_TRUE(r->CGHTool->isVisible());
    // Ctrl+Shift+Z must send message 1011 once. The count runs over the whole log, so a shortcut
    // handled both by the window and by the tool it opened would show up as 2.
    keyOnMainWindow(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(std::count(r->got.begin(), r->got.end(), std::pair<int, intptr_t>(1011, 1)), 1);
}

TEST_F(MainWindowCommandsTest, SharedMenusHoldEachItemOnceInOrder) {
    // Lists the visible, non-separator captions of the menu with the given object name, keeping
    // the "&" mnemonics. Hidden entries are left out so that only what the user sees is compared.
    const auto captions = [this](const char* name) {
        QStringList shown;
        for (QAction* item : w->findChild<QMenu*>(QLatin1String(name))->actions())
            if (!item->isSeparator() && item->isVisible()) shown << item->text();
        return shown;
    };
    EXPECT_EQ(captions("POM_Genes"),
              QStringList({"&View", "Gene &names", "&Gene", "&RNA", "&Coding sequence (CDS)",
                           "&Untranslated regions (UTR)", "&Pseudo genes", "&Find"}));
    EXPECT_EQ(captions("Anal_Menu"), QStringList({"z-transform", "Statistics", "Set &alpha"}));
    EXPECT_EQ(captions("POM_CGH_GroupTesting"),
              QStringList({"&Class tests", "&Regulation", "Set &alpha", "List filter"}));
    EXPECT_EQ(captions("POM_CGH"),
              QStringList({"&View", "Show CGH t&ool", "Data type", "&Process", "&Group testing",
                           "&Import", "&Hybridisation annotation", "&Colors", "Grouping",
                           "&Load CGH-matrix"}));
    EXPECT_EQ(captions("POM_GEHM"),
              QStringList({"View", "Load expression hybridisation data", "Show Expression tool",
                           "Mean normalise + Log2", "Log2 transform", "Scaling range",
                           "Gene / group &selection", "&Group testing", "Set &alpha"}));
}

TEST_F(MainWindowCommandsTest, TheScalingRangeReadsADecimalCommaAndKeepsToTheSingleRange) {
    // DisplayScale is a shared global, so it is saved here and restored at the end of the test.
    const float kept = ExpData.DisplayScale;
    constexpr float kMax = std::numeric_limits<float>::max();
    // Both a point and a comma are read as a decimal separator. 1e39 lies beyond float range and
    // is expected to clamp to ±float max instead of turning into infinity.
    const std::pair<QString, float> cases[] = {{QStringLiteral("0.5"), 0.5f},
                                               {QStringLiteral("0,5"), 0.5f},
                                               {QStringLiteral("1e39"), kMax},
                                               {QStringLiteral("-1e39"), -kMax}};
    for (const auto& [typed, scale] : cases) {
        // Reset before each case so that an answer that failed to parse would leave 2.0 and fail
        // the check.
        ExpData.DisplayScale = 2.0f;
        ModalAnswerer modal;
        AnswerInput(modal, typed);
        w->POM_GEHM_ScalingRange->trigger();
        EXPECT_EQ(ExpData.DisplayScale, scale) << typed.toStdString();
    }
    ExpData.DisplayScale = kept;
}

TEST_F(MainWindowCommandsTest, RegulationMarksGainsAndLossesAndFiltersEachPass) {
    // Five sets gain a long stretch of chromosome 5; three lose a few probes of chromosome 7.
    std::vector<synthetic::Region> regions;
    for (int h = 1; h <= 5; ++h) regions.push_back({h, 5, 20000000, 60000000, 2.0f});
    for (int h = 1; h <= 3; ++h) regions.push_back({h, 7, 50000000, 51000000, -2.0f});
    synthetic::Fill(CGHData, 20000, 5, regions, 0.05, "set");
    // Set 4 is switched off, which keeps it out of the group: the expected group text below is
    // "1,2,3,5,".
    CGHData.Hyb[4].Active = 0;
    w->WMToolCommand(1010, 3);
    MessageCapture messages;
    {
        ModalAnswerer modal;
        // The queued answer text sets the regulation threshold to 1.5. The info pane then reports
        // a gain pass at 1.50 and a loss pass at -1.50.
        AnswerInput(modal, QStringLiteral("1.5 2 new"));
        w->Anal_Stat_CGH_RegulationTest->trigger();
    }
    EXPECT_EQ(CGHStat.GroupText[1], "1,2,3,5,");
    EXPECT_EQ(CGHStat.Alpha, 0.05f);
    const QString info = w->Info_Memo->toPlainText();
    EXPECT_TRUE(info.contains(QStringLiteral("Regulation threshold: 1.50")));
    EXPECT_TRUE(info.contains(QStringLiteral("Regulation threshold: -1.50")));
    // The gain pass has its lines filtered into one run of chromosome 5; the short loss pass not.
    EXPECT_EQ(info.count(QStringLiteral(" lines loaded.")), 1);
    EXPECT_EQ(info.count(QStringLiteral("Segment: ")), 1);
    EXPECT_TRUE(
        info.section(QStringLiteral("Filter UL 5\n"), 1).startsWith(QStringLiteral("Segment: 1-")));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Too view data for filtering !!"));
    EXPECT_EQ(messages.shown[0].caption, QStringLiteral("Quorbel"));
    // Set 1's slot 17 is scanned: 0.01 on chromosome 5 counts as a gain mark and -0.01 on
    // chromosome 7 as a loss mark, the two regions built above.
    int gains = 0, losses = 0;
    for (int c = 1; c <= kChromosomes; ++c) {
        const tCGHProbeArray& a = CGHData.Hyb[1].Chr[c];
        for (int i = 1; i <= a.Count(); ++i) {
            gains += a.Get(17, i) == 0.01f && c == 5;
            losses += a.Get(17, i) == -0.01f && c == 7;
        }
    }
    EXPECT_GT(gains, 50);
    EXPECT_GT(losses, 0);

    ModalAnswerer modal;
    BeepCounter beeps;
    // An empty answer refuses the test with one beep.
    AnswerInput(modal, QString());
    w->Anal_Stat_CGH_RegulationTest->trigger();
    EXPECT_EQ(beeps.count, 1);
}

TEST_F(MainWindowCommandsTest, TheMatchListComesFromTheDataFolder) {
    // ProgramFolder points at the empty temporary folder, so the first trigger reports the missing
    // data/Match-List.txt by its path.
    w->ProgramFolder = dir_.path() + QLatin1Char('/');
    MessageCapture messages;
    w->Listfilter1->trigger();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("data/Match-List.txt")));

    ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("data")));
    QFile list(dir_.filePath(QStringLiteral("data/Match-List.txt")));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    // A header line and two tab-separated lines on Chr-3, which the filter joins into one segment,
    // 1-2.
    list.write("head\nChr-3 10\ta\tb\tc\t0.5\nChr-3 11\ta\tb\tc\t0.5\n");
    list.close();
    // The info pane is cleared so that the memo checks below see only this run's output.
    w->Info_BB_ClearClick();
    QString shownLabel; // what the progress window says it does
    // A zero-delay timer fires once the command spins the event loop behind its progress window,
    // and records the label that window shows while it is still up.
    QTimer::singleShot(0, [&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<TCluster_Progress*>(top); p && p->Label1->isVisible())
                shownLabel = p->Label1->text();
    });
    w->Listfilter1->trigger();
    EXPECT_EQ(shownLabel, QStringLiteral("Filtering..."));
    EXPECT_EQ(messages.shown.size(), 1u);
    // "3 lines loaded." counts the header line as well. It appears twice before the per-chromosome
    // "Filter UL" blocks start.
    EXPECT_TRUE(w->Info_Memo->toPlainText().startsWith(
        QStringLiteral("3 lines loaded.\n3 lines loaded.\nFilter UL 1")));
    EXPECT_TRUE(w->Info_Memo->toPlainText().contains(
        QStringLiteral("Filter UL 3\nSegment: 1-2\nChr-3 10")));
}

TEST_F(MainWindowCommandsTest, ADSBImportSurvivesRestoringRawValues) {
    const QString file = dir_.filePath(QStringLiteral("dsb.txt"));
    ASSERT_TRUE(WriteDSBFile(file.toStdString(), 3000, 5));
    MessageCapture messages;
    {
        // The dialog answer is the DSB file just written. The expected caption is compared exactly
        // as the menu shows it.
        FileDialogAnswerer files({file});
        w->POM_CGH_PellaurisDSBdata1->trigger();
        EXPECT_EQ(files.requests[0].caption, QStringLiteral("Inport Pellauri's DSB data"));
    }
    EXPECT_TRUE(messages.shown.empty());
    ASSERT_EQ(CGHData.HNum, 1);
    // An imported DSB set takes slot 1 and is left switched off.
    EXPECT_EQ(CGHData.Hyb[1].Active, 0);
    const tCGHProbeArray& a = CGHData.Hyb[1].Chr[2];
    ASSERT_GT(a.Count(), 50);
    // Slot 4 values of chromosome 2, from element 1 to Count(). Restoring raw values must leave
    // them as they are.
    const std::vector<float> values(a.Slot(4) + 1, a.Slot(4) + a.Count() + 1);
    w->POM_CGH_Process_RestoreRawValues->trigger();
    EXPECT_TRUE(std::equal(values.begin(), values.end(), a.Slot(4) + 1));

    // A file that cannot be read, and a file with no slot left, change nothing.
    for (const QString& name : {dir_.filePath(QStringLiteral("none.txt")), file}) {
        // For the unreadable name, slots 2 and above are left free. For the real file every one of
        // them is "taken", so the second run fails only for want of a slot.
        for (int h = 2; h <= kMaxHybridisations; ++h)
            CGHData.Hyb[h].FileName = name == file ? "taken" : "";
        FileDialogAnswerer files({name});
        w->POM_CGH_PellaurisDSBdata1->trigger();
        EXPECT_EQ(CGHData.HNum, 1);
    }
    // One box per failed import: first the read error naming none.txt, then the no-free-slot text.
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("none.txt")));
    EXPECT_EQ(messages.shown[1].text, QString::fromUtf8(kNoFreeSlotText));
}

TEST_F(MainWindowCommandsTest, RandomDataDrawsTenSetsAndRepeatsAfterAReset) {
    // A recent-file entry set beforehand must survive the random fill.
    CGHData.RecentFiles[1] = "kept.cgm";
    w->POM_CGH_ViewClick();
    // The generator is reseeded before each fill, so both fills below must produce the same
    // numbers.
    ResetRandom();
    w->Utilities_RandomData->trigger();
    EXPECT_EQ(CGHData.HNum, 10);
    EXPECT_EQ(CGHData.RecentFiles[1], "kept.cgm");
    const std::vector<int> pixels = SetPixels();
    // Each of the ten sets must be drawn with more than 100 pixels of its own colour.
    for (int h = 1; h <= 10; ++h) EXPECT_GT(pixels[h], 100) << h;
    const std::vector<float> first(CGHData.Hyb[7].Chr[3].Slot(4),
                                   CGHData.Hyb[7].Chr[3].Slot(4) + CGHData.Hyb[7].Chr[3].Size());
    ResetRandom();
    w->Utilities_RandomData->trigger();
    EXPECT_TRUE(std::equal(first.begin(), first.end(), CGHData.Hyb[7].Chr[3].Slot(4)));
}

TEST_F(MainWindowCommandsTest, TheDemonstrationColoursEveryBandAndStoresItsRunApart) {
    // Without the pattern no band of the map has a colour.
    const auto colouredPixels = [this] {
        w->RepaintMap();
        const QImage& image = w->MapView_PB1->Image();
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c(image.pixel(x, y));
                n += c.red() != c.green() || c.green() != c.blue();
            }
        return n;
    };
    EXPECT_EQ(colouredPixels(), 0);
    w->Util_Demo_ColouredChromosomes->trigger();
    // Triggering the demonstration twice still leaves it on, so the item does not toggle the mode
    // off.
    w->Util_Demo_ColouredChromosomes->trigger();
    EXPECT_TRUE(w->ColouredChromosomeMode);
    EXPECT_EQ(w->PaletteMin, 0.0f);
    EXPECT_EQ(w->PaletteMax, 2.0f);
    EXPECT_EQ(w->PaletteScaleKind, 3);
    tPalette spectrum{};
    BuildColourPalette(spectrum, 2);
    // The window's palette must equal a spectrum built with the same argument, 2, as the 0..2
    // range set above.
    EXPECT_EQ(w->PaletteColours, spectrum);
    EXPECT_TRUE(w->POM_Ideogram_ColouredChromosomes->isVisible());
    EXPECT_FALSE(w->Pref_CB_AutoLoad_GeneFeatures->isChecked());
    EXPECT_GT(colouredPixels(), 5000);

    // Every band the track draws finds its value.
    const MapRenderKey key = w->CurrentRenderKey();
    // A band source built from the current render key. Each band the track shows must get a fill
    // other than the grey used when a band has no value.
    const IdeogramSource source(FeatureLists[1], GenomeLayout, IdeogramType, key.Coloured);
    const TColor grey = RGBColor(130, 130, 130); // the fill of density 50 without a value
    for (const std::string& name :
         AllShownBandNames(FeatureLists[1], GenomeLayout.ChromosomeCount, IdeogramType))
        EXPECT_NE(source.BandFill(QString::fromStdString(name), 50), grey) << name;

    EXPECT_EQ(w->RegistryKey, QStringLiteral("software\\JX-Quorbel\\Quorbel\\"));
    // The regulation test keeps its history at its own fixed key.
    {
        ModalAnswerer modal;
        MessageCapture noData;
        AnswerInput(modal, QStringLiteral("2 3 new"));
        w->Anal_Stat_CGH_RegulationTest->trigger();
    }
    // The history key sits beside the window's own registry key, not under it.
    EXPECT_TRUE(Registry::KeyExists(QStringLiteral("software\\JX-Quorbel\\Regulation-test\\")));
    EXPECT_FALSE(
        Registry::KeyExists(QStringLiteral("software\\JX-Quorbel\\Quorbel\\Regulation-test\\")));
    // Closing the window writes the CGH matrix settings under the window's own key.
    w->close();
    EXPECT_TRUE(Registry::KeyExists(QStringLiteral("software\\JX-Quorbel\\Quorbel\\CGH matrix\\")));
}

} // namespace
