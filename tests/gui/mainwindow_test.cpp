/*
 * Tests how the main window gets its settings from the registry store and writes them back, using
 * the globals it fills (ExpData, CGHData, GenomeLayout, SetColors) as the visible result. The
 * fixture deletes the program's settings key before and after each test, so every case begins as a
 * first run. Open sets the command line before showing the window, because the tests find settings
 * read and switches applied once the window is shown, while the colour table is already set at
 * construction. MessageCapture collects the message boxes a start or close raises, so tests can
 * count and read them.
 */
#include "commandline.h"
#include "guitest.h"
#include "ideogram.h"
#include "mainglobals.h"
#include "mainwindow.h"
#include "records.h"
#include "registry.h"
#include "toolglobals.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The trailing backslash lets subkey names be appended directly, as in kBase + "Expression
// matrix".
const QString kBase = QStringLiteral("software\\JX-Quorbel\\");

class MainWindowTest : public ::testing::Test {
  protected:
    // Deleting the key on both sides keeps one test's stored settings from leaking into the next
    // start.
    void SetUp() override { Registry::DeleteKey(kBase); }
    void TearDown() override { Registry::DeleteKey(kBase); }

    // The switches must be set before show(), because the tests find the switches applied and the
    // stored settings read only once the window is shown.
    static std::unique_ptr<TfQuorbelView> Open(const QStringList& args = {}) {
        auto w = std::make_unique<TfQuorbelView>();
        w->SetCommandLine(args);
        w->show();
        return w;
    }
};

TEST_F(MainWindowTest, FirstRunReadsNothingAndKeepsDefaults) {
    // 99 is planted first, so the expected 7 proves a first run writes the default rather than
    // leaving the global as it was.
    ExpData.HeaderRows = 99;
    auto w = Open();
    // Reading on a first run does not create the base key.
    EXPECT_FALSE(Registry::KeyExists(kBase));
    EXPECT_EQ(ExpData.HeaderRows, 7);
    EXPECT_EQ(ExpData.HeaderCols, 13);
    EXPECT_EQ(ExpData.ChrColumn, 10);
    EXPECT_EQ(ExpData.StartColumn, 11);
    EXPECT_EQ(ExpData.StopColumn, 12);
    EXPECT_FALSE(w->Pref_CB_AutoLoad_Ideogram->isChecked());
    EXPECT_TRUE(w->Pref_CB_AutoLoad_GeneFeatures->isChecked());
    // The default names the shipped table with its columns: ticking auto-load is enough.
    EXPECT_EQ(w->IdeogramFile,
              w->ProgramFolder + QStringLiteral("data/ideogram;2,1,2,3,6,7,8,9,4"));
    // The default string must parse as a real file plus column list, so ReadIdeogramFile is run on
    // it directly; its error text is printed if it fails.
    tFList bands;
    tGenomeLayout layout;
    int32_t type = 0;
    std::string error;
    EXPECT_TRUE(
        ReadIdeogramFile(w->IdeogramFile.toStdString(), bands, layout, type, nullptr, error))
        << error;
    // The shipped gene list is loaded at start.
    EXPECT_GT(FeatureCount(FeatureLists[2]), 28000);
    // The remaining checks pin the first-run defaults of other globals and of the window's own
    // fields.
    EXPECT_EQ(CGHData.Annotation[0][1], "File name");
    EXPECT_EQ(CGHData.DisplayStart, 50);
    EXPECT_EQ(ExpStat.Alpha, 1.0f);
    EXPECT_EQ(GenomeLayout.BandResolution, 450);
    EXPECT_EQ(GenomeLayout.IdeogramWidth, 15);
    EXPECT_EQ(GenomeLayout.ShowBandNames, 1);
    EXPECT_EQ(w->Zoom, 1);
    EXPECT_EQ(w->LastChromosome, 25);
}

TEST_F(MainWindowTest, CreationSetsTheDefaultColours) {
    // Every slot is filled with 7 first, so each expected value shows that construction alone
    // overwrites it: slots 19 to 100 all become 0x555555.
    SetColors.fill(7);
    TfQuorbelView w;
    EXPECT_EQ(SetColors[1], 0xFFu);
    EXPECT_EQ(SetColors[3], 0x8000u);
    EXPECT_EQ(SetColors[18], 0x5500u);
    for (int i = 19; i <= 100; ++i) EXPECT_EQ(SetColors[i], 0x555555u) << i;
    // Construction also leaves exactly one annotation key shown, key 1.
    EXPECT_EQ(ShownAnnotationKeys.Count, 1);
    EXPECT_EQ(ShownAnnotationKeys.Key[1], 1);
}

// A base key with some value but no "Expression matrix" subkey is not a first run, so the five
// layout columns read as 0 instead of 7, 13, 10, 11 and 12, and the subkey is created.
TEST_F(MainWindowTest, BaseKeyWithoutExpressionKeyGivesZerosAndCreatesIt) {
    RegKey key;
    ASSERT_TRUE(key.OpenKey(kBase, true));
    key.WriteString(QStringLiteral("Autoload ideogram"), QStringLiteral("Yes"));
    key.CloseKey();
    auto w = Open();
    EXPECT_EQ(ExpData.HeaderRows, 0);
    EXPECT_EQ(ExpData.HeaderCols, 0);
    EXPECT_EQ(ExpData.ChrColumn, 0);
    EXPECT_EQ(ExpData.StartColumn, 0);
    EXPECT_EQ(ExpData.StopColumn, 0);
    EXPECT_TRUE(Registry::KeyExists(kBase + QStringLiteral("Expression matrix")));
    // Histories are never created by reading; "Yes" is not "yes".
    EXPECT_FALSE(Registry::KeyExists(kBase + QStringLiteral("Find gene history")));
    EXPECT_FALSE(Registry::KeyExists(kBase + QStringLiteral("CGH-Group file history")));
    // "Yes" with a capital letter does not tick the box, and with no stored file name the default
    // ideogram is kept.
    EXPECT_FALSE(w->Pref_CB_AutoLoad_Ideogram->isChecked());
    EXPECT_EQ(w->IdeogramFile,
              w->ProgramFolder + QStringLiteral("data/ideogram;2,1,2,3,6,7,8,9,4"));
}

// The inner block destroys the first window after close(), so the registry checks below see what
// closing wrote.
TEST_F(MainWindowTest, ClosingWritesTheSettingsAndTheNextStartReadsThemBack) {
    {
        auto w = Open();
        w->move(30, 40);
        w->resize(700, 500);
        w->Pref_CB_AutoLoad_Ideogram->setChecked(true);
        w->IdeogramFile = QStringLiteral("/x/ideo;2,1,2,3,6,7,8,9,4");
        w->FindGeneHistory[1] = QStringLiteral("TP53");
        w->FindGeneHistory[3] = QStringLiteral("MYC");
        CGHStat.GroupSettings[2] = "1,2,";
        CGHStat.AlphaSettings[1] = "0.01";
        ExpData.HeaderRows = 3;
        ExpData.RecentFiles[1] = "/data/e1.txt";
        CGHData.RecentFiles[1] = "/data/c1.cgm";
        CGHData.RecentFiles[2] = "/data/c2.cgm";
        w->close();
    }
    RegKey key;
    ASSERT_TRUE(key.OpenKey(kBase, false));
    // The box is stored as lower-case "yes", and only the filled history slots 1 and 3 become
    // values: two names.
    EXPECT_EQ(key.ReadString(QStringLiteral("Autoload ideogram"), {}), QStringLiteral("yes"));
    EXPECT_EQ(key.ReadInteger(QStringLiteral("Window width"), 0), 700);
    ASSERT_TRUE(key.OpenKey(kBase + QStringLiteral("Find gene history"), false));
    EXPECT_EQ(key.ValueNames().size(), 2);

    // These globals are cleared so that the values checked after the second start can only have
    // come from the store.
    CGHStat.GroupSettings[2].clear();
    CGHData.RecentFiles.fill({});
    // The stored ideogram path does not exist, so the second start raises exactly one box.
    MessageCapture capture; // the stored ideogram does not exist
    auto w = Open();
    EXPECT_EQ(capture.shown.size(), 1u);
    EXPECT_EQ(w->x(), 30);
    EXPECT_EQ(w->y(), 40);
    EXPECT_EQ(w->width(), 700);
    EXPECT_EQ(w->height(), 500);
    EXPECT_TRUE(w->Pref_CB_AutoLoad_Ideogram->isChecked());
    EXPECT_EQ(w->IdeogramFile, QStringLiteral("/x/ideo;2,1,2,3,6,7,8,9,4"));
    EXPECT_EQ(w->FindGeneHistory[3], QStringLiteral("MYC"));
    EXPECT_EQ(CGHStat.GroupSettings[2], "1,2,");
    EXPECT_EQ(CGHStat.AlphaSettings[1], "0.01");
    EXPECT_EQ(ExpData.HeaderRows, 3);
    EXPECT_EQ(ExpData.RecentFiles[1], "/data/e1.txt");
    EXPECT_EQ(CGHData.RecentFiles[2], "/data/c2.cgm");
    // A recent-file menu item is shown only for a filled slot: slot 2 holds c2.cgm, slot 3 is
    // empty and hidden.
    EXPECT_TRUE(w->POM_CGH_Recent[2]->isVisible());
    EXPECT_EQ(w->POM_CGH_Recent[2]->text(), QStringLiteral("/data/c2.cgm"));
    EXPECT_FALSE(w->POM_CGH_Recent[3]->isVisible());
    w->close();
}

// A stored left edge 5000 pixels past the screen's width is replaced by 10 at start, while the top
// of 20 is kept.
TEST_F(MainWindowTest, PositionsBeyondTheScreenArePulledBack) {
    const QRect screen = QGuiApplication::primaryScreen()->virtualGeometry();
    RegKey key;
    ASSERT_TRUE(key.OpenKey(kBase, true));
    key.WriteInteger(QStringLiteral("Window left"), screen.width() + 5000);
    key.WriteInteger(QStringLiteral("Window top"), 20);
    key.CloseKey();
    auto w = Open();
    EXPECT_EQ(w->x(), 10);
    EXPECT_EQ(w->y(), 20);

    // Activation pulls a window that has left the screen back to 50 pixels inside its right edge:
    // on a 1920-wide screen, x 2220 becomes 1870.
    w->move(screen.width() + 300, 20);
    w->FormActivate();
    EXPECT_EQ(w->x(), screen.width() - 50);
    // Activation also records this window as the program's main window.
    EXPECT_EQ(MainWindowHandle, w->Handle());
    w->close();
}

// A detail viewer reads only Window values from its own "DetailViewer1" subkey: the left and width
// come from there, and HeaderRows keeps the 42 planted here.
TEST_F(MainWindowTest, DetailViewerReadsOnlyItsWindowValues) {
    RegKey key;
    ASSERT_TRUE(key.OpenKey(kBase + QStringLiteral("DetailViewer1"), true));
    key.WriteInteger(QStringLiteral("Window left"), 55);
    key.WriteInteger(QStringLiteral("Window width"), 333);
    key.CloseKey();
    ExpData.HeaderRows = 42;
    TfQuorbelView w;
    w.IsDetailViewer = true;
    DetailViewerOpen = true;
    w.show();
    EXPECT_EQ(w.x(), 55);
    EXPECT_EQ(w.width(), 333);
    EXPECT_EQ(ExpData.HeaderRows, 42);
    // Closing a detail viewer clears DetailViewerOpen and writes "np", not "yes", under Autoload
    // ideogram in its own subkey.
    w.close();
    EXPECT_FALSE(DetailViewerOpen);
    ASSERT_TRUE(key.OpenKey(kBase + QStringLiteral("DetailViewer1"), false));
    EXPECT_EQ(key.ReadString(QStringLiteral("Autoload ideogram"), {}), QStringLiteral("np"));
}

// The first switch gives no columns after 9, so they are 0 and refused; "x/cghmat=a" is no switch;
// the third gives no header rows. Two boxes result.
TEST_F(MainWindowTest, ExpressionSwitchesThatFailKeepTheStoredLayout) {
    MessageCapture capture;
    auto w = Open({QStringLiteral("/expmat=/tmp/none.txt;4;9"), QStringLiteral("x/cghmat=a"),
                   QStringLiteral("/expmat=/tmp/none.txt")});
    // The columns not given are 0, which is refused; the second is no switch; the third has no
    // header row.
    ASSERT_EQ(capture.shown.size(), 2u);
    EXPECT_TRUE(capture.shown[0].text.contains(QStringLiteral("Chromosome ID column is 0")));
    EXPECT_TRUE(capture.shown[1].text.contains(QStringLiteral("at least 1 header row")));
    w->close();
    RegKey key;
    // The failed switches leave the stored layout at its first-run defaults: 7, 13, 10, 11 and 12.
    ASSERT_TRUE(key.OpenKey(kBase + QStringLiteral("Expression matrix"), false));
    const std::pair<const char*, int> stored[] = {{"Header rows", 7},
                                                  {"Header columns", 13},
                                                  {"Chromosome ID column", 10},
                                                  {"Start", 11},
                                                  {"Stop", 12}};
    for (const auto& [name, value] : stored)
        EXPECT_EQ(key.ReadInteger(QLatin1String(name), -1), value) << name;
}

// An ASSERT failure here returns only from this helper, not from the calling test.
void StoreIdeogramSetting(const QString& spec) {
    RegKey key;
    ASSERT_TRUE(key.OpenKey(kBase, true));
    key.WriteString(QStringLiteral("Autoload ideogram"), QStringLiteral("yes"));
    key.WriteString(QStringLiteral("Ideogram data file"), spec);
}

// ChromosomeCount is zeroed first, so 24 proves the stored ideogram was read at start; the info
// memo must hold a report of it.
TEST_F(MainWindowTest, StartUpReadsTheShippedIdeogramAndReportsIt) {
    StoreIdeogramSetting(QStringLiteral(QB_TEST_DATA) +
                         QStringLiteral("/ideogram;2,1,2,3,6,7,8,9,4"));
    GenomeLayout.ChromosomeCount = 0;
    auto w = Open();
    EXPECT_EQ(GenomeLayout.ChromosomeCount, 24);
    EXPECT_GT(FeatureCount(FeatureLists[1]), 800);
    EXPECT_FALSE(w->Info_Memo->toPlainText().isEmpty());
    w->close();

    // A settings file cut short before the ideogram's name, or an empty name, starts with the
    // shipped ideogram.
    RegKey key;
    ASSERT_TRUE(key.OpenKey(kBase, false));
    // Removing the value stands for a settings file cut short; the next start must still load the
    // shipped ideogram.
    ASSERT_TRUE(key.DeleteValue(QStringLiteral("Ideogram data file")));
    key.CloseKey();
    GenomeLayout.ChromosomeCount = 0;
    // The old window is destroyed before the next one is opened, so the starts follow one another.
    w.reset();
    w = Open();
    EXPECT_EQ(GenomeLayout.ChromosomeCount, 24);
    w->close();
    w.reset();
    // An empty stored name also falls back to the shipped file, and the default name is kept as
    // IdeogramFile.
    StoreIdeogramSetting(QString());
    GenomeLayout.ChromosomeCount = 0;
    w = Open();
    EXPECT_EQ(GenomeLayout.ChromosomeCount, 24);
    EXPECT_EQ(w->IdeogramFile,
              w->ProgramFolder + QStringLiteral("data/ideogram;2,1,2,3,6,7,8,9,4"));
}

// The store's location is saved and set back at the end, so later tests use the usual store.
TEST_F(MainWindowTest, ASettingsStoreThatCannotBeReadOrWrittenIsReported) {
    const QString saved = Registry::Location();
    QTemporaryDir dir;
    // A folder in the settings file's place: nothing is read, and nothing written at exit.
    const QString folder = dir.filePath(QStringLiteral("registry.ini"));
    // A folder where the file belongs makes the start read fail with a warning box, and makes the
    // close fail to write: two boxes in all.
    ASSERT_TRUE(QDir().mkpath(folder));
    Registry::SetLocation(folder);
    {
        MessageCapture boxes;
        auto w = Open();
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text,
                  QStringLiteral("The settings could not be read from\n%1\n\nfile to open is a "
                                 "directory\n\nQuorbel starts with its default settings.")
                      .arg(folder));
        EXPECT_EQ(boxes.shown[0].icon, MsgIcon::Warning);
        w->close();
        ASSERT_EQ(boxes.shown.size(), 2u);
        EXPECT_TRUE(boxes.shown[1].text.startsWith(
            QStringLiteral("The settings could not be written to\n%1\n\n").arg(folder)));
    }
    // Read at start; at exit a file stands where its folder belongs.
    const QString lost = dir.filePath(QStringLiteral("lost/registry.ini"));
    Registry::SetLocation(lost);
    {
        MessageCapture boxes;
        auto w = Open();
        EXPECT_TRUE(boxes.shown.empty());
        QDir(dir.filePath(QStringLiteral("lost"))).removeRecursively();
        WriteFile(QDir(dir.path()), QStringLiteral("lost"), {});
        w->close();
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text,
                  QStringLiteral("The settings could not be written to\n%1\n\nNot a "
                                 "directory\n\nThe settings of this session are lost.")
                      .arg(lost));
    }
    Registry::SetLocation(saved);
}

// A stored gene database address that is not http or https is replaced by kDefaultGeneDatabase,
// and the replacement is noted in the info memo.
TEST_F(MainWindowTest, AStoredGeneDatabaseOtherThanHttpGivesTheDefault) {
    RegKey key;
    ASSERT_TRUE(key.OpenKey(kBase, true));
    key.WriteString(QStringLiteral("Gene database"), QStringLiteral("smb://host/share"));
    key.CloseKey();
    // Another address is planted first, so the check shows the start overwrote it.
    GeneDatabaseAddress = QStringLiteral("http://before.example/");
    auto w = Open();
    EXPECT_EQ(GeneDatabaseAddress, kDefaultGeneDatabase);
    EXPECT_TRUE(w->Info_Memo->toPlainText().contains(
        QStringLiteral("The gene database \"smb://host/share\" in the settings is not an http or "
                       "https address; https://www.ncbi.nlm.nih.gov/ is used.")));
}

// Two windows start in turn: the first with a file that does not exist, the second with a path
// that has no column list after a semicolon.
TEST_F(MainWindowTest, AFailingIdeogramIsReportedInAMessageBox) {
    StoreIdeogramSetting(QStringLiteral("/nonexistent/ideogram;2,1,2,3,6,7,8,9,4"));
    MessageCapture capture;
    const auto& boxes = capture.shown;
    auto w = Open();
    StoreIdeogramSetting(QStringLiteral("/bare/path/without/spec"));
    auto w2 = Open();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_TRUE(boxes[0].text.startsWith(QStringLiteral("Could not load Ideogram data file\n\n")));
    // The fixed prefix is 35 characters, so more than 36 shows that some text of the cause follows
    // it.
    EXPECT_GT(boxes[0].text.size(), 36);
    EXPECT_EQ(boxes[0].caption, QStringLiteral("Kelv"));
    EXPECT_EQ(boxes[0].icon, MsgIcon::Stop);
    EXPECT_EQ(boxes[1].text, QStringLiteral("Could not load Ideogram data file\n\nInvalid ideogram "
                                            "specification: /bare/path/without/spec"));
    // A failed ideogram does not stop the window from opening.
    EXPECT_TRUE(w2->isVisible());
}

// A switch counts only when "/" begins the argument: six arguments give four switches, and
// "x/cghmat" and "other" are dropped.
TEST(CommandLine, SwitchesCountOnlyAtTheStartOfAnArgument) {
    const auto s = ParseCommandLine(
        {QStringLiteral("/cghmat=/d/a=b.cgm"), QStringLiteral("x/cghmat=/d/b.cgm"),
         QStringLiteral("/expmat=e.txt;7;13;10;11;12"), QStringLiteral("/expmat=f.txt;2;x1"),
         QStringLiteral("/adjustexpmat=log2transform"), QStringLiteral("other")});
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(s[0].kind, CommandLineSwitch::CGHMatrix);
    // Everything after the first "=" is the file, so a later "=" stays part of the path.
    EXPECT_EQ(s[0].file, QStringLiteral("/d/a=b.cgm"));
    EXPECT_EQ(s[1].kind, CommandLineSwitch::ExpressionMatrix);
    EXPECT_EQ(s[1].matrix, (ExpressionMatrixEntry{"e.txt", 7, 13, 10, 11, 12}));
    // Missing fields, and the non-number "x1", become 0: "f.txt;2;x1" gives 2, 0, 0, 0, 0.
    EXPECT_EQ(s[2].matrix, (ExpressionMatrixEntry{"f.txt", 2, 0, 0, 0, 0}));
    EXPECT_EQ(s[3].kind, CommandLineSwitch::AdjustExpressionMatrix);
    EXPECT_EQ(s[3].adjust, QStringLiteral("log2transform"));
}

} // namespace
