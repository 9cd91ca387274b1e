// Stored window places from another screen or a hand edit: every window opens on the screen.
#include "cloudplot.h"
#include "groupselector.h"
#include "guitest.h"
#include "mainglobals.h"
#include "mainwindow.h"
#include "profileeditor.h"
#include "registry.h"
#include "scat3d.h"
#include "scatterview.h"
#include "tableeditor.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <climits>
#include <gtest/gtest.h>

namespace {

// Main settings root: the main window keeps its place here under the "Window " prefix, and the
// detail viewer and CGH tool keep theirs in subkeys below it.
const QString kBase = QStringLiteral("software\\JX-Quorbel\\");
// Root handed to the viewers through RegistryKey; each viewer's place sits under its own subkey
// name below it.
const QString kViewers = QStringLiteral("software\\PlaceTest");

struct Place {
    int left, top, width, height;
};

// Writes the four values as integers named prefix plus Left, Top, Width and Height, e.g. "Window
// Left". A failed open stops only this helper, because ASSERT_TRUE returns from the void function,
// and the test carries on.
void StorePlace(const QString& path, const QString& prefix, const Place& p) {
    RegKey key;
    ASSERT_TRUE(key.OpenKey(path, true));
    key.WriteInteger(prefix + QStringLiteral("Left"), p.left);
    key.WriteInteger(prefix + QStringLiteral("Top"), p.top);
    key.WriteInteger(prefix + QStringLiteral("Width"), p.width);
    key.WriteInteger(prefix + QStringLiteral("Height"), p.height);
}

// Wholly inside the screen, its frame included (one larger than the screen from the screen's
// top-left corner), and no larger unless its controls need more room than the screen has.
void ExpectOnScreen(const QWidget& w, const char* name) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize least = w.minimumSizeHint().expandedTo(w.minimumSize());
    const QRect frame = w.frameGeometry();
    EXPECT_TRUE(area.contains(frame.topLeft())) << name << " at " << w.x() << "," << w.y();
    // Example: in an area 1920 wide, a frame 1930 wide must start at the area's left edge, while a
    // frame 1900 wide must end at or before its right edge.
    if (frame.width() <= area.width())
        EXPECT_LE(frame.right(), area.right()) << name << " at " << w.x() << " of " << w.width();
    else
        EXPECT_EQ(frame.left(), area.left()) << name;
    if (frame.height() <= area.height())
        EXPECT_LE(frame.bottom(), area.bottom()) << name << " at " << w.y() << " of " << w.height();
    else
        EXPECT_EQ(frame.top(), area.top()) << name;
    EXPECT_LE(w.width(), std::max(area.width(), least.width())) << name;
    EXPECT_LE(w.height(), std::max(area.height(), least.height())) << name;
}

TEST(WindowPlace, StoredPlacesOffTheScreenOpenEveryWindowOnIt) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // Each place is tried in turn on every window below; the int limits check that restoring copes
    // with the most extreme stored values.
    for (const Place& p :
         {Place{-100000, -100000, 100000, 100000}, Place{INT_MIN, INT_MIN, INT_MAX, INT_MAX},
          // From a larger screen or a smaller scale factor: 5 x 4 pixels of it on this screen.
          Place{area.right() - 4, area.bottom() - 3, 620, 460}}) {
        // Clearing the main tree first keeps the previous round's entries out of this one; the
        // other roots are simply overwritten.
        Registry::DeleteKey(kBase);
        StorePlace(kBase, QStringLiteral("Window "), p);
        StorePlace(kBase + QStringLiteral("DetailViewer1"), QStringLiteral("Window "), p);
        StorePlace(kBase + QStringLiteral("CGH-Tool\\Parameter\\System"), {}, p);
        StorePlace(kViewers + QStringLiteral("\\Table editor\\System"), {}, p);
        StorePlace(kViewers + QStringLiteral("\\Profile editor\\System"), {}, p);
        StorePlace(kViewers + QStringLiteral("\\2-D_Scatterplot"), {}, p);
        StorePlace(kViewers + QStringLiteral("\\3-D"), {}, p);
        // Stored at the store's root with no prefix, under the same names the dot chart's
        // ReadSettings reads.
        StorePlace(QStringLiteral("JX_DotChart"), {}, p);

        // Every window lives only for this round and is destroyed before the next place is stored.
        TfQuorbelView w;
        w.show();
        ExpectOnScreen(w, "main window");
        w.TB_DetailViewClick();
        ExpectOnScreen(*DetailViewer, "detail viewer");
        w.POM_CGH_Tool->trigger();
        ExpectOnScreen(*w.CGHTool, "CGH view tool");
        TfTableEditor table;
        table.RegistryKey = kViewers;
        table.show();
        ExpectOnScreen(table, "table editor");
        TfPatternTemplate profile;
        profile.RegistryKey = kViewers;
        profile.SetChannelCount(1);
        profile.show();
        ExpectOnScreen(profile, "profile editor");
        TfScatterView scatter;
        scatter.RegistryKey = kViewers;
        scatter.show();
        ExpectOnScreen(scatter, "scatter view");
        TScatPlot_3D plot;
        plot.RegistryKey = kViewers + QStringLiteral("\\3-D");
        plot.show();
        ExpectOnScreen(plot, "3-D plot");
        TCloudPlot chart;
        chart.show();
        ExpectOnScreen(chart, "dot chart");
    }
    // Removes all three roots so that later tests start without these places.
    Registry::DeleteKey(kBase);
    Registry::DeleteKey(kViewers);
    Registry::DeleteKey(QStringLiteral("JX_DotChart"));
}

} // namespace
