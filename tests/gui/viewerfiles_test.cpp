// The viewers' file loads against what is not an ordinary file of ordinary size: pipes and
// devices, and files larger than the memory left; and pastes larger than the memory left.
#include "addresslimit.h"
#include "cloudplot.h"
#include "imageview.h"
#include "profileeditor.h"
#include "scat3dtest.h"
#include "scatterview.h"

#include <QClipboard>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>

namespace {

using ViewerFiles = Scat3DWindowTest;

// A file of `size` bytes that begins with `head` and takes no room on disk.
QString SparseFile(const QTemporaryDir& dir, const QString& name, const QByteArray& head,
                   qint64 size) {
    // WriteFile puts the head bytes in place first, and resize then stretches the file to `size`
    // without writing the rest. EXPECT rather than ASSERT lets the caller go on with the path even
    // if the resize is refused, with that failure recorded.
    const QString path = WriteFile(QDir(dir.path()), name, head);
    EXPECT_TRUE(QFile::resize(path, size));
    return path;
}

// The order of the loads decides which message each check reads, because the messages pile up in
// one list: index 0 is the plot, 1 the chart, 2 the profile and 3 the picture. Each failed load
// must add exactly one message and keep the data it had before.
TEST_F(ViewerFiles, DevicesAreRefusedAndPicturesTellTheirKindFirst) {
    TScatPlot_3D plot;
    Fill(plot.Series, 6);
    TCloudPlot chart;
    PasteSingleGroup(chart.Data, 0, "1\t2", "kept");
    TfPatternTemplate profile;
    profile.SetChannelCount(3);
    // A Yes answer is ready from here on. If the profile load went on to its channel-count
    // question, that question would be answered and counted too, and the count of three below
    // rules that out.
    MessageCapture messages(MsgResult::Yes);
    plot.LoadSixSeries(QStringLiteral("/dev/null"));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("Could not open /dev/null")));
    // Three is the count Fill left, so the refused open replaced no points.
    EXPECT_EQ(plot.Series.PointCount, 3);
    {
        // The answerer is scoped so that it hands /dev/null to this one dialog and is gone before
        // any later one.
        FileDialogAnswerer files({QStringLiteral("/dev/null")});
        chart.File_OpenClick();
    }
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].icon, MsgIcon::Stop);
    // The group pasted before the load still carries its name, so the refused open kept the
    // chart's data.
    EXPECT_EQ(chart.Data.Groups[1].Name, "kept");
    profile.LoadProfileFile(QStringLiteral("/dev/zero"));
    ASSERT_EQ(messages.shown.size(), 3u); // the refusal, not the channel-count question
    EXPECT_EQ(messages.shown[2].icon, MsgIcon::Warning);
    EXPECT_TRUE(messages.shown[2].text.contains(QStringLiteral("/dev/zero")));

    // A picture of another kind is refused by its first bytes, not after reading it whole.
    if (!kAddressLimitWorks) return;
    QTemporaryDir dir;
    // 4 << 30 makes the file 4 GiB, far past the 256 MiB (256 << 20) ceiling below, so reading it
    // whole could not succeed within the limit.
    const QString big = SparseFile(dir, QStringLiteral("big.png"), "GIF89a", qint64(4) << 30);
    TImageView view;
    {
        // The limit ends with this scope, before the assertions that follow allocate.
        AddressSpaceLimit limit(size_t(256) << 20);
        ASSERT_TRUE(limit.set);
        EXPECT_FALSE(view.LoadImage(2, big));
    }
    ASSERT_EQ(messages.shown.size(), 4u);
    EXPECT_TRUE(messages.shown[3].text.endsWith(QStringLiteral("not a PNG file")));
}

// Several loaders run under a 400 MiB ceiling. A 32 MiB text file must load in full. Every 4 GiB
// file must end in a single message and leave the earlier data as it was.
TEST_F(ViewerFiles, LargeFilesLoadWithinMemoryOrLeaveTheDataWithTheLoadsMessage) {
    if (!kAddressLimitWorks) GTEST_SKIP() << "no address-space limit under the address sanitizer";
    QTemporaryDir dir;
    const QDir folder(dir.path());
    // qint64(4) << 30 gives 4,294,967,296 bytes, ten times the 400 MiB limit.
    const qint64 huge = qint64(4) << 30;
    const QString blank =
        WriteFile(folder, QStringLiteral("blank.txt"), QByteArray(32 << 20, '\n'));
    const QString text = SparseFile(dir, QStringLiteral("huge.txt"), {}, huge);
    const QString png = SparseFile(dir, QStringLiteral("huge.png"), "\x89PNG\r\n\x1a\n", huge);
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::white);
    const QString small = folder.filePath(QStringLiteral("small.png"));
    picture.save(small, "PNG");
    picture.save(folder.filePath(QStringLiteral("mapped.png")), "PNG");
    // mapped.html shares its stem with mapped.png. The load of mapped.png is still expected to end
    // in a Stop message, even though mapped.png is a valid 20×10 picture.
    SparseFile(dir, QStringLiteral("mapped.html"), {}, huge);
    const QString fcs = SparseFile(dir, QStringLiteral("huge.fcs"), "FCS2.0    ", huge);
    TfScatterView scatter;
    scatter.Demodata1Click();
    TScatPlot_3D plot;
    Fill(plot.Series, 6);
    TCloudPlot chart;
    PasteSingleGroup(chart.Data, 0, "1\t2", "kept");
    TImageView view;
    ASSERT_TRUE(view.LoadImage(2, small));
    MessageCapture messages;
    // The answers are used in order: the chart's open dialog gets `text`, and the FCS import
    // dialog later gets `fcs`.
    FileDialogAnswerer files({text, fcs});
    {
        AddressSpaceLimit limit(size_t(400) << 20);
        ASSERT_TRUE(limit.set);
        plot.LoadSingleSeries(1, blank); // 32 million blank lines: as many zeros
        plot.LoadSixSeries(text);
        chart.File_OpenClick();
        view.LoadImage(2, png);
        view.LoadImage(2, folder.filePath(QStringLiteral("mapped.png")));
        plot.ImportFCS(fcs);
        scatter.File_Import_FCS_20Click();
    }
    // All 33,554,432 zeros arrived, so a load of this size fits in 400 MiB.
    EXPECT_EQ(PlotSeries[1].Count, 32 << 20);
    // Six messages come from six failing loads; the blank-line load adds none.
    ASSERT_EQ(messages.shown.size(), 6u);
    EXPECT_EQ(messages.shown[0].text,
              QStringLiteral("Could not open ") + text + QStringLiteral("\nI/O-error=12"));
    // PointCount still shows the blank-line load, and series 6 keeps the 3 that Fill gave it, so
    // the failed six-series load changed neither.
    EXPECT_EQ(plot.Series.PointCount, 32 << 20);
    EXPECT_EQ(PlotSeries[6].Count, 3);
    EXPECT_TRUE(messages.shown[1].text.contains(text));
    EXPECT_EQ(chart.Data.Groups[1].Name, "kept");
    // Messages 2 to 5 belong to the two picture loads and the two FCS imports.
    for (size_t i = 2; i < 6; ++i) EXPECT_EQ(messages.shown[i].icon, MsgIcon::Stop);
    // Both failed picture loads left the small picture and its file name in place.
    EXPECT_EQ(view.FileName, small);
    EXPECT_EQ(view.Picture.size(), QSize(20, 10));
    for (size_t i = 4; i < 6; ++i)
        EXPECT_EQ(messages.shown[i].text, QStringLiteral("Could not read ") + fcs +
                                              QStringLiteral("\n\nCannot allocate memory"));
    // The refused FCS import left series 5 with the count Fill gave it, and the scatter view kept
    // its 100,000 demo points.
    EXPECT_EQ(PlotSeries[5].Count, 3);
    EXPECT_EQ(scatter.Series[1].Count, 100000);
}

// A small gene paste and a small XY paste first set the baseline state. The same pastes are then
// retried with millions of lines under a 128 MiB ceiling, and each must end in the same single
// message with nothing changed.
TEST_F(ViewerFiles, PastesLargerThanTheMemoryLeftKeepTheDataWithAMessage) {
    TImageView view;
    QApplication::clipboard()->setText(QStringLiteral("TP53"));
    view.Edit_PasteGeneListClick(0);
    TfScatterView scatter;
    QApplication::clipboard()->setText(QStringLiteral("1\t2\tabc\r\n3\t4\r\n"));
    scatter.Edit_PasteXY->trigger();
    // The log holds the lines as cut.
    const QString log = scatter.Log_Memo->toPlainText();
    // Each pasted row ends in a space instead of CR LF, the third field "abc" is kept in the log,
    // and the final line break is dropped.
    EXPECT_EQ(log, QStringLiteral("1\t2\tabc \n3\t4 "));
    // The largest x of the two rows, 1 and 3, is 3.
    EXPECT_EQ(scatter.RangeMaxX, 3.0f);
    TCloudPlot chart;
    PasteSingleGroup(chart.Data, 0, "1\t2", "kept");
    TScatPlot_3D plot;
    Fill(plot.Series, 6);
    // The skip comes after the baseline so that the unlimited pastes are still tested under the
    // address sanitizer.
    if (!kAddressLimitWorks) GTEST_SKIP() << "no address-space limit under the address sanitizer";

    // n lines, each a gene, a value for each viewer and a p-value, on the clipboard.
    const auto paste = [](int n) {
        QString text;
        // Each line is "G", eight digits, "\t1.5\t0.5\n", which is 1 + 8 + 9 = 18 characters, so
        // reserving 18 * n avoids regrowing.
        text.reserve(18 * qsizetype(n));
        for (int i = 0; i < n; ++i)
            text += QStringLiteral("G%1\t1.5\t0.5\n").arg(i, 8, 10, QLatin1Char('0'));
        QApplication::clipboard()->setText(text);
    };
    const QString info = view.Memo->toPlainText();
    MessageCapture messages;
    // 4 << 20 lines are 75,497,472 characters, about 151 MB as UTF-16. The text is placed on the
    // clipboard before the limit, so only the handling of the paste meets the 128 MiB ceiling.
    paste(4 << 20);
    {
        AddressSpaceLimit limit(size_t(128) << 20);
        ASSERT_TRUE(limit.set);
        view.Edit_PasteGeneListClick(0);
        scatter.Edit_PasteXY->trigger();
        chart.Edit_Pastesinglegroup->trigger();
        plot.PasteAllSixClick();
    }
    // Points that fit, with a log that the memo cannot take.
    paste(500000);
    {
        AddressSpaceLimit limit(size_t(128) << 20);
        ASSERT_TRUE(limit.set);
        scatter.Edit_PasteXY->trigger();
    }
    // Four messages come from the first round of pastes and one from the second.
    ASSERT_EQ(messages.shown.size(), 5u);
    for (const MessageRecord& m : messages.shown) {
        EXPECT_EQ(m.text,
                  QStringLiteral("Not enough memory for the pasted text. Nothing was changed."));
        EXPECT_EQ(m.icon, MsgIcon::Stop);
    }
    EXPECT_EQ(view.Genes.GeneList, std::vector<std::string>{"TP53"});
    EXPECT_EQ(view.Memo->toPlainText(), info);
    // The scatter view still holds the 2 baseline rows, so even the second paste, whose points
    // would fit, changed nothing.
    EXPECT_EQ(scatter.Series[1].Count, 2);
    EXPECT_EQ(scatter.Log_Memo->toPlainText(), log);
    ASSERT_EQ(chart.Data.GroupCount, 1);
    EXPECT_EQ(chart.Data.Groups[1].Name, "kept");
    EXPECT_EQ(chart.Data.Groups[1].Count, 2);
    EXPECT_EQ(plot.Series.PointCount, 3);
    // The plot series keeps the name that Fill gave it.
    EXPECT_EQ(PlotSeries[1].Name, "s1");
}

} // namespace
