/*
 * Drives the image viewer window through its public members: it loads a pathway PNG with the HTML
 * image map beside it, marks pasted gene lists on the picture, zooms and scrolls, and finds the
 * map area under the mouse. It also checks that broken or oversized files are refused and that
 * saving leaves what it replaces intact. Each test builds its files in a QTemporaryDir through
 * PathwayFiles, opens a window with Open and ends with Close so the deferred delete runs inside
 * the test. File dialogs, message boxes and link opening go through hooks from guitest.h, which
 * are scoped or reset within the test that sets them.
 */
#include "guitest.h"
#include "imageview.h"
#include "paintpane.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

namespace {

// A 200 x 100 pathway picture with its image map: genes TP53/MYC at (20,20)-(60,40), a compound
// circle at (150,50) radius 10; both in the sub-folder `sub` of the temporary folder if given.
struct PathwayFiles {
    // Owns every file the struct writes; QTemporaryDir deletes the folder with it, so each test's
    // files vanish when the test ends.
    QTemporaryDir dir;
    QString folder;
    QString png;
    // The members initialise in declaration order, so dir exists before folder is taken from it,
    // and folder before png is built from it.
    explicit PathwayFiles(const QString& sub = {})
        : folder(sub.isEmpty() ? dir.path() : dir.filePath(sub)),
          png(folder + QStringLiteral("/hsa04110.png")) {
        // Neither QImage::save nor QFile::open creates missing parent folders, so the sub-folder
        // must exist first.
        QDir().mkpath(folder);
        QImage picture(200, 100, QImage::Format_RGB32);
        picture.fill(Qt::white);
        picture.save(png, "PNG");
        // The map gets the picture's base name with .html; the last test shows that only the
        // ".png" extension of the picture leads to it.
        QFile map(folder + QStringLiteral("/hsa04110.html"));
        map.open(QIODevice::WriteOnly);
        // Fields are tab-separated. The circle's coords are centre and radius, so its left edge is
        // 150 - 10 = 140, which the first test checks as X1 of area 1.
        map.write("<map>\n<area shape=rect\tcoords=20,20,60,40\thref=\"/entry/hsa:7157\"\t"
                  "title=\"7157 (TP53), 4609 (MYC)\" />\n"
                  "<area shape=circle\tcoords=150,50,10\thref=\"/entry/C00031\"\t"
                  "title=\"C00031 (D-Glucose)\" />\n</map>\n");
    }
};

// Closing frees the window (deferred); let that happen now.
void Close(QPointer<TImageView>& view) {
    view->close();
    // close() only schedules deletion; dispatching DeferredDelete now runs it, so the QPointer
    // turns null before the test returns.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(view.isNull());
}

QPointer<TImageView> Open() {
    // The window has no parent; Close is what frees it.
    auto* view = new TImageView;
    // A fixed size makes scroll ranges and mouse positions in the tests reproducible.
    view->resize(500, 400);
    view->show();
    return view;
}

TEST(ImageView, PngWithMapMarksPastedGenes) {
    PathwayFiles files;
    QPointer<TImageView> view = Open();
    ASSERT_TRUE(view->LoadImage(2, files.png));
    EXPECT_EQ(view->windowTitle(), QStringLiteral("Kelv - ") + files.png);
    ASSERT_EQ(view->AreaCount(), 2);
    EXPECT_EQ(view->Areas[1].X1, 140);
    // The relative href gains the KEGG entry base.
    EXPECT_EQ(view->Areas[0].Link, "https://www.kegg.jp/entry/hsa:7157");
    EXPECT_TRUE(view->Memo->toPlainText().contains(QStringLiteral("1\tTP53 MYC ")));

    // Two lines for one gene merge into one entry: regulation (2.5 + 1.5) / 2 = 2.0 and p-value
    // (0.001 + 0.003) / 2 = 0.002.
    view->PendingText = QStringLiteral("TP53 2.5 0.001\nTP53 1.5 0.003\n");
    // PasteGeneList consumes PendingText, which is why it is empty afterwards.
    view->PasteGeneList(12);
    EXPECT_TRUE(view->PendingText.isEmpty());
    ASSERT_EQ(view->Genes.GeneList.size(), 1u);
    EXPECT_FLOAT_EQ(view->Genes.RegulationMeans[0], 2.0f);
    EXPECT_FLOAT_EQ(view->Genes.PValueMeans[0], 0.002f);
    EXPECT_TRUE(view->Memo->toPlainText().contains(QStringLiteral("TP53\t2.000\t2.0E-3")));
    // A red band five pixels wide around (17,17)-(63,43); inside and outside stay white.
    const QRgb red = qRgb(255, 0, 0);
    // The band is centred on the rectangle grown by 3: on the left it covers x = 17 - 2 to 17 + 2
    // = 15..19, so x = 14 and x = 20 stay white.
    EXPECT_EQ(view->Picture.pixel(15, 30), red);
    EXPECT_EQ(view->Picture.pixel(19, 30), red);
    EXPECT_EQ(view->Picture.pixel(14, 30), qRgb(255, 255, 255));
    EXPECT_EQ(view->Picture.pixel(20, 30), qRgb(255, 255, 255));
    EXPECT_EQ(view->Picture.pixel(64, 30), red);
    EXPECT_EQ(view->Picture.pixel(40, 44), red);
    // The backup keeps the unmarked picture, so each later redraw starts clean.
    EXPECT_EQ(view->BackUp_Image.pixel(15, 30), qRgb(255, 255, 255));

    // The track bar starts again from the unmarked picture; a plain list outlines in black.
    QApplication::clipboard()->setText(QStringLiteral("MYC"));
    // This path reads the list from the clipboard; a list without values outlines in black instead
    // of red.
    view->Edit_PasteGeneListClick(0);
    EXPECT_EQ(view->Picture.pixel(15, 30), qRgb(0, 0, 0));
    // Positions 0, 9, 18 and 27 move one decade each, nine steps per decade; the last positions
    // pin how the scale ends, including the two that read zero.
    const std::pair<int, const char*> positions[] = {
        {0, "1.0E+00"},  {9, "1.0E-01"},  {18, "1.0E-02"}, {27, "1.0E-03"}, {88, "3.0E-10"},
        {89, "0.0E+00"}, {90, "2.0E-10"}, {91, "1.0E-10"}, {92, "0.0E+00"}};
    // Before any move the field shows the starting threshold with two decimals.
    EXPECT_EQ(view->Edit_pValue->text(), QStringLiteral("1.00E-02"));
    for (const auto& [position, text] : positions) {
        view->TrackBar_pValue->setValue(position);
        EXPECT_EQ(view->Edit_pValue->text(), QString::fromLatin1(text));
    }
    EXPECT_FLOAT_EQ(view->PThreshold, 0.0f);
    EXPECT_EQ(view->Picture.pixel(15, 30), qRgb(0, 0, 0)); // redrawn: the threshold marks all
    // The status panel stays empty because the mouse is over no area.
    EXPECT_TRUE(view->StatusPanel1->text().isEmpty());
    Close(view);
}

TEST(ImageView, MouseShowsAreasAtAnyZoomAndDoubleClickOpensTheirLink) {
    PathwayFiles files;
    QPointer<TImageView> view = Open();
    ASSERT_TRUE(view->LoadImage(2, files.png));
    // Level 2 scales by 1.2, so a window point maps back by dividing: (36, 36) / 1.2 = (30, 30).
    view->ApplyZoom(2); // 240 x 120
    EXPECT_EQ(view->ZoomedSize(), QSize(240, 120));
    QStringList opened;
    // The hook records the target instead of launching a browser.
    SetShellOpenHook([&](const QString& target) {
        opened << target;
        return true;
    });
    QTest::mouseMove(view->Image1, QPoint(36, 36)); // picture (30, 30)
    // HitArea counts from 1; 0 means no area is under the mouse.
    EXPECT_EQ(view->HitArea, 1);
    EXPECT_EQ(view->StatusPanel1->text(), QStringLiteral("TP53 MYC "));
    // This double-click opens area 1's link, the only entry expected in opened.
    view->Image1DblClick();
    // (180, 60) / 1.2 = (150, 50), the circle's centre; a compound shows only its name.
    QTest::mouseMove(view->Image1, QPoint(180, 60)); // picture (150, 50): the circle
    EXPECT_EQ(view->StatusPanel1->text(), QStringLiteral("D-Glucose"));
    view->PendingText = QStringLiteral("MYC");
    view->PasteGeneList(10);
    QTest::mouseMove(view->Image1, QPoint(36, 36));
    // Once genes are pasted, the status line puts the hits before the map's own gene names.
    EXPECT_EQ(view->StatusPanel1->text(), QStringLiteral("Hits: MYC ; KEGG: TP53 MYC "));
    QTest::mouseMove(view->Image1, QPoint(100, 100));
    EXPECT_EQ(view->HitArea, 0);
    EXPECT_TRUE(view->StatusPanel1->text().isEmpty());
    // With HitArea 0 the double-click opens nothing.
    view->Image1DblClick();
    SetShellOpenHook({});
    EXPECT_EQ(opened, QStringList{QStringLiteral("https://www.kegg.jp/entry/hsa:7157")});
    Close(view);
}

TEST(ImageView, ZoomStepsAndScrollRangeFollowTheZoomedSize) {
    QPointer<TImageView> view = Open();
    // A 1-bit picture with a single black row at y = 475.
    QImage mosaic(1050, 950, QImage::Format_Mono);
    mosaic.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    mosaic.fill(0);
    for (int x = 0; x < 1050; ++x) mosaic.setPixel(x, 475, 1);
    view->SetPicture(mosaic);
    view->setWindowTitle(QStringLiteral("Kelv - Scatter plot scan - matrix"));
    // Level -3 divides by 1.2: 1050 / 1.2 = 875 and 950 / 1.2 = 791.67, rounded to 792.
    view->ApplyZoom(-3);
    EXPECT_EQ(view->Picture.format(), QImage::Format_Mono);
    EXPECT_EQ(view->ZoomedSize(), QSize(875, 792));
    EXPECT_TRUE(view->Memo->toPlainText().endsWith(QStringLiteral("875x792; 1050x950")));
    const int viewWidth = view->Image1->width();
    // The scroll range is the zoomed width less the visible width.
    EXPECT_EQ(view->SB_Hor->maximum(), 875 - viewWidth);
    view->ToolButton3Click();
    EXPECT_EQ(view->ZoomLevel, -4);
    // The counts work out with level 0 skipped: four clicks go from -4 to 1, 99 more reach 100,
    // and the last wraps to 1.
    for (int i = 0; i < 104; ++i) view->ToolButton2Click();
    EXPECT_EQ(view->ZoomLevel, 1); // past 100 back to 1
    view->ApplyZoom(100);
    // Level 100 scales by 11: 1050 × 11 = 11550 and 950 × 11 = 10450.
    EXPECT_EQ(view->SB_Hor->maximum(), 11550 - viewWidth);
    EXPECT_EQ(view->SB_Vert->maximum(), 10450 - view->Image1->height());

    // The black row of the 1-bit picture reaches the screen where the zoom puts it.
    view->ApplyZoom(1);
    // Level 1 is unscaled, so scrolling down 400 puts row 475 at screen row 475 - 400 = 75.
    view->SB_Vert->setValue(400);
    const QImage shown = view->Image1->grab().toImage();
    EXPECT_EQ(QColor(shown.pixel(10, 75)), QColor(Qt::black));
    EXPECT_EQ(QColor(shown.pixel(10, 74)), QColor(Qt::white));

    // A handed-in picture is its own backup: the track bar redraws it, never blanks it.
    view->TrackBar_pValue->setValue(30);
    // The picture handed in through SetPicture serves as the backup, so the redraw keeps the black
    // row and the 1-bit format.
    EXPECT_EQ(view->Picture.pixel(5, 475), qRgb(0, 0, 0));
    EXPECT_EQ(view->Picture.format(), QImage::Format_Mono);
    Close(view);
}

TEST(ImageView, BrokenOrHugePicturesLeaveTheViewAsItWas) {
    PathwayFiles files;
    QPointer<TImageView> view = Open();
    ASSERT_TRUE(view->LoadImage(2, files.png));
    // The zoom is set before the failed loads so the test can see it left unchanged.
    view->ApplyZoom(5);
    QByteArray whole;
    {
        QFile f(files.png);
        f.open(QIODevice::ReadOnly);
        whole = f.readAll();
    }
    // A PNG header of 100,000 x 100,000 pixels (its checksum made right) and a cut file.
    QByteArray huge = whole.left(33);
    const char side[4] = {0, 1, char(0x86), char(0xA0)};
    huge.replace(16, 4, side, 4);
    huge.replace(20, 4, side, 4);
    // The chunk CRC covers type and data, 4 + 13 = 17 bytes from offset 12; it is written
    // big-endian into bytes 29..32.
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(huge.constData() + 12), 17);
    for (int i = 0; i < 4; ++i) huge[29 + i] = char(crc >> (24 - 8 * i));
    const QString hugeFile = files.dir.filePath(QStringLiteral("huge.png"));
    const QString cutFile = files.dir.filePath(QStringLiteral("cut.png"));
    const QString bmpFile = files.dir.filePath(QStringLiteral("fake.bmp"));
    {
        QFile f(hugeFile);
        f.open(QIODevice::WriteOnly);
        // The rest of the real file follows the header, so only the stated size is wrong.
        f.write(huge + whole.mid(33));
        QFile c(cutFile);
        c.open(QIODevice::WriteOnly);
        c.write(whole.left(whole.size() / 2));
        QFile b(bmpFile);
        b.open(QIODevice::WriteOnly);
        b.write("BM not really");
    }
    MessageCapture messages;
    // Three refused loads and the refused half of the drop make four messages; index 1 is the
    // direct load of the cut file.
    for (const QString& file : {hugeFile, cutFile}) EXPECT_FALSE(view->LoadImage(2, file));
    EXPECT_FALSE(view->LoadImage(1, bmpFile));
    // The good file of the drop loads, then the cut one is refused, so the view ends on the good
    // picture with its map.
    view->HandleDroppedImage({files.png, cutFile});
    ASSERT_EQ(messages.shown.size(), 4u);
    EXPECT_TRUE(messages.shown[1].text.contains(cutFile));
    EXPECT_EQ(messages.shown[1].icon, MsgIcon::Stop);
    EXPECT_EQ(view->FileName, files.png);
    EXPECT_EQ(view->AreaCount(), 2);
    EXPECT_EQ(view->ZoomLevel, 5);
    EXPECT_EQ(view->Picture.size(), QSize(200, 100));
    EXPECT_EQ(view->windowTitle(), QStringLiteral("Kelv - ") + files.png);

    // Saved as BMP, read back through the BMP decoder at level -2.
    const QString saved = files.dir.filePath(QStringLiteral("saved.bmp"));
    const auto previous = SetFileDialogHook([&](const FileDialogRequest& r) {
        // Picks the first filter of the ";;"-separated list and returns the same path for both the
        // save and the open.
        if (r.selectedFilter) *r.selectedFilter = r.filter.section(QStringLiteral(";;"), 0, 0);
        return saved;
    });
    view->File_SaveAsClick();
    view->File_OpenClick();
    // Restores the earlier hook so later tests see the dialog as before.
    SetFileDialogHook(previous);
    EXPECT_EQ(view->FileName, saved);
    EXPECT_EQ(view->ZoomLevel, -2);
    EXPECT_EQ(view->AreaCount(), 0);
    EXPECT_EQ(view->windowTitle(), QStringLiteral("Image viewer - ") + saved);
    Close(view);
}

TEST(ImageView, PValuePanelAndPasteItemsShowWithTheWindow) {
    QPointer<TImageView> view = Open();
    // Visibility checks need the tool bar laid out, which happens only once events run.
    QCoreApplication::processEvents(); // the tool bar lays out
    EXPECT_TRUE(view->Panel_pValue->isVisible());
    // A non-empty visible region shows the track bar got room in the tool bar, not just the
    // visible flag.
    EXPECT_FALSE(view->TrackBar_pValue->visibleRegion().isEmpty()); // laid out in the tool bar
    EXPECT_TRUE(view->Edit_PasteRegulationList->isVisible());
    QPointer<TImageView> plain = new TImageView;
    // Set before show, so the panel and the paste items never appear.
    plain->ShowPValuePanel = 0;
    plain->show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(plain->Panel_pValue->isVisible());
    EXPECT_FALSE(plain->Edit_PasteGeneList->isVisible());
    Close(plain);
    Close(view);
}

TEST(ImageView, TruncatedBmpIsRefusedWithTheStopBox) {
    PathwayFiles files;
    QPointer<TImageView> view = Open();
    ASSERT_TRUE(view->LoadImage(2, files.png));
    QImage picture(100, 80, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString whole = files.dir.filePath(QStringLiteral("whole.bmp"));
    picture.save(whole, "BMP");
    QFile full(whole);
    full.open(QIODevice::ReadOnly);
    const QString cut =
        WriteFile(QDir(files.dir.path()), QStringLiteral("cut.bmp"), full.readAll().chopped(100));
    MessageCapture messages;
    DropFiles(*view, {cut});
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].icon, MsgIcon::Stop);
    EXPECT_TRUE(messages.shown[0].text.contains(cut));
    // The refused drop leaves the earlier picture, its name and its map.
    EXPECT_EQ(view->FileName, files.png);
    EXPECT_EQ(view->AreaCount(), 2);
    DropFiles(*view, {whole});
    // The whole file loads with no further message.
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(view->FileName, whole);
    EXPECT_EQ(view->Picture.pixel(50, 0), qRgb(255, 0, 0));
    Close(view);
}

// Save as writes into every name of a picture file with two, refuses a pipe, which stays one, and
// under a file-size limit smaller than the picture says so, leaving the file and its folder as
// they were.
TEST(ImageView, SaveAsKeepsWhatItReplaces) {
    PathwayFiles files;
    QPointer<TImageView> view = Open();
    ASSERT_TRUE(view->LoadImage(2, files.png));
    const QDir dir(files.dir.path());
    const QString linked = WriteFile(dir, QStringLiteral("linked.bmp"), "old");
    const QString second = dir.filePath(QStringLiteral("second.bmp"));
    // A hard link: two names for one file, so a save through linked must show up under second.
    ASSERT_EQ(::link(QFile::encodeName(linked).constData(), QFile::encodeName(second).constData()),
              0);
    const QString pipe = dir.filePath(QStringLiteral("pipe.bmp"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0666), 0);
    const QString small = WriteFile(dir, QStringLiteral("small.bmp"), "old");
    const auto entries = [&] {
        return dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    };
    MessageCapture messages;
    {
        // Answers the two save dialogs in order: the linked name first, then the pipe.
        FileDialogAnswerer dialog({linked, pipe});
        view->File_SaveAsClick();
        view->File_SaveAsClick();
    }
    EXPECT_EQ(QImage(second, "BMP").size(), QSize(200, 100));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              QStringLiteral("Could not write %1:\nCannot write file: %1 (not a regular file)")
                  .arg(pipe));
    // The pipe is still a FIFO, not replaced by a regular file.
    EXPECT_TRUE(std::filesystem::is_fifo(QFile::encodeName(pipe).toStdString()));

    const QStringList before = entries();
    {
        rlimit previous{};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
        rlimit limit = previous;
        limit.rlim_cur = 1000;
        // Ignoring SIGXFSZ makes writing past the limit fail with "File too large" instead of
        // ending the process.
        const auto handler = std::signal(SIGXFSZ, SIG_IGN);
        FileDialogAnswerer dialog({small});
        ::setrlimit(RLIMIT_FSIZE, &limit);
        view->File_SaveAsClick();
        ::setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, handler);
    }
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(
        messages.shown[1].text,
        QStringLiteral("Could not write %1:\nCannot write file: %1 (File too large)").arg(small));
    QFile kept(small);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("old"));
    // An unchanged listing shows the failed save left no extra file behind.
    EXPECT_EQ(entries(), before);
    // The file name still follows the last save that succeeded.
    EXPECT_EQ(view->FileName, linked);
    Close(view);
}

TEST(ImageView, OnlyThePicturesExtensionNamesItsMap) {
    // The folder name holds ".png" too, so a lookup that replaced the first ".png" in the path
    // would look in the wrong place.
    PathwayFiles files(QStringLiteral("x.png.d"));
    QPointer<TImageView> view = Open();
    DropFiles(*view, {files.png});
    EXPECT_EQ(view->FileName, files.png);
    EXPECT_EQ(view->AreaCount(), 2);

    // A picture named without ".png" has no map, even one whose own bytes hold an area line.
    QFile png(files.png);
    ASSERT_TRUE(png.open(QIODevice::ReadOnly));
    // The bare file is a valid PNG with an area line appended, so only the name can decide that
    // there is no map.
    const QString bare = WriteFile(QDir(files.folder), QStringLiteral("pathway"),
                                   png.readAll() + "\n<area shape=rect\tcoords=0,0,9,9\n");
    {
        FileDialogAnswerer dialog(
            {FileDialogAnswer(bare, QStringLiteral("PortableNetworkGraphics (*.png)"))});
        view->File_OpenClick();
    }
    EXPECT_EQ(view->FileName, bare);
    EXPECT_EQ(view->AreaCount(), 0);
    Close(view);
}

} // namespace
