/*
 * Builds the scatter viewer window: a tab bar switching between a plot page and a session log, a
 * toolbar, and menus whose actions call the command handlers. The plot page paints a cached
 * picture that Repaint marks stale. Picture rebuilds it at the page's size through RenderPage,
 * which reads the menu settings, computes the axes from the window's own series, draws the plot
 * into the plot box's rectangle and adds the ticks around it. The plot box lies over the page and
 * forwards mouse events, and PaintRubberBand draws the drag outline on top. FormCreate resets
 * state in the constructor, FormShow loads saved settings on the first show, and FormClose saves
 * them and empties every series.
 */
#include "scatterview.h"

#include "memolog.h"
#include "menutoggle.h"
#include "registry.h"
#include "windowplace.h"
#include "windowregistry.h"

#include <QAction>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QLayout>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>
#include <algorithm>

namespace {

constexpr int kPlotLeft = 40, kPlotTop = 2; // room for the y ticks and the rotated title
// The right and bottom margins apply to plot kinds other than 1; kind 1 sizes a square instead.
constexpr int kPlotRight = 10, kPlotBottom = 45;
constexpr TColor kFormColour = 0xF0F0F0;

// Lays out a window that was never shown, so its boxes have their sizes before the first paint.
void LayOutHidden(QWidget* w) {
    // activate computes the layout, and setGeometry to the widget's own rect places the children
    // at once, with no show event needed.
    if (QLayout* l = w->layout()) {
        l->activate();
        l->setGeometry(w->rect());
    }
    // Recurses into direct child widgets but not into separate windows, so nested layouts get
    // their sizes too.
    for (QWidget* child : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->isWindow()) LayOutHidden(child);
}

} // namespace

// The plot page: paints the cached picture and, while a drag lasts, the inverted rubber band.
class ScatterPageBox : public QWidget {
  public:
    explicit ScatterPageBox(TfScatterView* view) : view_(view) {}

  protected:
    // The picture is rebuilt only when stale or resized, so a paint during a drag redraws the
    // cached image and the band over it.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.drawImage(0, 0, view_->Picture());
        view_->PaintRubberBand(p);
    }
    // Resizing the page refits the plot box inside it.
    void resizeEvent(QResizeEvent*) override { view_->FormResize(); }

  private:
    TfScatterView* view_;
};

// The plot box: transparent over the page, it takes the mouse in plot pixels.
class ScatterPlotBox : public QWidget {
  public:
    // Parented to the page, so its geometry is in page pixels, which PlotRect and the rubber band
    // rely on.
    ScatterPlotBox(TfScatterView* view, QWidget* parent) : QWidget(parent), view_(view) {}

  protected:
    // Coordinates are relative to the plot box; press reports the button that changed, move the
    // set of buttons held.
    void mousePressEvent(QMouseEvent* e) override {
        view_->PaintBox2MouseDown(e->button(), e->position().toPoint().x(),
                                  e->position().toPoint().y());
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        view_->PaintBox2MouseMove(e->buttons(), e->position().toPoint().x(),
                                  e->position().toPoint().y());
    }
    // Release also passes the keyboard modifiers.
    void mouseReleaseEvent(QMouseEvent* e) override {
        view_->PaintBox2MouseUp(e->button(), e->modifiers(), e->position().toPoint().x(),
                                e->position().toPoint().y());
    }

  private:
    TfScatterView* view_;
};

TfScatterView::TfScatterView(QWidget* parent) : QMainWindow(parent) {
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    PageControl1 = new QTabBar(central);
    PageControl1->addTab(QStringLiteral("Data view"));
    PageControl1->addTab(QStringLiteral("Session log"));
    auto* pages = new QStackedWidget(central);
    column->addWidget(PageControl1);
    column->addWidget(pages, 1);
    // Tab index 0 shows the plot page and 1 the log page, in the order the pages are added below.
    connect(PageControl1, &QTabBar::currentChanged, pages, &QStackedWidget::setCurrentIndex);

    // The page box gets its parent when the stacked widget adopts it; the plot box is created as
    // its child.
    PaintBox1 = new ScatterPageBox(this);
    PaintBox2 = new ScatterPlotBox(this, PaintBox1);
    pages->addWidget(PaintBox1);

    auto* logPage = new QWidget;
    auto* logColumn = new QVBoxLayout(logPage);
    Log_Memo = new QPlainTextEdit(logPage);
    Log_Memo->setReadOnly(true);
    Log_Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* buttons = new QHBoxLayout;
    Log_BB_Copy = new QPushButton(QStringLiteral("&Copy"), logPage);
    Log_BB_Clear = new QPushButton(QStringLiteral("C&lear"), logPage);
    buttons->addWidget(Log_BB_Copy);
    buttons->addWidget(Log_BB_Clear);
    buttons->addStretch();
    logColumn->addWidget(Log_Memo, 1);
    logColumn->addLayout(buttons);
    pages->addWidget(logPage);
    setCentralWidget(central);

    ToolBar1 = addToolBar(QStringLiteral("Tools"));
    TB_Snapshot = ToolBar1->addAction(QStringLiteral("Snapshot"));
    TB_Snapshot->setToolTip(QStringLiteral("Copy the plot to the clipboard"));
    // statusBar creates the status bar on its first call.
    statusBar();
    BuildMenus();

    connect(TB_Snapshot, &QAction::triggered, this, [this] { TB_SnapshotClick(); });
    connect(Log_BB_Copy, &QPushButton::clicked, this, [this] { Log_BB_CopyClick(); });
    connect(Log_BB_Clear, &QPushButton::clicked, this, [this] { Log_BB_ClearClick(); });
    resize(620, 560);
    // FormCreate needs PageControl1 built, since it selects the first tab.
    FormCreate();
    WindowRegistry::Add(this, Handle());
}

TfScatterView::~TfScatterView() = default;

void TfScatterView::BuildMenus() {
    // item adds a plain action whose triggered signal calls the handler.
    const auto item = [this](QMenu* menu, const char* caption, auto handler) {
        QAction* a = menu->addAction(QString::fromUtf8(caption));
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    // tick adds a checkable action with its starting state; the click handlers below invert the
    // check themselves.
    const auto tick = [this](QMenu* menu, const char* caption, bool checked, auto handler) {
        QAction* a = menu->addAction(QString::fromUtf8(caption));
        a->setCheckable(true);
        a->setChecked(checked);
        ConnectToggleItem(this, a, handler);
        return a;
    };

    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    QMenu* import = file->addMenu(QStringLiteral("&Import"));
    File_Import_FCS_20 = item(import, "&FCS2.0", [this] { File_Import_FCS_20Click(); });

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    QMenu* copy = edit->addMenu(QStringLiteral("Copy &data"));
    // Tag 1 copies every point, tag 2 only the selected ones.
    Edit_Data_CopyAll = item(copy, "&All", [this] { Edit_Data_CopyClick(1); });
    Edit_Data_CopySelected = item(copy, "&Selected", [this] { Edit_Data_CopyClick(2); });
    QMenu* paste = edit->addMenu(QStringLiteral("&Paste data"));
    // Paste tags are the error-bar bits, 0 none, 1 y error, 2 x error, 3 both, as ReadPastedSeries
    // reads them and ErrorBarMode stores them.
    Edit_PasteXY = item(paste, "&x / y / Annotation", [this] { Edit_pasteDataClick(0); });
    Edit_PasteXYErrorY =
        item(paste, "x / y / E&rror-y / Annotation", [this] { Edit_pasteDataClick(1); });
    Edit_PasteXYErrorX =
        item(paste, "x / y / &Error-x / Annotation", [this] { Edit_pasteDataClick(2); });
    Edit_PasteXYErrorXY =
        item(paste, "x / y / Error-x / Err&or-y / Annotation", [this] { Edit_pasteDataClick(3); });
    edit->addSeparator();
    Edit_Find = item(edit, "&Find", [this] { Edit_FindClick(); });
    Edit_Find->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    Findagain1 = item(edit, "Find a&gain", [this] { Findagain1Click(); });
    Findagain1->setShortcut(QKeySequence(Qt::Key_F3));
    Copyselected1 = item(edit, "Copy &selected", [this] { Copyselected1Click(); });
    Edit_SelectionKelvGenelist =
        item(edit, "Selection => Kelv gene list", [this] { Edit_SelectionKelvGenelistClick(); });
    // Shown by FormShow when ShowGeneListMenu is 1.
    Edit_SelectionKelvGenelist->setVisible(false);

    QMenu* window = menuBar()->addMenu(QStringLiteral("&Window"));
    QMenu* arrange = window->addMenu(QStringLiteral("&Arrange"));
    // Tags 1 to 3 select tile, cascade and close all.
    Window_Tile = item(arrange, "&Tile", [this] { Window_ArrangeClick(1); });
    Window_Cascade = item(arrange, "&Cascade", [this] { Window_ArrangeClick(2); });
    Window_CloseAll = item(window, "&Close all", [this] { Window_ArrangeClick(3); });

    QMenu* util = menuBar()->addMenu(QStringLiteral("&Utilities"));
    Util_SwapAxes = item(util, "&Swap axes", [this] { Util_SwapAxesClick(); });
    Demodata1 = item(util, "&Demo data", [this] { Demodata1Click(); });

    QMenu* pref = menuBar()->addMenu(QStringLiteral("&Preferences"));
    QMenu* scaling = pref->addMenu(QStringLiteral("&Scaling"));
    // RenderPage sets these checks back from whatever style ScatterAxesFor leaves.
    Pref_Scaling_LogX = tick(scaling, "Log-&X", false, [this] { Pref_Scaling_LogXClick(); });
    Pref_Scaling_LogY = tick(scaling, "Log-&Y", false, [this] { Pref_Scaling_LogYClick(); });
    Pref_Scaling_Symmetric =
        tick(scaling, "&Symmetric", false, [this] { Pref_Scaling_SymmetricClick(); });
    QMenu* minMax = scaling->addMenu(QStringLiteral("&Min / Max"));
    // Tags 1 to 4 select min x, max x, min y and max y.
    Pref_Scale_MinX = item(minMax, "&Min- X", [this] { Pref_Scale_MinMaxClick(1); });
    Pref_Scale_MaxX = item(minMax, "M&ax-X", [this] { Pref_Scale_MinMaxClick(2); });
    Pref_Scale_MinY = item(minMax, "Mi&n-Y", [this] { Pref_Scale_MinMaxClick(3); });
    Pref_Scale_MaxY = item(minMax, "Max-&Y", [this] { Pref_Scale_MinMaxClick(4); });
    QMenu* diagons = pref->addMenu(QStringLiteral("&Diagons"));
    Pref_Diagons_Main =
        tick(diagons, "&Main diagon", true, [this] { Pref_DiagonsClick(Pref_Diagons_Main); });
    Pref_Diagons_Side =
        tick(diagons, "&Side diagons", true, [this] { Pref_DiagonsClick(Pref_Diagons_Side); });
    QMenu* lines = pref->addMenu(QStringLiteral("Connection &lines"));
    // Pref_LinesClick keeps Direct and Step exclusive; both unchecked means no lines.
    Pref_Lines_Direct = tick(lines, "&Direct", false, [this] { Pref_LinesClick(1); });
    Pref_Lines_Step = tick(lines, "&Step function", false, [this] { Pref_LinesClick(2); });
    QMenu* selection = pref->addMenu(QStringLiteral("&Selection"));
    Pref_Sel_Rect = tick(selection, "R&ectangle", true, [this] { Pref_Sel_RectClick(); });
    Pref_Sel_Rhombe = tick(selection, "R&hombus", false, [this] { Pref_Sel_RhombeClick(); });
    Pref_Sel_UpdateAll =
        tick(selection, "Update all other viewers", false, [this] { Pref_Sel_UpdateAllClick(); });

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    Info1 = item(help, "&Info", [this] { Info1Click(); });
}

void TfScatterView::FormCreate() {
    ShowGeneListMenu = 0;
    GeneListHandle = 0;
    PlotKind = 1;
    PageControl1->setCurrentIndex(0);
    // Only Count is zeroed; Count 0 marks each slot empty.
    for (int k = 0; k <= kScatterSlots; ++k) Series[k].Count = 0;
    RegistryKey.clear();
    Query.clear();
    // -1 means no drag point; PaintRubberBand draws nothing while DragEndX is negative.
    DragStartX = DragStartY = DragEndX = DragEndY = -1;
    Title = QStringLiteral("JX Scatterplot Viewer");
    // Shape 1 is the rectangle and 2 the rhombus (see PaintRubberBand).
    SelectionShape = 1;
    ErrorBarMode = 0;
    FindHistory.clear();
    setWindowTitle(QStringLiteral("ScatterView"));
}

void TfScatterView::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // FormShow runs once, so later shows after hiding do not reload settings or append the find
    // history again.
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void TfScatterView::closeEvent(QCloseEvent* event) {
    FormClose();
    event->accept();
}

namespace {
// Settings sit under a subkey of the window's key: "base" becomes "base\2-D_Scatterplot".
QString SettingsKey(const QString& registryKey) {
    return registryKey + QStringLiteral("\\2-D_Scatterplot");
}
} // namespace

void TfScatterView::FormShow() {
    RegKey key;
    // With no key set or a subkey that does not open, defaults stay.
    if (!RegistryKey.isEmpty() && key.OpenKey(SettingsKey(RegistryKey), false)) {
        ReadWindowPlace(*this, key);
        // The shape is applied through the menu handlers; any stored text other than Rhombus gives
        // the rectangle.
        if (key.ReadString(QStringLiteral("Selection object"), QStringLiteral("Rectangle")) ==
            QStringLiteral("Rhombus"))
            Pref_Sel_RhombeClick();
        else
            Pref_Sel_RectClick();
        // Up to ten saved finds, Find 1 to Find 10; blank ones are skipped, so gaps close up.
        for (int i = 1; i <= 10; ++i) {
            const QString find = key.ReadString(QStringLiteral("Find %1").arg(i), QString());
            if (!find.isEmpty()) FindHistory.append(find);
        }
    }
    if (ShowGeneListMenu == 1) Edit_SelectionKelvGenelist->setVisible(true);
}

void TfScatterView::FormClose() {
    RegKey key;
    if (!RegistryKey.isEmpty() && key.OpenKey(SettingsKey(RegistryKey), true)) {
        key.WriteInteger(QStringLiteral("Left"), x());
        key.WriteInteger(QStringLiteral("Top"), y());
        key.WriteInteger(QStringLiteral("Width"), width());
        key.WriteInteger(QStringLiteral("Height"), height());
        key.WriteString(QStringLiteral("Selection object"), Pref_Sel_Rhombe->isChecked()
                                                                ? QStringLiteral("Rhombus")
                                                                : QStringLiteral("Rectangle"));
        // At most ten finds are written, matching the ten FormShow reads; higher numbered entries
        // already stored are left as they were.
        const int n = std::min<int>(FindHistory.size(), 10);
        for (int i = 1; i <= n; ++i)
            key.WriteString(QStringLiteral("Find %1").arg(i), FindHistory[i - 1]);
    }
    // Each slot holding points is emptied with length -1.
    for (int k = 1; k <= kScatterSlots; ++k)
        if (Series[k].Count > 0) SetSeriesLength(k, -1);
    FindHistory.clear();
}

void TfScatterView::FormResize() {
    // A hidden window has not run its layouts, so sizes are settled by hand first; otherwise
    // PaintBox1 would report an unlaid size.
    if (!isVisible()) LayOutHidden(this);
    const QSize page = PaintBox1->size();
    // Other plot kinds fill the page less the margins, at least 1 by 1.
    if (PlotKind != 1) {
        PaintBox2->setGeometry(kPlotLeft, kPlotTop,
                               std::max(page.width() - kPlotLeft - kPlotRight, 1),
                               std::max(page.height() - kPlotTop - kPlotBottom, 1));
        return;
    }
    // Plot kind 1 is square, the page's shorter side less 45: a 600x500 page gives a 455-pixel
    // square at (40, 2).
    const int side = std::max(std::min(page.width(), page.height()) - 45, 1);
    PaintBox2->setGeometry(kPlotLeft, kPlotTop, side, side);
    // The window then shrinks to leave at most 80 pixels right of and 150 below the square's
    // corner; it never grows here.
    const QPoint corner = PaintBox2->mapTo(this, QPoint(side, side));
    if (width() - corner.x() > 80) resize(corner.x() + 80, height());
    if (height() - corner.y() > 150) resize(width(), corner.y() + 150);
}

void TfScatterView::UpdateSeriesRange(int k) {
    ::UpdateSeriesRange(*this, k);
    // Only slot 1 sets annotationsStale_.
    if (k == 1) annotationsStale_ = true;
}

// Read from the menu checks and window fields at each render, so the menus hold the drawing state.
ScatterStyle TfScatterView::StyleFromMenus() const {
    ScatterStyle s;
    s.logX = Pref_Scaling_LogX->isChecked();
    s.logY = Pref_Scaling_LogY->isChecked();
    s.symmetric = Pref_Scaling_Symmetric->isChecked();
    s.mainDiagonal = Pref_Diagons_Main->isChecked();
    s.sideDiagonals = Pref_Diagons_Side->isChecked();
    s.plotKind = PlotKind;
    s.lineMode = LineMode;
    s.errorBarMode = ErrorBarMode;
    return s;
}

QRect TfScatterView::PlotRect() const {
    return PaintBox2->geometry();
}

void TfScatterView::RenderPage(QImage& page) {
    const QRect plot = PlotRect();
    ScatterStyle style = StyleFromMenus();
    // The menu checks are set back from the adjusted style so they show what was drawn.
    const ScatterAxes axes = ScatterAxesFor(*this, style, plot.width(), plot.height());
    Pref_Scaling_LogX->setChecked(style.logX);
    Pref_Scaling_LogY->setChecked(style.logY);
    Pref_Scaling_Symmetric->setChecked(style.symmetric);
    // Axis extents and scales are kept on the window for other members to read.
    AxisMinX = axes.minX;
    AxisMaxX = axes.maxX;
    AxisMinY = axes.minY;
    AxisMaxY = axes.maxY;
    ScaleX = axes.scaleX;
    ScaleY = axes.scaleY;
    // The plot is drawn into its own image of the plot box's size, placed at the box's offset, and
    // the ticks are then drawn on the page around it.
    QImage image(plot.size(), QImage::Format_RGB32);
    PaintScatterPlot(image, *this, axes, style);
    {
        QPainter p(&page);
        p.drawImage(plot.topLeft(), image);
    }
    PaintScatterTicks(page, plot, *this, axes, style);
}

const QImage& TfScatterView::Picture() {
    // At least 1 by 1, since a QImage of empty size is null.
    const QSize size = PaintBox1->size().expandedTo(QSize(1, 1));
    // Rebuilt when Repaint marked it stale or the page changed size; otherwise every paint reuses
    // it.
    if (pictureStale_ || picture_.size() != size) {
        picture_ = QImage(size, QImage::Format_RGB32);
        picture_.fill(ToQColor(kFormColour));
        RenderPage(picture_);
        pictureStale_ = false;
    }
    return picture_;
}

void TfScatterView::Repaint() {
    pictureStale_ = true;
    PaintBox1->update();
}

void TfScatterView::RenderToBitmap(QImage& bitmap) {
    if (!isVisible()) LayOutHidden(this);
    // At least 3 by 3 so the crop leaves a 1 by 1 image; white instead of the form colour.
    QImage page(PaintBox1->size().expandedTo(QSize(3, 3)), QImage::Format_RGB32);
    page.fill(Qt::white);
    RenderPage(page);
    // The one-pixel border is cut away: a 620x500 page gives a 618x498 bitmap.
    bitmap = page.copy(1, 1, page.width() - 2, page.height() - 2);
}

void TfScatterView::PaintRubberBand(QPainter& p) const {
    if (!dragging_ || DragEndX < 0) return;
    p.save();
    // Clipped to the plot box and shifted into its coordinates, since the drag points are plot
    // pixels.
    p.setClipRect(PaintBox2->geometry());
    p.translate(PaintBox2->pos());
    // NotDestination inverts the pixels under the outline, so the band shows on any colour.
    p.setCompositionMode(QPainter::RasterOp_NotDestination);
    p.setPen(QPen(Qt::black, 0));
    p.setBrush(Qt::NoBrush);
    const QPoint s(DragStartX, DragStartY), e(DragEndX, DragEndY);
    if (SelectionShape == 2) {
        // s and e are opposite corners, and b moves the other two so the sides run at 45 degrees:
        // s=(0,0), e=(10,30) give b=10 and corners (0,0), (20,20), (10,30), (-10,10).
        const int b = static_cast<int>(std::lrint(((e.y() - s.y()) - (e.x() - s.x())) / 2.0));
        const QPoint corners[] = {s, QPoint(e.x() + b, e.y() - b), e, QPoint(s.x() - b, s.y() + b)};
        p.drawPolygon(corners, 4);
    } else {
        // Shrinking the normalized rect by one pixel puts the drawn outline's corners exactly on
        // the start and end points.
        p.drawRect(QRect(s, e).normalized().adjusted(0, 0, -1, -1));
    }
    p.restore();
}

intptr_t TfScatterView::ToolMessage(int code, intptr_t arg) {
    // Forwards the code and argument to WMScatterSync and always answers 0.
    WMScatterSync(code, arg);
    return 0;
}

intptr_t TfScatterView::ListMessage(int kind, WindowHandle, std::span<const int32_t> list) {
    // The sender's handle is not used.
    return WMCopyData(kind, list);
}

void TfScatterView::AddLogLines(const std::vector<std::string>& lines) {
    MemoLog(Log_Memo).AddLines(lines);
}
