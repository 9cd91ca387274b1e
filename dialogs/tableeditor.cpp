/*
 * Runs the table editor dialog: a menu bar, a tool bar and a grid over a text table model, a memo
 * page for find results and an OK/Cancel panel that is shown only in one mode. Each change that
 * resizes the grid goes through ChangeGridSize, which checks the cell count and the view's limits
 * first and then runs the change inside WithMemory, so a failed allocation is reported and the
 * table stays as it was. A press on the top or side header is kept in ClickCol and ClickRow and
 * toggles column or row marks. Insert, delete, copy, paste and sort then read those marks and that
 * position. Mode 1 shows Update and asks before discarding, Mode 2 shows the button panel.
 * Settings and the find history are read on show and written on close, only under a RegistryKey
 * that already exists.
 */
#include "tableeditor.h"

#include "binaryio.h"
#include "dialoghooks.h"
#include "filedrop.h"
#include "gridview.h"
#include "inputdialog1.h"
#include "largememory.h"
#include "parser.h"
#include "progressscope.h"
#include "registry.h"
#include "stayontop.h"
#include "system.h"
#include "tableeditormodel.h"
#include "tablelogic.h"
#include "tableprint.h"
#include "tabletext.h"
#include "windowplace.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QShowEvent>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <new>
#include <stdexcept>

namespace {
const QString kTableEditor = QStringLiteral("Table editor");
const QString kFilter = QStringLiteral("Text files (*.txt);;Any files (*.*)");
const QString kSystemKey = QStringLiteral("\\Table editor\\System");
const QString kEditKey = QStringLiteral("\\Table editor\\Edit");
// Tables of more cells take seconds to transpose.
constexpr int64_t kTransposeProgressCells = 10'000'000;

// These are the value names "Find-1", "Find-2", ... under the edit key, shared by ReadSettings and
// WriteSettings.
QString FindValue(int n) {
    return QStringLiteral("Find-%1").arg(n);
}

// Paths reach the file routines as bytes in Qt's local file name encoding.
std::string LocalPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// Grows the grid to at least cols x rows, then runs `fill`; the views keep their place when the
// grid was large enough.
void FillGrid(TGridModel& grid, int32_t cols, int32_t rows,
              const std::function<void(TextTable&)>& fill) {
    // When the grid already holds cols x rows, ChangeCells is used and the views keep their place.
    // Otherwise the grid grows, and never shrinks, within one Change.
    if (cols <= grid.ColCount() && rows <= grid.RowCount()) {
        grid.ChangeCells(fill);
        return;
    }
    grid.Change([&](TextTable& t) {
        t.SetSize(std::max(t.ColCount(), cols), std::max(t.RowCount(), rows));
        fill(t);
    });
}

// The clipboard gets the UTF-8 bytes as they are; they become text only when a program asks.
void PutOnClipboard(const std::string& utf8) {
    // The clipboard takes ownership of the mime data, so it is not deleted here.
    auto* mime = new QMimeData;
    mime->setData(QStringLiteral("text/plain"),
                  QByteArray(utf8.data(), static_cast<qsizetype>(utf8.size())));
    QGuiApplication::clipboard()->setMimeData(mime);
}
} // namespace

TfTableEditor::TfTableEditor(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("TableEditor"));
    resize(640, 480);
    setAcceptDrops(true);

    MainMenu = new QMenuBar(this);
    QMenu* file = MainMenu->addMenu(QStringLiteral("&File"));
    File_Open = file->addAction(QStringLiteral("&Open"));
    File_SaveAs = file->addAction(QStringLiteral("&Save as"));
    File_Update = file->addAction(QStringLiteral("&Update"));
    // FormShow makes this visible only in Mode 1.
    File_Update->setVisible(false);
    File_Print = file->addAction(QStringLiteral("&Print"));
    File_Exit = file->addAction(QStringLiteral("E&xit"));
    QMenu* data = MainMenu->addMenu(QStringLiteral("&Data"));
    Sort1 = data->addMenu(QStringLiteral("&Sort"));
    QMenu* numeric = Sort1->addMenu(QStringLiteral("&Numeric"));
    QMenu* text = Sort1->addMenu(QStringLiteral("&Text"));
    Sort_NumericAscending = numeric->addAction(QStringLiteral("&Ascending"));
    Sort_NumericDescending = numeric->addAction(QStringLiteral("&Descending"));
    Sort_TextAscending = text->addAction(QStringLiteral("&Ascending"));
    Sort_TextDescending = text->addAction(QStringLiteral("&Descending"));
    Data_TransposeTable = data->addAction(QStringLiteral("&Transpose table"));
    Data_SetGridDimensions = data->addAction(QStringLiteral("Set grid &dimensions"));
    Info1 = MainMenu->addMenu(QStringLiteral("&Help"))->addAction(QStringLiteral("&Info"));

    ToolBar1 = new QToolBar(this);
    const auto tool = [this](const QString& text, const QString& hint) {
        QAction* action = ToolBar1->addAction(text);
        action->setToolTip(hint);
        return action;
    };
    TB_Pin =
        tool(QStringLiteral("Pin"), QStringLiteral("Toggle: window permanent in front / normal"));
    // The pin state lives in the action's data: 0 for normal, 1 for kept in front.
    TB_Pin->setData(0);
    TB1_Insert = tool(QStringLiteral("Insert"),
                      QStringLiteral("Insert empty row / column before selected row/column"));
    TB1_Delete = tool(QStringLiteral("Delete"), QStringLiteral("Delete selected row/column"));
    TB_Copy =
        tool(QStringLiteral("Copy"), QStringLiteral("Copy selected rows / columns to clipboard"));
    TB_CopyAll = tool(QStringLiteral("Copy all"), QStringLiteral("Copy whole table"));
    TB_Cut = tool(QStringLiteral("Cut"), QStringLiteral("Cut: Copy selected rows / columns to "
                                                        "clipboard and empty cells"));
    TB_Paste =
        tool(QStringLiteral("Paste"), QStringLiteral("Paste clipboard to selected row / column"));
    TB_Find = tool(QStringLiteral("Find"), QStringLiteral("Find text"));
    TB_Sort = new QToolButton(ToolBar1);
    TB_Sort->setText(QStringLiteral("Sort"));
    TB_Sort->setMenu(Sort1);
    TB_Sort->setPopupMode(QToolButton::InstantPopup);
    ToolBar1->addWidget(TB_Sort);

    SGCells = new TTableEditorModel(this);
    SG = new TGridView(this);
    SG->SetGrid(SGCells);
    SG->setSelectionMode(QAbstractItemView::ExtendedSelection);
    SG->setEditTriggers(QAbstractItemView::AllEditTriggers);
    SG->setTabKeyNavigation(true);

    PageControl1 = new QTabWidget(this);
    TS_Table = new QWidget;
    auto* tableLayout = new QVBoxLayout(TS_Table);
    tableLayout->setContentsMargins(0, 0, 0, 0);
    tableLayout->addWidget(SG);
    PageControl1->addTab(TS_Table, QStringLiteral("View / Edit data"));
    TS_Info = new QWidget;
    Info_Memo = new QPlainTextEdit(TS_Info);
    Info_Button_Clear = new QPushButton(QStringLiteral("Clear"), TS_Info);
    Info_Button_Copy = new QPushButton(QStringLiteral("Copy"), TS_Info);
    auto* infoButtons = new QHBoxLayout;
    infoButtons->addStretch();
    infoButtons->addWidget(Info_Button_Clear);
    infoButtons->addWidget(Info_Button_Copy);
    auto* infoLayout = new QVBoxLayout(TS_Info);
    infoLayout->addWidget(Info_Memo);
    infoLayout->addLayout(infoButtons);
    PageControl1->addTab(TS_Info, QStringLiteral("Info"));

    Panel_Buttons = new QWidget(this);
    BB_Help = new QPushButton(QStringLiteral("&Help"), Panel_Buttons);
    BB_Cancel = new QPushButton(QStringLiteral("&Cancel"), Panel_Buttons);
    BB_OK = new QPushButton(QStringLiteral("&OK"), Panel_Buttons);
    BB_OK->setDefault(true);
    auto* buttons = new QHBoxLayout(Panel_Buttons);
    buttons->addWidget(BB_Help);
    buttons->addStretch();
    buttons->addWidget(BB_Cancel);
    buttons->addWidget(BB_OK);
    // Hidden until FormShow finds Mode 2.
    Panel_Buttons->hide();

    StatusBar1 = new QStatusBar(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(MainMenu);
    layout->addWidget(ToolBar1);
    layout->addWidget(PageControl1, 1);
    layout->addWidget(Panel_Buttons);
    layout->addWidget(StatusBar1);

    connect(File_Open, &QAction::triggered, this, &TfTableEditor::File_OpenClick);
    connect(File_SaveAs, &QAction::triggered, this, &TfTableEditor::File_SaveAsClick);
    connect(File_Update, &QAction::triggered, this, &TfTableEditor::File_UpdateClick);
    connect(File_Print, &QAction::triggered, this, &TfTableEditor::File_PrintClick);
    connect(File_Exit, &QAction::triggered, this, &TfTableEditor::File_ExitClick);
    // These are the sort tags: tens digit 1 for numeric and 2 for text, units digit 1 for
    // ascending and 2 for descending, as SortClick decodes them.
    const std::pair<QAction*, int> sorts[] = {{Sort_NumericAscending, 11},
                                              {Sort_NumericDescending, 12},
                                              {Sort_TextAscending, 21},
                                              {Sort_TextDescending, 22}};
    for (const auto& [action, tag] : sorts) {
        action->setData(tag);
        // The tag is copied into the lambda, because the array is local and is gone when the
        // action fires.
        connect(action, &QAction::triggered, this, [this, tag = tag] { SortClick(tag); });
    }
    connect(Data_TransposeTable, &QAction::triggered, this,
            &TfTableEditor::Data_TransposeTableClick);
    connect(Data_SetGridDimensions, &QAction::triggered, this,
            &TfTableEditor::Data_SetGridDimensionsClick);
    connect(Info1, &QAction::triggered, this, &TfTableEditor::Info1Click);
    connect(TB_Pin, &QAction::triggered, this, &TfTableEditor::TB_PinClick);
    connect(TB1_Insert, &QAction::triggered, this, &TfTableEditor::TB1_InsertClick);
    connect(TB1_Delete, &QAction::triggered, this, &TfTableEditor::TB1_DeleteClick);
    connect(TB_Copy, &QAction::triggered, this, &TfTableEditor::TB_CopyClick);
    connect(TB_CopyAll, &QAction::triggered, this, &TfTableEditor::TB_CopyAllClick);
    connect(TB_Paste, &QAction::triggered, this, &TfTableEditor::TB_PasteClick);
    connect(TB_Find, &QAction::triggered, this, &TfTableEditor::TB_FindClick);
    connect(BB_OK, &QPushButton::clicked, this, &TfTableEditor::BB_OKClick);
    connect(BB_Cancel, &QPushButton::clicked, this, &TfTableEditor::BB_CancelClick);
    connect(BB_Help, &QPushButton::clicked, this, &TfTableEditor::BB_HelpClick);
    connect(Info_Button_Copy, &QPushButton::clicked, this, &TfTableEditor::Info_Button_CopyClick);
    connect(Info_Button_Clear, &QPushButton::clicked, this, &TfTableEditor::Info_Button_ClearClick);
    // The view reports the column and row first, but SGMouseDown takes the button first, hence the
    // adapter.
    connect(SG, &TGridView::CellPressed, this,
            [this](int col, int row, Qt::MouseButton button) { SGMouseDown(button, col, row); });
    connect(SG, &TGridView::CellClicked, this, &TfTableEditor::SGClick);
    connect(SG, &TGridView::CellDoubleClicked, this, &TfTableEditor::SGDblClick);
}

void TfTableEditor::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, for example when a minimised window is
    // restored. Only shows the program itself starts read the settings and apply the mode.
    if (!event->spontaneous()) FormShow();
}

void TfTableEditor::FormShow() {
    ReadSettings();
    // Mode is read here, when the dialog is shown, so it has to be set before show().
    if (Mode == 1) File_Update->setVisible(true);
    if (Mode == 2) {
        Panel_Buttons->show();
        BB_OK->setText(QStringLiteral("&Apply changes"));
    }
}

void TfTableEditor::ReadSettings() {
    // Nothing is read unless RegistryKey already exists, and the System and Edit subkeys are
    // opened without being created.
    if (RegistryKey.isEmpty() || !Registry::KeyExists(RegistryKey)) return;
    RegKey key;
    if (key.OpenKey(RegistryKey + kSystemKey, false)) ReadWindowPlace(*this, key);
    if (key.OpenKey(RegistryKey + kEditKey, false))
        for (int n = 1; n <= kFindHistorySize; ++n) {
            const QString entry = key.ReadString(FindValue(n), QString());
            if (!entry.isEmpty()) FindHistory.append(entry);
        }
}

void TfTableEditor::WriteSettings() {
    if (RegistryKey.isEmpty() || !Registry::KeyExists(RegistryKey)) return;
    RegKey key;
    if (key.OpenKey(RegistryKey + kSystemKey, true)) WriteWindowPlace(*this, key);
    // Each history entry is written in order as Find-1, Find-2, and so on.
    if (key.OpenKey(RegistryKey + kEditKey, true))
        for (int n = 1; n <= FindHistory.size(); ++n)
            key.WriteString(FindValue(n), FindHistory[n - 1]);
}

bool TfTableEditor::FormCloseQuery() {
    // Only Mode 1 asks the question. closing_ lets File_UpdateClick close without it.
    if (Mode != 1 || closing_) return true;
    return ShowMessage(this, QStringLiteral("Do you want to discard changes?"), kTableEditor,
                       MsgIcon::Question, MsgButtons::YesNo) == MsgResult::Yes;
}

void TfTableEditor::FormClose() {
    WriteSettings();
    if (NotifyHandle != 0) ToolBus::Send(NotifyHandle, NotifyMessage, NotifyCode, NotifyArg);
}

void TfTableEditor::done(int result) {
    // accept, reject and the Escape key all reach done, so the question and the settings write
    // happen here once. A No answer leaves the dialog open. closing_ is cleared so that a later
    // close asks again.
    if (!FormCloseQuery()) return;
    closing_ = false;
    FormClose();
    QDialog::done(result);
}

void TfTableEditor::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    FormPaint();
}

void TfTableEditor::FormPaint() {
    // With Command "AutoClose" the dialog closes itself after its first paint, and painted_ keeps
    // later paints from queuing another reject.
    if (Command != QLatin1String("AutoClose") || painted_) return;
    painted_ = true;
    // Not from inside the paint itself.
    QMetaObject::invokeMethod(this, &TfTableEditor::reject, Qt::QueuedConnection);
}

void TfTableEditor::BB_OKClick() {
    // In Mode 1, OK does nothing; there the dialog is accepted through File > Update.
    if (Mode == 1) return;
    ResultCode = 0;
    accept();
}

void TfTableEditor::BB_CancelClick() {
    // ResultCode -1 marks a cancel; OK sets it to 0.
    ResultCode = -1;
    reject();
}

void TfTableEditor::File_ExitClick() {
    reject();
}

void TfTableEditor::BB_HelpClick() {
    if (HelpText.isEmpty())
        Beep();
    else
        ShowMessage(this, HelpText, QStringLiteral("TableEditor"), MsgIcon::Information);
}

void TfTableEditor::Info1Click() {
    ShowMessage(this,
                QStringLiteral("Generic table viewer editor V1.01\nfrom 11.10.2010\n\n"
                               "by the JX-Quorbel developers"),
                QStringLiteral("Table-editor"), MsgIcon::Information);
}

void TfTableEditor::File_UpdateClick() {
    ResultCode = 0;
    Mode = UsedRowExtent(SGCells->Table());
    closing_ = true; // whatever the extent, Update does not ask
    accept();
}

void TfTableEditor::TB_PinClick() {
    // The data flips between 0 and 1, and the caption shows the new state.
    const int tag = TB_Pin->data().toInt() == 0 ? 1 : 0;
    TB_Pin->setData(tag);
    TB_Pin->setText(tag == 1 ? QStringLiteral("Pinned") : QStringLiteral("Pin"));
    SetStaysOnTop(*this, tag == 1);
}

void TfTableEditor::Info_Button_CopyClick() {
    QGuiApplication::clipboard()->setText(Info_Memo->toPlainText());
}

void TfTableEditor::Info_Button_ClearClick() {
    Info_Memo->clear();
}

void TfTableEditor::SGMouseDown(Qt::MouseButton button, int col, int row) {
    ClickCol = col;
    ClickRow = row;
    // Only header presses change marks. Row 0 right of the corner marks columns, and column 0
    // below the corner marks rows. The corner and ordinary cells only record the position.
    if (row == 0 && col >= 1)
        PressMark(SGCells->ColMarks, ColAnchor, col, button, CtrlDown(), ShiftDown());
    else if (col == 0 && row >= 1)
        PressMark(SGCells->RowMarks, RowAnchor, row, button, CtrlDown(), ShiftDown());
    else
        return;
    SGCells->BackgroundsChanged();
}

void TfTableEditor::SGClick() {
    // The top selected row is sent only when a window handle was set.
    if (NotifyHandle != 0)
        ToolBus::Send(NotifyHandle, NotifyMessage, NotifyCode, SG->TopSelectedRow());
}

void TfTableEditor::SGDblClick(int col, int row) {
    // A double click on the top row fits that column. Widths are measured down the column until
    // one reaches 100 pixels. The widest is then clamped to 40..100 and the grid line plus 3
    // pixels are added, so a widest of 120 gives 104 and a widest of 10 gives 44.
    if (row != 0) return;
    const QFontMetrics metrics = SG->fontMetrics();
    int widest = 0;
    for (int r = 0; r < SGCells->RowCount() && widest < 100; ++r)
        widest = std::max(widest, metrics.horizontalAdvance(SGCells->Cell(col, r)));
    constexpr int kGridLineWidth = 1;
    SG->SetColWidth(col, std::clamp(widest, 40, 100) + kGridLineWidth + 3);
}

void TfTableEditor::TB1_InsertClick() {
    ChangeMarked(true);
}

void TfTableEditor::TB1_DeleteClick() {
    ChangeMarked(false);
}

bool TfTableEditor::FitsGrid(int64_t cols, int64_t rows) {
    // Beyond the view's limits its pixel lengths overflow: it would take minutes and draw nothing.
    const int64_t innerCols = cols - SGCells->FixedCols(), innerRows = rows - SGCells->FixedRows();
    QString why;
    // Dividing instead of multiplying keeps cols x rows from overflowing, and a row count of 0
    // skips the test. The view's limits are checked against the inner counts, which leave out the
    // fixed rows and columns.
    if (rows > 0 && cols > TextTable::kMaxCells / rows)
        why = QStringLiteral(": the table editor holds at most 100 million cells.");
    else if (innerCols > SG->MostInnerCols() || innerRows > SG->MostInnerRows())
        why = QStringLiteral(" to show: the grid shows at most %1 columns and at most %2 rows.")
                  .arg(SG->MostInnerCols())
                  .arg(SG->MostInnerRows());
    // On refusal the message gives the inner size: 11 x 21 with one fixed row and one fixed column
    // reads "10 x 20".
    if (why.isEmpty()) return true;
    ShowMessage(
        this,
        QStringLiteral("A grid of %1 x %2 (columns x rows) is too large%3 The table is kept "
                       "as it was.")
            .arg(innerCols)
            .arg(innerRows)
            .arg(why),
        kTableEditor, MsgIcon::Warning);
    return false;
}

bool TfTableEditor::ChangeGridSize(int64_t cols, int64_t rows,
                                   const std::function<void(TextTable&)>& change) {
    // FitsGrid runs first and short-circuits, so no memory is taken for a grid the view cannot
    // show. LayoutBytes reserves 32 bytes per column and per row, so 11 x 21 reserves 1024 bytes.
    return FitsGrid(cols, rows) && WithMemory([&] {
               // Qt cannot fail where the views lay the new grid out: their memory is taken
               // first and given back to them once the cells have changed.
               std::shared_ptr<char> room =
                   ZeroedPages(static_cast<size_t>(TGridView::LayoutBytes(cols, rows)));
               SGCells->Change([&](TextTable& t) {
                   change(t);
                   room.reset();
               });
           });
}

bool TfTableEditor::WithMemory(const std::function<void()>& work) {
    // Only bad_alloc and length_error become the memory message; any other exception passes on to
    // the caller.
    try {
        work();
        return true;
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    ShowMessage(this,
                QStringLiteral("Not enough memory for the table. The table is kept as it was."),
                kTableEditor, MsgIcon::Stop);
    return false;
}

void TfTableEditor::ChangeMarked(bool insert) {
    // The last press picks the direction. Column 0 means rows, and row 0 right of the corner means
    // columns. A press on an ordinary cell leaves nothing to do.
    const bool rows = ClickCol == 0;
    if (!rows && ClickRow != 0) return;
    // This is a copy, so clearing index 0 here leaves the model's marks alone, and the change
    // lambda works on the copy.
    std::vector<bool> flags = rows ? SGCells->RowMarks : SGCells->ColMarks;
    if (!flags.empty()) flags[0] = false; // the walk stops at row (column) 1
    // For example, with RowMarks {true, true, false, true}, index 0 is cleared and 2 rows stay
    // marked, so insert grows the grid by 2 rows and delete shrinks it by 2.
    const int64_t marked = std::count(flags.begin(), flags.end(), true);
    if (marked == 0) return;
    const int64_t added = insert ? marked : -marked;
    const bool changed =
        ChangeGridSize(SGCells->ColCount() + (rows ? 0 : added),
                       SGCells->RowCount() + (rows ? added : 0), [&](TextTable& t) {
                           if (rows)
                               insert ? t.InsertRowsBefore(flags) : t.DeleteRows(flags);
                           else
                               insert ? t.InsertColsBefore(flags) : t.DeleteCols(flags);
                       });
    if (!changed) return;
    // Each marked row or column was unmarked as it was handled.
    auto& marks = rows ? SGCells->RowMarks : SGCells->ColMarks;
    // Clearing every mark also drops a mark on row or column 0, which the copy ignored.
    std::fill(marks.begin(), marks.end(), false);
    SGCells->BackgroundsChanged();
}

void TfTableEditor::TB_CopyClick() {
    WithMemory([this] {
        // After a press on a column header right of the corner, the marked columns are copied;
        // after anything else, the marked rows.
        PutOnClipboard(ClickCol != 0 && ClickRow == 0
                           ? MarkedColumnsText(SGCells->Table(), SGCells->ColMarks)
                           : MarkedRowsText(SGCells->Table(), SGCells->RowMarks));
    });
}

void TfTableEditor::TB_CopyAllClick() {
    WithMemory([this] { PutOnClipboard(WholeTableText(SGCells->Table())); });
}

void TfTableEditor::TB_PasteClick() {
    int col = ClickCol, row = ClickRow; // after a press on an ordinary cell: from that cell
    // A press on the side header pastes from column 0 of that row. A press on the top header
    // pastes from row 1 of that column, so the top row is not overwritten.
    if (ClickCol == 0)
        col = 0;
    else if (ClickRow == 0)
        row = 1;
    WithMemory([&] {
        // Converted to UTF-8 because the table text routines take UTF-8 bytes.
        const QByteArray text = QGuiApplication::clipboard()->text().toUtf8();
        SGCells->ChangeCells([&](TextTable& t) {
            PasteTableText(t, std::string_view(text.constData(), static_cast<size_t>(text.size())),
                           col, row);
        });
    });
}

void TfTableEditor::SortClick(int tag) {
    // The fixed rows stay where they are.
    const int first = std::max(SGCells->FixedRows(), 1);
    // Row 0 stays in place even when no rows are fixed. Rows are ordered by the column pressed
    // last. Tag 12 gives a numeric descending sort and tag 21 a text ascending one.
    const bool descending = tag % 10 == 2;
    WithMemory([&] {
        const std::vector<int32_t> order =
            tag < 20 ? NumericRowOrder(SGCells->Table(), ClickCol, first, descending)
                     : TextRowOrder(SGCells->Table(), ClickCol, first, descending);
        SGCells->ChangeCells([&](TextTable& t) { t.ReorderRows(first, order); });
    });
}

void TfTableEditor::Data_TransposeTableClick() {
    const TextTable& cells = SGCells->Table();
    // The counts are swapped: the new grid has as many columns as the old one has rows. They are
    // checked against the limits before any work starts.
    const int64_t cols = cells.RowCount(), rows = cells.ColCount();
    if (!FitsGrid(cols, rows)) return;
    // Built beside the shown table, which stays whole until the new one is complete.
    TextTable transposed;
    bool done = false;
    const bool built = WithMemory([&] {
        // Below ten million cells no window appears. A transpose into 4,000 x 3,000, which is 12
        // million cells, runs with a progress bar.
        if (cols * rows < kTransposeProgressCells) {
            done = cells.TransposeInto(transposed);
            return;
        }
        ProgressScope::Run(this, 1, kTableEditor, QStringLiteral("Transposing the table..."),
                           [&](ProgressScope& progress) {
                               done = cells.TransposeInto(transposed, progress.Sink());
                           });
    });
    // The shown table is replaced only when building it succeeded and TransposeInto returned true.
    if (built && done) ChangeGridSize(cols, rows, [&](TextTable& t) { t = std::move(transposed); });
}

void TfTableEditor::Data_SetGridDimensionsClick() {
    TInputDialog1 dialog(this);
    dialog.Caption = QStringLiteral("Set table dimensions");
    dialog.Prompt =
        QStringLiteral("Enter new Column and Row numbers (e.g. \"10,20\" = 10 columns,20 rows)");
    RunModal(dialog);
    if (dialog.ResultCode != 0) return;
    int32_t cols = 0, rows = 0;
    if (!ParseGridDimensions(dialog.Text, cols, rows)) {
        ShowMessage(this,
                    QStringLiteral("Please enter two whole numbers of at least 0, columns and "
                                   "rows, e.g. \"10,20\" (at most 100 million cells)."),
                    kTableEditor, MsgIcon::Warning);
        return;
    }
    // Each side gets one more for row and column 0, so "10,20" gives an 11 x 21 grid.
    ChangeGridSize(cols + 1, rows + 1, [&](TextTable& t) { t.SetSize(cols + 1, rows + 1); });
}

void TfTableEditor::TB_FindClick() {
    TInputDialog1 dialog(this);
    dialog.Items = FindHistory;
    RunModal(dialog);
    if (dialog.ResultCode != 0) return;
    // A blank search still runs but is not entered into the history.
    if (!dialog.Text.trimmed().isEmpty()) EnterFindHistory(FindHistory, dialog.Text);
    WithMemory([&] {
        std::string found = FindInTable(SGCells->Table(), dialog.Text, SGCells->RowMarks);
        if (found.empty()) return;
        found.pop_back(); // each line ends with LF; the memo adds its own
        Info_Memo->appendPlainText(
            QString::fromUtf8(found.data(), static_cast<qsizetype>(found.size())));
    });
    // The search is given RowMarks, so the backgrounds are redrawn even when nothing was found.
    SGCells->BackgroundsChanged();
}

bool TfTableEditor::LoadTableFile(const QString& path, bool dropped) {
    std::string bytes;
    int err = 0;
    bool read = false;
    // A failed allocation has already been reported by WithMemory, so this returns without another
    // message.
    if (!WithMemory([&] { read = ReadWholeFile(LocalPath(path), bytes, err); })) return false;
    TableTextShape shape;
    // The shape is measured only after a successful read, and a file with no lines counts as
    // empty.
    if (!read || (shape = MeasureTableText(bytes)).Lines == 0) {
        ShowMessage(this, QStringLiteral("Empty or un-readable file"), kTableEditor,
                    MsgIcon::Warning);
        return false;
    }
    const std::string utf16 = Utf16Refusal(bytes, QDir::toNativeSeparators(path).toStdString());
    if (!utf16.empty()) {
        ShowMessage(this, QString::fromStdString(utf16), kTableEditor, MsgIcon::Warning);
        return false;
    }
    // Opening adds 10 spare rows, and 10 spare columns when the file has more fields than there
    // are inner columns; a drop sizes the grid exactly. For example, 5 lines of 3 fields opened
    // into 20 columns give 20 x 15, while dropped they give 4 x 6.
    const int64_t rows = shape.Lines + (dropped ? 1 : 10);
    int64_t cols = SGCells->ColCount();
    if (dropped)
        cols = shape.MaxFields + 1;
    else if (shape.MaxFields > cols - 1)
        cols = shape.MaxFields + 10;
    return ChangeGridSize(cols, rows, [&](TextTable& t) {
        FillTableText(t, bytes, static_cast<int32_t>(cols), static_cast<int32_t>(rows), dropped);
    });
}

void TfTableEditor::File_OpenClick() {
    const QString path = AskFileName(
        this, {FileDialogKind::Open, QStringLiteral("Open data table"), FileName, kFilter});
    if (path.isEmpty()) return;
    FileName = path;
    // It beeps on success, and each failure has already shown its own message. FileName stays set
    // even when the load fails.
    if (LoadTableFile(path, false)) Beep();
}

void TfTableEditor::HandleDroppedFiles(const QStringList& files) {
    // Only the last file of a multi-file drop is loaded.
    if (files.isEmpty() || !LoadTableFile(files.last(), true)) return;
    // This acts as if the header of column 1 had been pressed, so Copy and Paste work on columns
    // next.
    ClickRow = 0;
    ClickCol = 1;
    SG->SetColWidth(0, 50);
}

void TfTableEditor::File_SaveAsClick() {
    // A name without a suffix gets ".txt" before the dialog proposes it.
    if (!FileName.isEmpty() && QFileInfo(FileName).suffix().isEmpty())
        FileName += QStringLiteral(".txt");
    const QString path = AskFileName(
        this, {FileDialogKind::Save, QStringLiteral("Save data table"), FileName, kFilter});
    if (path.isEmpty()) return;
    std::string error;
    bool saved = false;
    // Only running out of memory is caught here; WriteWholeFile reports its own errors through
    // `error`.
    try {
        saved = WriteWholeFile(LocalPath(path), TableSaveText(SGCells->Table()), error);
    } catch (const std::bad_alloc&) {
        error = "Not enough memory.";
    }
    if (!saved)
        ShowMessage(this,
                    QStringLiteral("Could not save \"%1\".\n\n%2")
                        .arg(QDir::toNativeSeparators(path), QString::fromStdString(error)),
                    kTableEditor, MsgIcon::Stop);
}

void TfTableEditor::PrintTo(QPrinter& printer) {
    std::vector<int> widths;
    // The table is printed with the column widths the view shows, column 0 included.
    for (int c = 0; c < SGCells->ColCount(); ++c) widths.push_back(SG->ColWidth(c));
    if (!PrintTable(printer, *SGCells, widths))
        ShowMessage(this, QStringLiteral("The table could not be printed."), kTableEditor,
                    MsgIcon::Stop);
}

void TfTableEditor::File_PrintClick() {
    QPrinter printer(QPrinter::HighResolution); // the default printer, no dialog
    // Without any printer set up Qt falls back on a PDF file that has no name.
    if (printer.outputFormat() != QPrinter::NativeFormat) {
        ShowMessage(this, QStringLiteral("No printer is available: the table was not printed."),
                    kTableEditor, MsgIcon::Stop);
        return;
    }
    PrintTo(printer);
}

void TfTableEditor::dragEnterEvent(QDragEnterEvent* event) {
    AcceptFileDrag(event);
}

void TfTableEditor::dropEvent(QDropEvent* event) {
    HandleDroppedFiles(TakeDroppedFiles(event));
}

void TableSetColumn(TfTableEditor& editor, int32_t col, const QString& text, QChar delim) {
    // Negative columns are ignored. A trailing delimiter ends the last field instead of starting
    // an empty one: "a;b;" gives 2 rows, "" gives none, and "a;;b" gives 3 with an empty middle
    // row.
    if (col < 0) return;
    QStringList fields = text.split(delim);
    if (text.isEmpty() || text.endsWith(delim)) fields.removeLast();
    // The grid grows to col + 1 columns and to one row per field, starting at row 0.
    FillGrid(*editor.SGCells, col + 1, static_cast<int32_t>(fields.size()), [&](TextTable& t) {
        for (qsizetype r = 0; r < fields.size(); ++r)
            t.SetCell(col, static_cast<int32_t>(r), fields[r].toUtf8().toStdString());
    });
}

void TableSetRow(TfTableEditor& editor, int32_t row, const QString& text, QChar delim) {
    if (row < 0) return;
    QStringList fields = text.split(delim);
    // Unlike TableSetColumn, a trailing delimiter keeps its empty last field; only empty text
    // gives no fields.
    if (text.isEmpty()) fields.clear();
    FillGrid(*editor.SGCells, static_cast<int32_t>(fields.size()) + 1, row + 1, [&](TextTable& t) {
        // Column 0 of the row gets the row number, so row 3 gets "3", and the fields start in
        // column 1.
        t.SetCell(0, row, std::to_string(row));
        for (qsizetype c = 0; c < fields.size(); ++c)
            t.SetCell(static_cast<int32_t>(c) + 1, row, fields[c].toUtf8().toStdString());
    });
}
