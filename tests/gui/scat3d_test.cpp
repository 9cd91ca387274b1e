// The 3D plot window: commands, auto-rotation, mouse, tool bar, rendering, siblings, lifetime.
#include "../../bench/fcs_file_writer.h"
#include "installviewers.h"
#include "plotviewers.h"
#include "random.h"
#include "registry.h"
#include "scat3dtest.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QPrinter>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <bit>
#include <cmath>
#include <cstdio>
#include <jpeglib.h>
#include <memory>

namespace {

using Scat3DWindow = Scat3DWindowTest;

// Each command is judged by the field it changes: 105 scales its argument by the zoom (40 × 2
// gives PanX 80), 106 at zoom 1 gives PanY 40, and 109 divides by 100 (150 gives Tilde 1.5).
TEST_F(Scat3DWindow, CommandsThroughTheBusHoldTheirArgumentsInRange) {
    TScatPlot_3D p;
    Fill(p.Series, 8);
    const auto send = [&p](int code, intptr_t arg) { ToolBus::Send(p.Handle(), code, arg); };
    p.View.Zoom = 2;
    send(105, 40);
    EXPECT_EQ(p.View.PanX, 80);
    p.View.Zoom = 1;
    send(106, 40);
    EXPECT_EQ(p.View.PanY, 40);
    send(109, 150);
    EXPECT_FLOAT_EQ(p.View.Tilde, 1.5f);
    send(100, 758); // a fast drag's sum: reduced, not read past the tables
    send(101, -5);
    send(102, 360); // kept: 360 has its own table entry
    // The expectations trace the wrap: 758 − 2 × 360 = 38 and −5 + 360 = 355, while 360 is left as
    // it is.
    EXPECT_EQ(p.View.AngleX, 38);
    EXPECT_EQ(p.View.AngleY, 355);
    EXPECT_EQ(p.View.AngleZ, 360);
    // Slot 3 takes series 8, while the out-of-range numbers 101 and −1 leave slots 1 and 2 holding
    // 1 and 2.
    send(13, 8);
    send(11, 101);
    send(12, -1);
    send(1, 101);
    EXPECT_EQ(p.Series.DimSeries[3], 8);
    EXPECT_EQ(p.Series.DimSeries[1], 1);
    EXPECT_EQ(p.Series.DimSeries[2], 2);
    send(202, 501); // the cube of a larger percentage overflows
    send(209, 300);
    // After 501, series 8 reads 100 percent; 300 is stored unchanged for series 6.
    EXPECT_EQ(p.Series.SeriesView[8].ZoomPercent, 100);
    EXPECT_EQ(p.Series.SeriesView[6].ZoomPercent, 300);
    // 101 leaves the lower percentage of series 8 at 0, and 50 sets its upper one, which moves
    // that series' upper threshold in PlotSeries.
    send(302, 101);
    send(402, 50);
    EXPECT_EQ(p.Series.SeriesView[8].LowerPercent, 0);
    EXPECT_EQ(p.Series.SeriesView[8].UpperPercent, 50);
    EXPECT_EQ(PlotSeries[8].UpperThreshold, 2); // halfway along 1..3
    // 1003 turns the log scale of series 8 on, and 503 with 0 hides data set 3.
    send(1003, 1);
    send(503, 0);
    EXPECT_TRUE(p.Series.SeriesView[8].LogScale);
    EXPECT_FALSE(p.Series.DataSetVisible[3]);
}

TEST_F(Scat3DWindow, AutoRotationSkipsZeroRocksAndStopsItsTimer) {
    TScatPlot_3D p;
    const auto send = [&p](int code, intptr_t arg) { ToolBus::Send(p.Handle(), code, arg); };
    p.View.AngleX = 359;
    p.View.AngleY = 0;
    p.AutoRotation[1].Backwards = -1;
    p.AutoRotation[0].Running = 1;
    // One step takes AngleX from 359 to 1 and AngleY from 0 to 359, each wrapping past 360 or 0,
    // and leaves the timer running.
    send(122, 1); // one step
    EXPECT_EQ(p.View.AngleX, 1);
    EXPECT_EQ(p.View.AngleY, 359);
    EXPECT_TRUE(p.TimerRunning());
    send(130, 0); // an interval below 1 stops the timer
    EXPECT_FALSE(p.TimerRunning());
    send(130, 50);
    EXPECT_TRUE(p.TimerRunning());
    p.AutoRotation[0].Running = 0;
    send(122, 0); // nothing moves: the timer stops
    EXPECT_FALSE(p.TimerRunning());

    // A second plot, set up with 131 and 121, is stepped by calling its timer handler directly:
    // the recorded AngleX climbs from 1 to 4, one degree per tick, and turns at each end,
    // repeating every six ticks.
    TScatPlot_3D rock;
    ToolBus::Send(rock.Handle(), 131, 3);
    ToolBus::Send(rock.Handle(), 121, 1);
    std::vector<int> angles{rock.View.AngleX};
    for (int i = 0; i < 12; ++i) {
        rock.Timer1Timer();
        angles.push_back(rock.View.AngleX);
    }
    EXPECT_EQ(angles, (std::vector<int>{1, 2, 3, 4, 3, 2, 1, 2, 3, 4, 3, 2, 1}));
}

// The control window starts rotation on axis 1 at speed 1. Closing the plot must clear that axis'
// Running flag and stop the timer, and the PlotStandIn, cleared after the close, must receive
// nothing during 20 ms of event processing.
TEST_F(Scat3DWindow, ClosingAPlotStopsItsRotation) {
    PlotStandIn other;
    TScatPlot_3D p;
    Fill(p.Series, 3);
    p.show();
    p.ControlesClick();
    ControlWindow()->SE_AutoRotSpeed->setValue(1);
    ControlWindow()->SB_AutoRot[1]->click();
    ASSERT_TRUE(p.TimerRunning());
    p.close();
    EXPECT_EQ(p.AutoRotation[1].Running, 0);
    EXPECT_FALSE(p.TimerRunning());
    other.got.clear();
    QTest::qWait(20);
    EXPECT_TRUE(other.got.empty()); // the open plots are no longer redrawn
}

TEST_F(Scat3DWindow, MouseRotatesByTheDragAndDrawsPolygonsOfThreeOrMoreVertices) {
    TScatPlot_3D p;
    p.resize(600, 500);
    p.show();
    QWidget* s = p.Scene;
    // Left drags turn the view by the pixel distance: a move of (10, 5) adds 10 to AngleZ and 5 to
    // AngleX.
    QTest::mousePress(s, Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(s, QPoint(100, 100)); // the first move only records the position
    QTest::mouseMove(s, QPoint(110, 105));
    EXPECT_EQ(p.View.AngleX, 5);
    EXPECT_EQ(p.View.AngleZ, 10);
    p.View.AngleX = 358;
    QTest::mouseMove(s, QPoint(110, 110));
    // 358 + 5 = 363 wraps to 3.
    EXPECT_EQ(p.View.AngleX, 3);
    // An 800-pixel move gives 810, which two full turns reduce to 90.
    QTest::mouseMove(s, QPoint(910, 110));
    EXPECT_EQ(p.View.AngleZ, 90); // 10 + 800
    QTest::mouseRelease(s, Qt::LeftButton, {}, QPoint(910, 110));
    // The release sets LastMouseX to −1, ending the drag.
    EXPECT_EQ(p.LastMouseX, -1);

    // A right click without moves makes no polygon: the slot stays 0 and polygon 1 stays empty.
    QTest::mouseClick(s, Qt::RightButton, {}, QPoint(50, 50));
    EXPECT_EQ(p.RoiSlot, 0);
    EXPECT_TRUE(p.RoiPolygons[1].empty());

    // A right drag of four moves and a release yields polygon 1 in slot 1. The expected list
    // starts at the first move rather than the press, takes the release point near its end, and
    // closes by repeating its first vertex.
    QTest::mousePress(s, Qt::RightButton, {}, QPoint(10, 10));
    for (const QPoint at : {QPoint(60, 10), QPoint(61, 11), QPoint(60, 60), QPoint(10, 60)})
        QTest::mouseMove(s, at);
    QTest::mouseRelease(s, Qt::RightButton, {}, QPoint(10, 62));
    EXPECT_EQ(p.RoiSlot, 1);
    EXPECT_EQ(p.RoiPolygons[1],
              (std::vector<QPoint>{{60, 10}, {60, 10}, {60, 60}, {10, 62}, {60, 10}}));
    // The ROI image is white inside the polygon and black outside: (50, 45) lies within the square
    // and (5, 5) outside it.
    EXPECT_EQ(QColor(p.ROI_Image.pixel(50, 45)), QColor(Qt::white));
    EXPECT_EQ(QColor(p.ROI_Image.pixel(5, 5)), QColor(Qt::black));
}

TEST_F(Scat3DWindow, ToolBarStepsAndClampsZoomTildeAndAngles) {
    TScatPlot_3D p;
    // TB_TildeZDownClick from 1.95 ends at 2.0 and TB_TildeZUpClick from 0.15 ends at 0.0, so
    // Tilde stays within 0..2.
    p.View.Tilde = 1.95f;
    p.TB_TildeZDownClick();
    EXPECT_EQ(p.View.Tilde, 2.0f);
    p.View.Tilde = 0.15f;
    p.TB_TildeZUpClick();
    EXPECT_EQ(p.View.Tilde, 0.0f);
    // Zoom moves in steps of 0.1 with a floor of 0.1: zooming out from 0.15 gives 0.1, and two
    // steps in then give 0.3.
    p.View.Zoom = 0.15f;
    p.TB_ZoomOutClick();
    EXPECT_FLOAT_EQ(p.View.Zoom, 0.1f);
    p.TB_ZoomInClick();
    p.TB_ZoomInClick();
    EXPECT_FLOAT_EQ(p.View.Zoom, 0.3f);
    p.TB_RotClick(1, -5);
    EXPECT_EQ(p.View.AngleY, 359);
    // F7 acts as one more zoom-in step, from 0.3 to 0.4.
    QTest::keyClick(&p, Qt::Key_F7);
    EXPECT_FLOAT_EQ(p.View.Zoom, 0.4f);
    // Each gate menu item sets its own bit, gate n as bit n − 1 (gates 3 and 5 give 0b10100), and
    // becomes SelectedGate; item 0 clears every bit.
    p.POM_Gate_[3]->trigger();
    p.POM_Gate_[5]->trigger();
    EXPECT_EQ(p.View.GateBits, 0b10100u);
    EXPECT_EQ(p.SelectedGate, 5);
    p.POM_Gate_[0]->trigger(); // "None"
    EXPECT_EQ(p.View.GateBits, 0u);
    EXPECT_EQ(p.SelectedGate, 0);
}

TEST_F(Scat3DWindow, SettingsUnderTheCallersKeyAreReadOnShowAndWrittenOnClose) {
    // Settings are read from RegistryKey on show and written there on close; the key is first
    // written with a Left far off the screen, and it is deleted at the end.
    const QString path = QStringLiteral("Software\\Scat3DTest");
    {
        RegKey key;
        ASSERT_TRUE(key.OpenKey(path, true));
        key.WriteInteger(QStringLiteral("Left"), 100000); // beyond the screen
        key.WriteInteger(QStringLiteral("Top"), 40);
        key.WriteInteger(QStringLiteral("Background color"), int(RGBColor(0, 255, 0)));
        key.WriteInteger(QStringLiteral("Color scheme"), 2);
    }
    TScatPlot_3D p;
    p.RegistryKey = path;
    p.View.AxesColour = RGBColor(1, 2, 3);
    p.show();
    // The off-screen Left is replaced by 10, while the Top of 40 is taken as stored.
    EXPECT_EQ(p.geometry().left(), 10);
    EXPECT_EQ(p.geometry().top(), 40);
    EXPECT_EQ(p.View.Background, RGBColor(0, 255, 0));
    EXPECT_EQ(p.View.AxesColour, 0u); // black unless stored
    // The stored Color scheme 2 is applied, and its palette starts with white.
    EXPECT_EQ(p.View.Palette[0], qRgb(255, 255, 255));
    p.View.AxesColour = RGBColor(0, 0, 255);
    p.close();
    // On close, the new axes colour, the scheme and the corrected Left of 10 are written back.
    RegKey key;
    ASSERT_TRUE(key.OpenKey(path, false));
    EXPECT_EQ(key.ReadInteger(QStringLiteral("Axes color"), -1), int(RGBColor(0, 0, 255)));
    EXPECT_EQ(key.ReadInteger(QStringLiteral("Color scheme"), -1), 2);
    EXPECT_EQ(key.ReadInteger(QStringLiteral("Left"), -1), 10);
    Registry::DeleteKey(path);
}

TEST_F(Scat3DWindow, SeriesLoadFromPastedTextAndFilesWithinTheirLineLimits) {
    TScatPlot_3D p;
    QApplication::clipboard()->setText(QStringLiteral("1\r\n\r\n3"));
    p.PasteSeries(1);
    // The pasted text has three lines, so PointCount is 3; Values keeps an unused entry at index 0
    // ahead of the three values read.
    EXPECT_EQ(PlotSeries[1].Values, (std::vector<float>{0, 1, 0, 3})); // an empty line reads 0
    EXPECT_EQ(PlotSeries[1].Name, "Pasted X");
    EXPECT_EQ(p.Series.PointCount, 3);

    QTemporaryDir dir;
    // Stores the bytes in a temporary file and returns its path.
    const auto write = [&dir](const char* name, const QByteArray& bytes) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    };
    // The file holds 25 lines, yet only 10 points are read: the first line's six fields go to
    // series 1 to 6, and a line with one field leaves series 2 at 0.
    p.LoadSixSeries(write("six.txt", QByteArray("1\t2\t3\t4\t5\t6\n") +
                                         QByteArray("7\n").repeated(24))); // 60 bytes
    EXPECT_EQ(p.Series.PointCount, 10);
    EXPECT_EQ(PlotSeries[6].Count, 10);
    EXPECT_EQ(PlotSeries[6].Name, "Pasted 6");
    EXPECT_EQ(PlotSeries[6].Values[1], 6);
    EXPECT_EQ(PlotSeries[2].Values[2], 0);

    // A missing file shows one message with the error number and changes neither the point count
    // nor series 6.
    MessageCapture box;
    p.LoadSixSeries(dir.filePath(QStringLiteral("missing.txt")));
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].text, QStringLiteral("Could not open ") +
                                     dir.filePath(QStringLiteral("missing.txt")) +
                                     QStringLiteral("\nI/O-error=2"));
    EXPECT_EQ(p.Series.PointCount, 10); // nothing changed
    EXPECT_EQ(PlotSeries[6].Count, 10);
    // UTF-16 ("Unicode text") exports, with a byte-order mark and without one in either byte
    // order, are refused as the other text readers refuse them.
    const QByteArray little("1\0\t\0"
                            "2\0\n\0",
                            8);
    // The big-endian copy is made by putting a zero byte ahead of the little-endian bytes and
    // dropping the last byte.
    const QStringList unicode{write("marked.txt", QByteArray("\xFF\xFE") + little),
                              write("little.txt", little),
                              write("big.txt", QByteArray(1, '\0') + little.chopped(1))};
    // Each file is given to the open dialog in turn, and each must add exactly one refusal message
    // while keeping the 10 points.
    for (qsizetype i = 0; i < unicode.size(); ++i) {
        {
            FileDialogAnswerer files({unicode[i]});
            p.Load6SeriesClick();
        }
        ASSERT_EQ(box.shown.size(), 2u + static_cast<size_t>(i));
        EXPECT_EQ(box.shown.back().text, Utf16RefusalOf(unicode[i]));
        EXPECT_EQ(p.Series.PointCount, 10);
    }

    // The FCS import reads 4 events and names the series after the file's channels; Values holds
    // one entry more than the count.
    FileDialogAnswerer dialog(
        {write("cells.fcs", QByteArray::fromStdString(fcsfile::FixedLayoutFile(4)))});
    p.ImportFCSClick();
    EXPECT_EQ(dialog.requests[0].caption, QStringLiteral("Select FCS 2.0 formatted data file"));
    EXPECT_EQ(p.Series.PointCount, 4);
    EXPECT_EQ(PlotSeries[1].Name, "FSC-H");
    EXPECT_EQ(PlotSeries[5].Name, "FL3-H");
    EXPECT_EQ(PlotSeries[5].Values.size(), 5u);
    EXPECT_EQ(PlotSeries[6].Name, "Pasted 6"); // record 6 stays

    // The generator is reset before and after the random data, so the first value can be
    // recomputed from the same first draw.
    ResetRandom();
    p.PositiveRandomDataClick();
    EXPECT_EQ(PlotSeries[10].Name, "Data10");
    EXPECT_EQ(PlotSeries[10].Count, 10000);
    EXPECT_EQ(p.Series.PointCount, 10000);
    ResetRandom();
    EXPECT_EQ(PlotSeries[1].Values[1], float(65535 * std::sin(RandomUnit() * 1.557)));
}

// Showing and painting renders the scene once, at the size of the Scene widget, and puts the point
// count in the caption.
TEST_F(Scat3DWindow, RendersWhenShownWithTheCountInItsCaption) {
    TScatPlot_3D p;
    Fill(p.Series, 6);
    p.resize(400, 300);
    p.show();
    p.FormPaint();
    EXPECT_EQ(p.windowTitle(), QStringLiteral("Parnwick - 3D Scatter plot : 3 DP"));
    EXPECT_EQ(p.SceneImage.size(), p.Scene->size());
    // RenderCount counts renders, so an unchanged second paint must leave it as it was.
    const int renders = p.RenderCount;
    p.FormPaint(); // nothing changed: the cached scene serves
    EXPECT_EQ(p.RenderCount, renders);
    // While the plot is hidden, a changed point count and Repaint neither render nor update the
    // caption, which still reports 3 points.
    p.hide();
    p.Series.PointCount = 2;
    p.Repaint();
    p.FormPaint();
    EXPECT_EQ(p.RenderCount, renders);
    EXPECT_EQ(p.windowTitle(), QStringLiteral("Parnwick - 3D Scatter plot : 3 DP"));
}

TEST_F(Scat3DWindow, ARotationRepaintsTheOtherPlotsOnceWithoutEchoes) {
    PlotStandIn other;
    TScatPlot_3D a;
    Fill(a.Series, 6);
    a.View.AngleY = 33;
    a.show();
    // NewWindowClick copies the view and series into a new plot placed 50 pixels right of and
    // below the first; the returned window is owned here.
    const std::unique_ptr<TScatPlot_3D> made(a.NewWindowClick());
    TScatPlot_3D& b = *made;
    EXPECT_EQ(b.View.AngleY, 33);
    EXPECT_EQ(b.Series.PointCount, 3);
    EXPECT_EQ(b.pos(), a.pos() + QPoint(50, 50));
    // Settle drains pending work so that only the rotation's messages are counted.
    Settle();
    other.got.clear();
    const int renders = b.RenderCount;
    // One rotation of a sends the PlotStandIn exactly one message, code 0 with argument 1, and
    // renders b once, with no echo coming back from b.
    ToolBus::Send(a.Handle(), 100, 20);
    Settle();
    EXPECT_EQ(other.got, (std::vector<std::pair<int, intptr_t>>{{0, 1}}));
    EXPECT_EQ(b.RenderCount, renders + 1);
}

TEST_F(Scat3DWindow, PicturesGoToJpegFilesAndThePrinter) {
    TScatPlot_3D p;
    Fill(p.Series, 6);
    p.resize(300, 250);
    p.show();
    QTemporaryDir dir;
    const QString jpeg = dir.filePath(QStringLiteral("3D_ScatPlot.jpg"));
    // SaveJpeg writes the scene as a JPEG; libjpeg reads back only the header, to check size,
    // component count and mode.
    p.SaveJpeg(jpeg);
    QFile f(jpeg);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.contains(QByteArray("\xFF\xC0", 2))); // baseline frame
    jpeg_decompress_struct info{};
    jpeg_error_mgr err{};
    info.err = jpeg_std_error(&err);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()),
                 static_cast<unsigned long>(bytes.size()));
    ASSERT_EQ(jpeg_read_header(&info, TRUE), JPEG_HEADER_OK);
    EXPECT_EQ(int(info.image_width), p.Scene->width());
    EXPECT_EQ(int(info.image_height), p.Scene->height());
    EXPECT_EQ(info.num_components, 3);
    EXPECT_FALSE(info.progressive_mode);
    jpeg_destroy_decompress(&info);

    // Copying puts an image of the scene's size on the clipboard.
    p.Edit_CopyImageClick();
    EXPECT_EQ(QApplication::clipboard()->image().size(), p.Scene->size());

    // A path in a missing folder shows a single "Could not save" message.
    MessageCapture box;
    p.SaveJpeg(dir.filePath(QStringLiteral("no/such/folder/x.jpg")));
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_TRUE(box.shown[0].text.startsWith(QStringLiteral("Could not save ")));

    const QString pdf = dir.filePath(QStringLiteral("plot.pdf"));
    // The print dialog hook answers for the user and sends the output to a PDF; the previous hook
    // is restored before the file is checked, so a failing check cannot leave the hook installed.
    const PrinterDialogHook previous = SetPrintDialogHook([&pdf](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    p.PrintClick();
    SetPrintDialogHook(previous);
    QFile printed(pdf);
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    EXPECT_TRUE(printed.read(4) == "%PDF");
}

TEST_F(Scat3DWindow, TheLastCloseReleasesTheValuesAndLaterCommandsFindNone) {
    // PlotWindowCount rises once per shown plot and falls once per plot, however often it is
    // closed; when this plot was the only one, the shared series are emptied back to their default
    // names.
    const int before = PlotWindowCount;
    auto p = std::make_unique<TScatPlot_3D>();
    Fill(p->Series, 6, 1000);
    p->show();
    p->ControlesClick();
    TSC3D_Controls* c = ControlWindow();
    ASSERT_TRUE(c);
    EXPECT_EQ(PlotWindowCount, before + 1);
    p->close();
    p->close(); // counted once
    EXPECT_EQ(PlotWindowCount, before);
    if (before == 0) {
        EXPECT_EQ(PlotSeries[1].Count, 0);
        EXPECT_TRUE(PlotSeries[1].Values.empty());
        EXPECT_EQ(PlotSeries[1].Name, "s1");
    }
    // Commands still sent to the closed plot's handle from its control window must find no values:
    // the gate command over the emptied table leaves MaskCount at 1000.
    ToolBus::Send(c->PlotHandle, 1, 1);
    c->Button_SetGateClick(); // code 600 over the emptied table
    EXPECT_EQ(PlotGates.MaskCount, 1000);
    // Destroying the closed plot changes the count no further.
    p.reset();
    EXPECT_EQ(PlotWindowCount, before);
}

TEST_F(Scat3DWindow, TheGroupSelectorsRequestOpensOnePlotWithItsSeries) {
    // RequestPlot3D is routed through the installed viewers and opens one new top-level plot,
    // holding the three series in slots 1 to 3.
    InstallPlotViewers();
    Plot3DRequest request;
    for (const char* name : {"cond A", "cond B", "cond C"})
        request.Series.push_back({QString::fromLatin1(name), {1, 2, 3, 4}});
    const QWidgetList before = QApplication::topLevelWidgets();
    RequestPlot3D(nullptr, request);
    std::vector<TScatPlot_3D*> opened;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* plot = qobject_cast<TScatPlot_3D*>(w); plot && !before.contains(w))
            opened.push_back(plot);
    ASSERT_EQ(opened.size(), 1u);
    // The unique_ptr takes ownership of the opened plot, so it is deleted at the end.
    std::unique_ptr<TScatPlot_3D> plot(opened[0]);
    EXPECT_TRUE(plot->isVisible());
    EXPECT_EQ(PlotSeries[1].Name, "cond A");
    EXPECT_EQ(PlotSeries[3].Name, "cond C");
    // Slot 4 is left empty, slot 3 is shown as the third dimension, and each series gives 4
    // points.
    EXPECT_EQ(PlotSeries[4].Count, 0);
    EXPECT_EQ(plot->Series.DimSeries[3], 3);
    EXPECT_EQ(plot->Series.PointCount, 4);
    // Clearing the handlers keeps later tests from finding the installed viewers.
    PlotViewers() = PlotViewerHandlers{};
}

} // namespace
