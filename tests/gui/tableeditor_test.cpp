/*
 * Drives the table editor window through its grid headers, cells, menus and dialogs as a user
 * would, and checks the model, the files written, the clipboard and the messages shown. Tests in
 * the fixture share one shown editor, captured message boxes, a beep counter and a temporary
 * folder. Modal and file dialogs are answered in advance by answerer objects, which must exist
 * before the action that opens the dialog. Modifier keys are forced with SetModifierOverride, and
 * TearDown resets them after each test.
 */
#include "addresslimit.h"
#include "gridview.h"
#include "guitest.h"
#include "inputdialog1.h"
#include "registry.h"
#include "tableeditor.h"
#include "tableeditormodel.h"
#include "tablelogic.h"
#include "tableprint.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <climits>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

// Returns an empty array when the file cannot be opened, so a comparison fails instead of the test
// stopping.
QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// On failure the ASSERT ends only this helper; the calling test goes on.
void Write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Lists a column over every row, fixed rows included.
QStringList Column(const TfTableEditor& e, int col) {
    QStringList cells;
    for (int r = 0; r < e.SGCells->RowCount(); ++r) cells << e.SGCells->Cell(col, r);
    return cells;
}

// Presses a fixed cell (row < FixedRows or col < FixedCols) with the mouse, as a user would.
void ClickFixed(TfTableEditor& e, int col, int row, Qt::MouseButton button = Qt::LeftButton) {
    // A row above FixedRows lies in the top header; any other fixed cell lies in the side header.
    TGridHeader* header = row < e.SGCells->FixedRows() ? e.SG->Top() : e.SG->Side();
    int along = 0, across = 0;
    if (header == e.SG->Top()) {
        // Header sections start at the first unfixed column, so FixedCols is subtracted; the
        // offsets of 10 and 5 put the press inside the section.
        along = header->sectionViewportPosition(col - e.SGCells->FixedCols()) + 10;
        // The top header stacks one strip per fixed row, so the heights of the strips above are
        // summed to reach the wanted row.
        for (int k = 0; k < row; ++k) across += header->Strip(k);
    } else {
        along = header->sectionViewportPosition(row - e.SGCells->FixedRows()) + 5;
        for (int k = 0; k < col; ++k) across += header->Strip(k);
    }
    const QPoint at = header == e.SG->Top() ? QPoint(along, across + 5) : QPoint(across + 5, along);
    QTest::mouseClick(header->viewport(), button, {}, at);
}

// Presses the centre of an ordinary cell, mapped to the view through the model's grid index.
void ClickCell(TfTableEditor& e, int col, int row) {
    const QRect cell = e.SG->visualRect(e.SGCells->GridIndex(col, row));
    QTest::mouseClick(e.SG->viewport(), Qt::LeftButton, {}, cell.center());
}

std::vector<int> Marked(const std::vector<bool>& marks) {
    std::vector<int> on;
    for (size_t i = 0; i < marks.size(); ++i)
        if (marks[i]) on.push_back(static_cast<int>(i));
    return on;
}

// Queues the answer for the next input dialog: the dialog is shown, given the text and confirmed
// with OK.
void AnswerInput(ModalAnswerer& modal, const QString& text) {
    modal.Expect<TInputDialog1>([text](TInputDialog1& d) {
        d.FormShow();
        d.CB->setEditText(text);
        d.Button_OKClick();
        return int(QDialog::Accepted);
    });
}

class TableEditorTest : public ::testing::Test {
  protected:
    // Every test gets a shown editor of 700 × 500, exposed before any mouse press so that the
    // presses reach it.
    void SetUp() override {
        editor.resize(700, 500);
        editor.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    }
    // A modifier override left in place would reach the next test.
    void TearDown() override { SetModifierOverride(std::nullopt, std::nullopt); }
    MessageCapture messages;
    BeepCounter beeps;
    QTemporaryDir dir;
    // Declared last, the editor is destroyed before the captures and the folder.
    TfTableEditor editor;
};

TEST_F(TableEditorTest, HeaderPressesMarkByButtonAndKeys) {
    editor.SGCells->SetSize(10, 10);
    auto& cols = editor.SGCells->ColMarks;
    auto& rows = editor.SGCells->RowMarks;
    // A plain press toggles a single column mark and records the pressed cell; a press with the
    // first override flag set, followed by one with the second flag set, marks the whole range 5
    // to 8.
    ClickFixed(editor, 3, 0);
    EXPECT_EQ(Marked(cols), (std::vector<int>{3}));
    EXPECT_EQ(editor.ClickCol, 3);
    EXPECT_EQ(editor.ClickRow, 0);
    ClickFixed(editor, 3, 0);
    EXPECT_TRUE(Marked(cols).empty());
    SetModifierOverride(true, false);
    ClickFixed(editor, 5, 0);
    SetModifierOverride(false, true);
    ClickFixed(editor, 8, 0);
    EXPECT_EQ(Marked(cols), (std::vector<int>{5, 6, 7, 8}));
    // The fixed cell of a marked column is drawn darker on screen.
    QTest::qWait(20);
    const QImage top = editor.SG->Top()->grab().toImage();
    const int x6 = editor.SG->Top()->sectionViewportPosition(5) + 10;
    const int x1 = editor.SG->Top()->sectionViewportPosition(0) + 10;
    // Section 5 is column 6, which is marked, so each channel of the header grey is 64 darker;
    // section 0 is column 1, which is unmarked.
    EXPECT_EQ(QColor(top.pixel(x6, 20)), QColor(212 - 64, 208 - 64, 200 - 64));
    EXPECT_EQ(QColor(top.pixel(x1, 20)), QColor(212, 208, 200));

    // Right presses add to two or more marks, else replace; a middle press always replaces.
    SetModifierOverride(false, false);
    // With no modifier, the press on row 4 replaces the single mark on row 2; with the first flag,
    // row 6 is added, and the plain right press on row 7 then adds as well because two rows are
    // already marked.
    ClickFixed(editor, 0, 2, Qt::RightButton);
    ClickFixed(editor, 0, 4, Qt::RightButton);
    EXPECT_EQ(Marked(rows), (std::vector<int>{4}));
    SetModifierOverride(true, false);
    ClickFixed(editor, 0, 6, Qt::RightButton);
    SetModifierOverride(false, false);
    ClickFixed(editor, 0, 7, Qt::RightButton);
    EXPECT_EQ(Marked(rows), (std::vector<int>{4, 6, 7}));
    ClickFixed(editor, 0, 2, Qt::MiddleButton);
    EXPECT_EQ(Marked(rows), (std::vector<int>{2}));
    // A press on an ordinary cell marks nothing.
    ClickCell(editor, 4, 4);
    EXPECT_EQ(Marked(rows), (std::vector<int>{2}));
    // The press on the ordinary cell still records its column.
    EXPECT_EQ(editor.ClickCol, 4);
}

TEST_F(TableEditorTest, CellColoursFollowEdgesRulesBandsAndMarks) {
    TTableEditorModel& m = *editor.SGCells;
    m.SetSize(10, 6);
    m.SetCell(8, 1, QStringLiteral("10.5"));
    m.SetCell(8, 2, QStringLiteral("10"));
    m.SetCell(2, 1, QStringLiteral("5abc"));
    m.SetCell(2, 2, QStringLiteral("7"));
    // Both rules test column 2 against a number and give a colour: "5abc" gets rule 2's green and
    // "7" gets rule 1's blue.
    m.Rules[1] = {2, 1, 6.0f, 0, 0, 255};
    m.Rules[2] = {2, 0, 5.0f, 0, 255, 0};
    m.RuleCount = 2;
    const QColor white(255, 255, 255);
    // Cells in column 0 and in row 0 are fixed and get the grey 212, 208, 200.
    EXPECT_EQ(m.CellColour(0, 3), QColor(212, 208, 200));
    EXPECT_EQ(m.CellColour(3, 0), QColor(212, 208, 200));
    // In column 8, "10.5" gets a pale red while "10" stays white.
    EXPECT_EQ(m.CellColour(8, 1), QColor(255, 223, 223));
    EXPECT_EQ(m.CellColour(8, 2), white);
    EXPECT_EQ(m.CellColour(2, 1), QColor(0, 255, 0)); // leading number 5
    EXPECT_EQ(m.CellColour(2, 2), QColor(0, 0, 255));
    // With bands of two rows, row 2 is tinted 239 grey while row 3 stays white.
    m.BandRows = 2;
    EXPECT_EQ(m.CellColour(3, 2), QColor(239, 239, 239));
    EXPECT_EQ(m.CellColour(3, 3), white);
    // A cell in both a marked row and a marked column is 127 grey; a cell only in the marked row
    // is 191.
    m.RowMarks[3] = true;
    m.ColMarks[3] = true;
    EXPECT_EQ(m.CellColour(3, 3), QColor(127, 127, 127));
    EXPECT_EQ(m.CellColour(4, 3), QColor(191, 191, 191));
    // The model's background role returns the same colour that CellColour gives.
    EXPECT_EQ(m.data(m.GridIndex(2, 2), Qt::BackgroundRole).value<QColor>(), QColor(0, 0, 255));
}

TEST_F(TableEditorTest, OpenAndSaveAsKeepBytesAndLeaveNoStaleCell) {
    // The wide row 25 leaves 15 columns, and leaves stale text beyond the three columns of the
    // file opened next.
    TableSetRow(editor, 25, QStringLiteral("a\tb\tc\td\te\tf\tg\th\ti\tj\tk\tl\tm\tn"), '\t');
    editor.SGCells->SetCell(0, 0, QStringLiteral("corner"));
    const QByteArray file = "ID\tName\tValue\r\n1\tal\xe9\t3.5\r\n2\tb\xc3\xa9r\t7\r\n";
    const QString in = dir.filePath(QStringLiteral("in.txt"));
    Write(in, file);
    {
        FileDialogAnswerer answer({in});
        editor.File_OpenClick();
        ASSERT_EQ(answer.requests.size(), 1u);
        EXPECT_EQ(answer.requests[0].caption, QStringLiteral("Open data table"));
    }
    EXPECT_EQ(editor.FileName, in);
    // The load beeps once.
    EXPECT_EQ(beeps.count, 1);
    EXPECT_EQ(editor.SGCells->RowCount(), 13);
    EXPECT_EQ(editor.SGCells->ColCount(), 15); // columns only grow
    // A lone Latin-1 byte and its UTF-8 form both read as é.
    EXPECT_EQ(editor.SGCells->Cell(2, 2), QStringLiteral("al\u00e9"));
    EXPECT_EQ(editor.SGCells->Cell(2, 3), QStringLiteral("b\u00e9r"));
    EXPECT_EQ(editor.SGCells->Cell(5, 2), QString()); // stale cells gone
    EXPECT_EQ(editor.SGCells->Cell(0, 0), QStringLiteral("corner"));

    const QString out = dir.filePath(QStringLiteral("out.txt"));
    {
        FileDialogAnswerer answer({out});
        editor.File_SaveAsClick();
        EXPECT_EQ(answer.requests[0].caption, QStringLiteral("Save data table"));
    }
    // Save As writes back exactly the bytes that were read, including the Latin-1 byte of the
    // unedited cell.
    EXPECT_EQ(ReadAll(out), file);

    // X at (4, 1), Y at (2, 3); the edited cell is written as UTF-8.
    editor.SGCells->SetSize(1, 1);
    editor.SGCells->SetSize(6, 6);
    editor.SGCells->SetCell(4, 1, QStringLiteral("X"));
    editor.SGCells->setData(editor.SGCells->GridIndex(2, 3), QStringLiteral("\u00e9"),
                            Qt::EditRole);
    // The suggested path comes from FileName with .txt appended.
    editor.FileName = dir.filePath(QStringLiteral("named"));
    {
        FileDialogAnswerer answer({out});
        editor.File_SaveAsClick();
        EXPECT_EQ(answer.requests[0].directory, dir.filePath(QStringLiteral("named.txt")));
    }
    // The empty row 2 is left out, the fixed column 0 is not written, and each line runs from
    // column 1 to the last column holding text anywhere in the table.
    EXPECT_EQ(ReadAll(out), QByteArray("\t\t\tX\r\n\t\xc3\xa9\t\t\r\n"));

    // An empty file and a UTF-16 ("Unicode text") export change nothing.
    const QString empty = dir.filePath(QStringLiteral("empty.txt"));
    Write(empty, "");
    const QString unicode = dir.filePath(QStringLiteral("unicode.txt"));
    Write(unicode, QByteArray("\xFF\xFEI\0D\0\t\0N\0\r\0\n\0", 14));
    // Both answers are queued: the first Open gets the empty file and the second gets the UTF-16
    // one.
    FileDialogAnswerer answer({empty, unicode});
    editor.File_OpenClick();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Empty or un-readable file"));
    editor.File_OpenClick();
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].text, Utf16RefusalOf(unicode));
    EXPECT_EQ(editor.SGCells->Cell(4, 1), QStringLiteral("X"));
    EXPECT_EQ(editor.SGCells->Cell(1, 1), QString());

    // A save that fails on the way (here: files may grow to 4 bytes) keeps the file and says why.
    {
        // The file size limit is lowered to 4 bytes only around the save, with SIGXFSZ ignored so
        // that the write fails with an error rather than ending the process; both are restored
        // before any assertion can return.
        rlimit previous{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
        rlimit small = previous;
        small.rlim_cur = 4;
        const auto handler = std::signal(SIGXFSZ, SIG_IGN);
        FileDialogAnswerer again({out});
        setrlimit(RLIMIT_FSIZE, &small);
        editor.File_SaveAsClick();
        setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, handler);
    }
    ASSERT_EQ(messages.shown.size(), 3u);
    EXPECT_EQ(messages.shown[2].text, QStringLiteral("Could not save \"%1\".\n\nCannot write file: "
                                                     "%1 (File too large)")
                                          .arg(out));
    // out keeps its earlier contents.
    EXPECT_EQ(ReadAll(out), QByteArray("\t\t\tX\r\n\t\xc3\xa9\t\t\r\n"));
}

TEST_F(TableEditorTest, ClipboardCopiesAndPastes) {
    QClipboard* clip = QGuiApplication::clipboard();
    editor.SGCells->SetSize(5, 5);
    editor.SGCells->SetCell(3, 3, QStringLiteral("kept"));
    clip->setText(QStringLiteral("a\tb\r\nc\u00e9d\tbeyond\tgrid"));
    // The header press on column 3 makes the paste start at row 1 of that column. Fields past
    // column 4 are dropped rather than widening the grid, and the rows below the pasted lines keep
    // their text.
    ClickFixed(editor, 3, 0);
    editor.TB_PasteClick();
    EXPECT_EQ(editor.SGCells->Cell(3, 1), QStringLiteral("a"));
    EXPECT_EQ(editor.SGCells->Cell(4, 1), QStringLiteral("b"));
    // The é of the pasted line arrives as a space.
    EXPECT_EQ(editor.SGCells->Cell(3, 2), QStringLiteral("c d"));
    EXPECT_EQ(editor.SGCells->Cell(3, 3), QStringLiteral("kept"));
    EXPECT_EQ(editor.SGCells->ColCount(), 5);
    // After a press on an ordinary cell the paste starts there.
    clip->setText(QStringLiteral("z"));
    ClickCell(editor, 2, 4);
    editor.TB_PasteClick();
    EXPECT_EQ(editor.SGCells->Cell(2, 4), QStringLiteral("z"));

    TableSetRow(editor, 1, QStringLiteral("p\t\tq"), '\t');
    TableSetRow(editor, 2, QStringLiteral("r"), '\t');
    editor.SGCells->SetCell(4, 2, QStringLiteral("last"));
    // Rows 1 and 2 are marked; the copy starts each line with the row number from column 0 and
    // puts no CRLF after the last line.
    ClickFixed(editor, 0, 1);
    SetModifierOverride(true, false);
    ClickFixed(editor, 0, 2);
    editor.TB_CopyClick();
    EXPECT_EQ(clip->text(), QStringLiteral("1\tp\t\tq\tb\r\n2\tr\t\tc d\tlast"));
    // Copy All writes rows 1 to 4, leaves out row 0, and puts CRLF after every line but the last.
    editor.TB_CopyAllClick();
    EXPECT_EQ(clip->text(), QStringLiteral("1\tp\t\tq\tb\r\n2\tr\t\tc d\tlast\r\n\t\t\tkept\t\r\n"
                                           "\t\tz\t\t"));

    // Text copied from other programs ends its lines with LF alone.
    SetModifierOverride(false, false);
    clip->setText(QStringLiteral("Age\t61\t52\nGrade\t2\t3\n"));
    ClickFixed(editor, 1, 0);
    // The LF-ended lines fill columns 1 to 3 from row 1, replacing what was there, while row 3
    // keeps "kept".
    editor.TB_Paste->trigger();
    EXPECT_EQ(Column(editor, 1), (QStringList{"", "Age", "Grade", "", ""}));
    EXPECT_EQ(Column(editor, 3), (QStringList{"", "52", "3", "kept", ""}));
}

TEST_F(TableEditorTest, SortsFromTheFirstUnfixedRowAndKeepsEqualKeysInOrder) {
    editor.SGCells->SetSize(3, 5);
    const QStringList keys = {QStringLiteral("Key"), QStringLiteral("File name"),
                              QStringLiteral("3"), QStringLiteral("10"), QStringLiteral("2")};
    for (int r = 0; r < 5; ++r) editor.SGCells->SetCell(1, r, keys[r]);
    // With two fixed rows, sorting starts at row 2. Each code is judged by its result: 11 orders
    // by number ascending, 21 by text ascending and 12 by number descending.
    editor.SGCells->SetFixed(1, 2);
    ClickFixed(editor, 1, 0);
    editor.SortClick(11);
    EXPECT_EQ(Column(editor, 1), (QStringList{"Key", "File name", "2", "3", "10"}));
    editor.SortClick(21);
    EXPECT_EQ(Column(editor, 1), (QStringList{"Key", "File name", "10", "2", "3"}));
    editor.SortClick(12);
    EXPECT_EQ(Column(editor, 1), (QStringList{"Key", "File name", "10", "3", "2"}));
    editor.SGCells->SetCell(2, 2, QStringLiteral("first"));
    editor.SGCells->SetCell(1, 3, QStringLiteral("10"));
    editor.SortClick(22); // "2", then both "10" in their order
    EXPECT_EQ(Column(editor, 1), (QStringList{"Key", "File name", "2", "10", "10"}));
    // Whole rows move, and equal keys keep their order: "first", which sat in the first row
    // holding 10, ends in row 3, the first 10 after the sort.
    EXPECT_EQ(editor.SGCells->Cell(2, 3), QStringLiteral("first"));
}

TEST_F(TableEditorTest, GridDimensionsAreStrictNumbers) {
    // Sizes are read as two whole numbers around a comma, with spaces allowed. 10000,10000 would
    // need 10001 × 10001 = 100,020,001 cells once the fixed row and column are added, which is
    // above the 100 million limit.
    const std::pair<QString, bool> cases[] = {
        {QStringLiteral("10,20"), true},       {QStringLiteral(" 3 , 4 "), true},
        {QStringLiteral("10;20"), false},      {QStringLiteral("a,2"), false},
        {QStringLiteral("1.5,2"), false},      {QStringLiteral("-1,5"), false},
        {QStringLiteral("10000,10000"), false}};
    for (const auto& [text, ok] : cases) {
        editor.SGCells->SetSize(5, 5);
        messages.shown.clear();
        ModalAnswerer modal;
        AnswerInput(modal, text);
        editor.Data_SetGridDimensionsClick();
        EXPECT_EQ(messages.shown.size(), ok ? 0u : 1u) << text.toStdString();
        if (!ok) {
            EXPECT_EQ(editor.SGCells->ColCount(), 5) << text.toStdString();
        }
    }
    EXPECT_EQ(editor.SGCells->ColCount(), 5);
    ModalAnswerer modal;
    AnswerInput(modal, QStringLiteral("10,20"));
    editor.Data_SetGridDimensionsClick();
    // The entered size leaves out the fixed column and row, so 10,20 gives 11 × 21.
    EXPECT_EQ(editor.SGCells->ColCount(), 11);
    EXPECT_EQ(editor.SGCells->RowCount(), 21);

    TableSetRow(editor, 2, QStringLiteral("a\tb"), '\t');
    // Transposing swaps the counts and mirrors the cells: b stays on the diagonal at (2, 2), and
    // row 2's number moves to row 0 of column 2.
    editor.Data_TransposeTableClick();
    EXPECT_EQ(editor.SGCells->ColCount(), 21);
    EXPECT_EQ(editor.SGCells->RowCount(), 11);
    EXPECT_EQ(editor.SGCells->Cell(2, 2), QStringLiteral("b"));
    EXPECT_EQ(editor.SGCells->Cell(2, 0), QStringLiteral("2"));
}

TEST_F(TableEditorTest, SizesTheGridCannotShowAreRefusedAndTheTableKept) {
    // 2^31 - 1 pixels: columns of 64 pixels, rows of 24.
    const auto refusal = [](const char* size) {
        return QStringLiteral("A grid of %1 (columns x rows) is too large to show: the grid shows "
                              "at most 33554431 columns and at most 89478485 rows. The table is "
                              "kept as it was.")
            .arg(QLatin1String(size));
    };
    editor.SGCells->SetSize(3, 4);
    editor.SGCells->SetCell(2, 3, QStringLiteral("kept"));
    {
        ModalAnswerer modal;
        // 40,000,000 columns exceed 33,554,431 and are refused, and the message gives the size as
        // entered.
        AnswerInput(modal, QStringLiteral("40000000,1"));
        editor.Data_SetGridDimensions->trigger();
    }
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, refusal("40000000 x 1"));
    EXPECT_EQ(editor.SGCells->ColCount(), 3);
    EXPECT_EQ(editor.SGCells->RowCount(), 4);
    EXPECT_EQ(editor.SGCells->Cell(2, 3), QStringLiteral("kept"));

    // As many rows are shown, but not as many columns.
    {
        ModalAnswerer modal;
        // 33,554,433 rows fit within 89,478,485, but transposing them would need 33,554,432
        // unfixed columns, one more than the limit.
        AnswerInput(modal, QStringLiteral("0,33554432"));
        editor.Data_SetGridDimensions->trigger();
    }
    ASSERT_EQ(messages.shown.size(), 1u);
    ASSERT_EQ(editor.SGCells->RowCount(), 33554433);
    editor.Data_TransposeTable->trigger();
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].text, refusal("33554432 x 0"));
    EXPECT_EQ(editor.SGCells->ColCount(), 1);
    EXPECT_EQ(editor.SGCells->RowCount(), 33554433);

    // At the most columns, a column widened by its edge or fitted by a double click grows only as
    // far as the header can measure.
    {
        ModalAnswerer modal;
        // At 33,554,431 columns of 64 pixels the header is 2,147,483,584 pixels long, 63 short of
        // INT_MAX, so a drag of 100 pixels widens the first section by only 63.
        AnswerInput(modal, QStringLiteral("33554431,1"));
        editor.Data_SetGridDimensions->trigger();
    }
    ASSERT_EQ(messages.shown.size(), 2u);
    TGridHeader* top = editor.SG->Top();
    const int edge = top->sectionViewportPosition(0) + top->sectionSize(0) - 1;
    QTest::mousePress(top->viewport(), Qt::LeftButton, {}, QPoint(edge, 5));
    const QPointF beyond(edge + 100, 5);
    // The move is sent as an event with the left button held, so the header treats it as a drag of
    // its edge.
    QMouseEvent drag(QEvent::MouseMove, beyond, top->viewport()->mapToGlobal(beyond), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(top->viewport(), &drag);
    QTest::mouseRelease(top->viewport(), Qt::LeftButton, {}, beyond.toPoint());
    EXPECT_EQ(top->sectionSize(0), 64 + 63);
    EXPECT_EQ(top->length(), INT_MAX);
    // A double click on the next edge would fit the 200-character text, but with no length left
    // the section stays at 64.
    editor.SGCells->SetCell(2, 1, QString(200, QLatin1Char('W')));
    QTest::mouseDClick(top->viewport(), Qt::LeftButton, {},
                       QPoint(top->sectionViewportPosition(1) + top->sectionSize(1) - 1, 5));
    EXPECT_EQ(top->sectionSize(1), 64);
    EXPECT_EQ(top->length(), INT_MAX);

    // A row more would pass 100 million cells.
    ClickFixed(editor, 0, 1);
    // Inserting a third row would need 33,554,432 × 3 = 100,663,296 cells; the message gives the
    // size without the fixed column and row.
    editor.TB1_Insert->trigger();
    ASSERT_EQ(messages.shown.size(), 3u);
    EXPECT_EQ(
        messages.shown[2].text,
        QStringLiteral("A grid of 33554431 x 2 (columns x rows) is too large: the table editor "
                       "holds at most 100 million cells. The table is kept as it was."));
    EXPECT_EQ(editor.SGCells->RowCount(), 2);

    // The transpose shows its progress.
    bool progressShown = false;
    // The zero-delay timer runs inside the transpose's event processing and records whether the
    // progress window is visible at that moment.
    QTimer::singleShot(0, [&progressShown] {
        for (const QWidget* w : QApplication::topLevelWidgets())
            progressShown |= w->inherits("TCluster_Progress") && w->isVisible();
    });
    editor.Data_TransposeTable->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(progressShown);
    EXPECT_EQ(editor.SGCells->RowCount(), 33554432);
    // The long text moves from (2, 1) to (1, 2).
    EXPECT_EQ(editor.SGCells->Cell(1, 2), QString(200, QLatin1Char('W')));
}

TEST_F(TableEditorTest, OutOfMemoryLeavesTheTableWhole) {
    // The small file is opened first, so its bytes are the table that must be kept. Under a 256 MB
    // address-space limit, both the large file and a 20,000,000-row grid then fail for lack of
    // memory, each with the same message.
    if (!kAddressLimitWorks) GTEST_SKIP() << "no address-space limit under the address sanitizer";
    const QByteArray file = "ID\tName\r\n1\tal\xe9\r\n";
    const QString small = dir.filePath(QStringLiteral("small.txt"));
    Write(small, file);
    // 2,000 lines of 20,000 fields: 80 MB, which take far more as cells.
    const QString large = dir.filePath(QStringLiteral("large.txt"));
    {
        // Each line holds 20,000 one-letter fields separated by tabs, with a newline in place of
        // the last tab.
        QByteArray line = QByteArray("x\t").repeated(20000);
        line.back() = '\n';
        QFile f(large);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        for (int i = 0; i < 2000; ++i) ASSERT_EQ(f.write(line), line.size());
    }
    {
        FileDialogAnswerer answer({small});
        editor.File_Open->trigger();
    }
    {
        AddressSpaceLimit limit(size_t(256) << 20);
        ASSERT_TRUE(limit.set);
        FileDialogAnswerer answer({large});
        editor.File_Open->trigger();
        ModalAnswerer modal;
        // The 20,000,001 × 2 cells stay under the 100 million cell limit, so this refusal comes
        // from memory alone.
        AnswerInput(modal, QStringLiteral("1,20000000"));
        editor.Data_SetGridDimensions->trigger();
    }
    ASSERT_EQ(messages.shown.size(), 2u);
    for (const MessageRecord& m : messages.shown)
        EXPECT_EQ(m.text,
                  QStringLiteral("Not enough memory for the table. The table is kept as it was."));
    const QString out = dir.filePath(QStringLiteral("out.txt"));
    {
        FileDialogAnswerer answer({out});
        editor.File_SaveAs->trigger();
    }
    // Saving afterwards writes the small file's bytes unchanged.
    EXPECT_EQ(ReadAll(out), file);
}

TEST_F(TableEditorTest, FindMarksRowsAndKeepsTheSearchedTexts) {
    editor.SGCells->SetSize(4, 5);
    editor.SGCells->SetCell(2, 1, QStringLiteral("ABC"));
    editor.SGCells->SetCell(1, 2, QStringLiteral("xabcx"));
    editor.SGCells->SetCell(3, 3, QStringLiteral("\u00c4bc"));
    {
        ModalAnswerer modal;
        // With the \fw prefix only row 1's ABC matches, so xabcx in row 2 is not found; the info
        // memo shows the matching row's cells 1 to 3.
        AnswerInput(modal, QStringLiteral("\\fw abc"));
        editor.TB_FindClick();
    }
    EXPECT_EQ(Marked(editor.SGCells->RowMarks), (std::vector<int>{1}));
    EXPECT_EQ(editor.Info_Memo->toPlainText(), QStringLiteral("\tABC\t"));
    {
        ModalAnswerer modal;
        // A cell that matches either word in any case, Ä and ä included, marks its row, which
        // gives rows 1 to 3; the history keeps the newest text first.
        AnswerInput(modal, QStringLiteral("abc \u00e4BC"));
        editor.TB_FindClick();
    }
    EXPECT_EQ(Marked(editor.SGCells->RowMarks), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(editor.FindHistory,
              (QStringList{QStringLiteral("abc \u00e4BC"), QStringLiteral("\\fw abc")}));
    // Offered in the dialog; a text met again in another case moves to the top; ten kept.
    for (int i = 1; i <= 10; ++i) EnterFindHistory(editor.FindHistory, QString::number(i));
    ModalAnswerer modal;
    modal.Expect<TInputDialog1>([](TInputDialog1& d) {
        d.FormShow();
        EXPECT_EQ(d.CB->count(), 10);
        EXPECT_EQ(d.CB->itemText(0), QStringLiteral("abc \u00e4BC"));
        d.CB->setEditText(QStringLiteral("ABC \u00c4bc"));
        d.Button_OKClick();
        return int(QDialog::Accepted);
    });
    // The dialog is answered with the same text in another case, which replaces abc äBC at the top
    // rather than adding a second entry.
    EnterFindHistory(editor.FindHistory, QStringLiteral("abc \u00e4BC"));
    editor.TB_FindClick();
    EXPECT_EQ(editor.FindHistory.size(), 10);
    EXPECT_EQ(editor.FindHistory.front(), QStringLiteral("ABC \u00c4bc"));
    EXPECT_EQ(editor.FindHistory.count(QStringLiteral("abc \u00e4BC")), 0);
}

TEST_F(TableEditorTest, InsertAndDeleteWorkOnTheMarkedRowsOrColumns) {
    editor.SGCells->SetSize(4, 5);
    for (int r = 1; r < 5; ++r) editor.SGCells->SetCell(1, r, QString::number(r));
    // Rows 2 and 4 are marked; Insert puts an empty row before each of them and clears the marks.
    ClickFixed(editor, 0, 2);
    SetModifierOverride(true, false);
    ClickFixed(editor, 0, 4);
    editor.TB1_InsertClick();
    EXPECT_EQ(Column(editor, 1), (QStringList{"", "1", "", "2", "3", "", "4"}));
    EXPECT_TRUE(Marked(editor.SGCells->RowMarks).empty());
    // The first-flag override is still set, so rows 2, 5 and 6 are marked together; they hold the
    // two inserted empty rows and 4.
    ClickFixed(editor, 0, 2);
    ClickFixed(editor, 0, 5);
    ClickFixed(editor, 0, 6);
    editor.TB1_DeleteClick();
    EXPECT_EQ(Column(editor, 1), (QStringList{"", "1", "2", "3"}));
    // A press on column 2's header, still with the override set, marks that column, and Delete
    // removes it.
    ClickFixed(editor, 2, 0);
    editor.TB1_DeleteClick();
    EXPECT_EQ(editor.SGCells->ColCount(), 3);
    // After a press on an ordinary cell they do nothing.
    SetModifierOverride(false, false);
    ClickFixed(editor, 1, 0);
    ClickCell(editor, 1, 1);
    editor.TB1_DeleteClick();
    EXPECT_EQ(editor.SGCells->ColCount(), 3);
}

TEST_F(TableEditorTest, ADropLoadsTheFileAndLeavesTheClipboard) {
    QGuiApplication::clipboard()->setText(QStringLiteral("mine"));
    editor.SGCells->SetSize(8, 9);
    editor.SGCells->SetCell(2, 2, QStringLiteral("stale"));
    const QString first = dir.filePath(QStringLiteral("first.txt"));
    const QString last = dir.filePath(QStringLiteral("last.txt"));
    Write(first, "ignored\n");
    Write(last, "a\tb\tc\nd\n\xe9t\t\xc3\xa9\n");
    // Only the last dropped file is loaded: its three lines give four rows with row numbers in
    // column 0, both encodings of é are read, the stale cell is cleared, and the clipboard keeps
    // its text.
    DropFiles(editor, {first, last});
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("mine"));
    EXPECT_EQ(editor.SGCells->RowCount(), 4);
    EXPECT_EQ(editor.SGCells->ColCount(), 4);
    EXPECT_EQ(Column(editor, 0), (QStringList{"", "1", "2", "3"}));
    EXPECT_EQ(Column(editor, 1), (QStringList{"", "a", "d", "\u00e9t"}));
    EXPECT_EQ(editor.SGCells->Cell(2, 3), QStringLiteral("\u00e9"));
    EXPECT_EQ(editor.SGCells->Cell(2, 2), QString());
    EXPECT_EQ(editor.ClickRow, 0);
    EXPECT_EQ(editor.ClickCol, 1);
    // Column 0 is left at 50 pixels after the load.
    EXPECT_EQ(editor.SG->ColWidth(0), 50);
}

TEST_F(TableEditorTest, CallersFillColumnsAndRows) {
    TableSetColumn(editor, 7, QStringLiteral("Key\tone\ttwo\t"), '\t');
    EXPECT_EQ(editor.SGCells->ColCount(), 8);
    EXPECT_EQ(editor.SGCells->RowCount(), 5); // three fields do not shrink five rows
    EXPECT_EQ(Column(editor, 7), (QStringList{"Key", "one", "two", "", ""}));
    // Six fields grow the column to six rows.
    TableSetColumn(editor, 2, QStringLiteral("a\tb\tc\td\te\tf"), '\t');
    EXPECT_EQ(editor.SGCells->RowCount(), 6);
    // Row 9 makes ten rows; with column 0 numbered, nine fields make ten columns, and a lone space
    // is kept as it is.
    TableSetRow(editor, 9, QStringLiteral(" \tT1\tT2\tT3\tT4\tT5\tT6\tT7\tT8"), '\t');
    EXPECT_EQ(editor.SGCells->RowCount(), 10);
    EXPECT_EQ(editor.SGCells->ColCount(), 10);
    EXPECT_EQ(editor.SGCells->Cell(0, 9), QStringLiteral("9"));
    EXPECT_EQ(editor.SGCells->Cell(1, 9), QStringLiteral(" "));
    EXPECT_EQ(editor.SGCells->Cell(9, 9), QStringLiteral("T8"));
    // A double click on the first row fits the column to its widest text, 40 to 100 pixels.
    editor.SGDblClick(7, 0);
    // Both fitted widths sit 4 pixels above the named bounds: 44 for the short texts and 104 for
    // the 80-character one. A double click on row 1 leaves the width alone.
    EXPECT_EQ(editor.SG->ColWidth(7), 44);
    editor.SGCells->SetCell(7, 3, QString(80, QLatin1Char('W')));
    editor.SGDblClick(7, 1);
    EXPECT_EQ(editor.SG->ColWidth(7), 44);
    editor.SGDblClick(7, 0);
    EXPECT_EQ(editor.SG->ColWidth(7), 104);
}

TEST_F(TableEditorTest, NotifiesClicksWithTheTopRowAndTheClosing) {
    ToolMessageRecorder viewer;
    editor.SGCells->SetSize(4, 8);
    // Before NotifyHandle is set, a press tells no one. Afterwards the cell press at row 5 and the
    // side-header press at row 6 each report 5, and closing sends NotifyArg.
    ClickCell(editor, 2, 3); // nobody to tell yet
    editor.NotifyHandle = viewer.Handle();
    editor.NotifyMessage = WM_TOOL_COMMAND;
    editor.NotifyCode = 0;
    editor.NotifyArg = 9000;
    ClickCell(editor, 2, 5);
    ClickFixed(editor, 0, 6);
    editor.close();
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(viewer.got, (std::vector<std::pair<int, intptr_t>>{{0, 5}, {0, 5}, {0, 9000}}));
}

TEST_F(TableEditorTest, ModeOneAsksBeforeClosingButNotOnUpdate) {
    editor.Mode = 1;
    editor.FormShow();
    EXPECT_TRUE(editor.File_Update->isVisible());
    for (int r = 1; r <= 4; ++r) editor.SGCells->SetCell(2, r, QStringLiteral("x"));
    // MessageCapture answers with OK, so the discard question leaves the window open;
    // File_UpdateClick closes it without asking and sets Mode 5 and ResultCode 0.
    editor.File_ExitClick();
    ASSERT_EQ(messages.shown.size(), 1u); // answered with OK, not Yes: stays open
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Do you want to discard changes?"));
    EXPECT_TRUE(editor.isVisible());
    editor.File_UpdateClick();
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(editor.Mode, 5);
    EXPECT_EQ(editor.ResultCode, 0);
    EXPECT_FALSE(editor.isVisible());
    // With no help text, Help only beeps; with one, it shows the text.
    editor.BB_HelpClick();
    EXPECT_EQ(beeps.count, 1);
    editor.HelpText = QStringLiteral("How to edit");
    editor.BB_HelpClick();
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("How to edit"));
}

TEST_F(TableEditorTest, AutoCloseClosesOnceShown) {
    ToolMessageRecorder owner;
    TfTableEditor viewer;
    // With Command set to AutoClose, the window closes by itself once shown and sends its owner
    // code 0 with NotifyArg 7.
    viewer.Command = QStringLiteral("AutoClose");
    viewer.NotifyHandle = owner.Handle();
    viewer.NotifyMessage = WM_TOOL_COMMAND;
    viewer.NotifyArg = 7;
    viewer.show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !viewer.isVisible(); }));
    EXPECT_EQ(owner.got, (std::vector<std::pair<int, intptr_t>>{{0, 7}}));
}

TEST_F(TableEditorTest, SettingsKeepPlaceSizeAndFindHistoryUnderAnExistingKey) {
    // Settings are stored only under a key that already exists: with none, closing writes nothing.
    // Once the key is made, size and find history come back in the next editor, and a stored Left
    // past the screen is replaced by 10.
    const QString key = QStringLiteral("software\\JX-Quorbel-Test\\Viewer");
    Registry::DeleteKey(key);
    {
        TfTableEditor first;
        first.RegistryKey = key;
        first.show();
        first.FindHistory = {QStringLiteral("nothing stored")};
        first.close();
        EXPECT_FALSE(Registry::KeyExists(key));
    }
    RegKey base;
    ASSERT_TRUE(base.OpenKey(key, true));
    {
        TfTableEditor first;
        first.RegistryKey = key;
        first.show();
        first.resize(333, 222);
        first.FindHistory = {QStringLiteral("b"), QStringLiteral("a")};
        first.close();
    }
    TfTableEditor second;
    second.RegistryKey = key;
    second.show();
    EXPECT_EQ(second.size(), QSize(333, 222));
    EXPECT_EQ(second.FindHistory, (QStringList{QStringLiteral("b"), QStringLiteral("a")}));
    second.close();
    RegKey system;
    // The place is kept in the Table editor\System subkey below the caller's key.
    ASSERT_TRUE(system.OpenKey(key + QStringLiteral("\\Table editor\\System"), false));
    system.WriteInteger(QStringLiteral("Left"),
                        QGuiApplication::primaryScreen()->virtualGeometry().width() + 50);
    TfTableEditor third;
    third.RegistryKey = key;
    third.show();
    EXPECT_EQ(third.x(), 10);
    third.close();
    Registry::DeleteKey(key);
}

TEST_F(TableEditorTest, PrintsEveryRowOnPagesOfAtLeastOneRow) {
    // A 297-high page holds 74 rows, so 101 rows take 2 pages and 74 rows take 1; a 20-high page
    // still gets one row each, so 7 rows need 7 pages.
    EXPECT_EQ(LayoutTablePrint(210, 297, 101).RowsPerPage, 74);
    EXPECT_EQ(LayoutTablePrint(210, 297, 101).Pages, 2);
    EXPECT_EQ(LayoutTablePrint(210, 297, 74).Pages, 1);
    EXPECT_EQ(LayoutTablePrint(50, 20, 7).RowsPerPage, 1);
    EXPECT_EQ(LayoutTablePrint(50, 20, 7).Pages, 7);

    editor.SGCells->SetSize(3, 101);
    for (int r = 0; r < 101; ++r) editor.SGCells->SetCell(1, r, QStringLiteral("row %1").arg(r));
    const QString pdf = dir.filePath(QStringLiteral("table.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageSize(QPageSize(QPageSize::A4));
    editor.PrintTo(printer);
    const QByteArray bytes = ReadAll(pdf);
    ASSERT_TRUE(bytes.startsWith("%PDF"));
    // Page objects are counted by the text followed by a newline, return or space, so /Type /Pages
    // is not counted.
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") +
                  bytes.count("/Type /Page "),
              2);
}

TEST_F(TableEditorTest, PrintWithoutAPrinterSaysThatNoneIsAvailable) {
    // Runs only where no printer is set up.
    if (!QPrinterInfo::availablePrinterNames().isEmpty()) GTEST_SKIP() << "a printer is set up";
    editor.File_Print->trigger();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              QStringLiteral("No printer is available: the table was not printed."));
}

TEST_F(TableEditorTest, PinKeepsTheWindowOnTopUntilPressedAgain) {
    // Pinning sets the stay-on-top flag on both the widget and its native window; changing window
    // flags hides a widget in Qt, so the window must be shown again. TB_Pin's data tracks the
    // state.
    editor.TB_PinClick();
    EXPECT_TRUE(editor.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(editor.windowHandle()->flags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(editor.TB_Pin->data().toInt(), 1);
    editor.TB_PinClick();
    EXPECT_FALSE(editor.windowFlags() & Qt::WindowStaysOnTopHint);
}

// The annotation table as its caller runs it: two fixed rows, "&Apply changes", read back.
TEST(TableEditorModal, RunsModallyWithTwoFixedRows) {
    TfTableEditor editor;
    TableSetColumn(editor, 1, QStringLiteral("Key\tFile name\tTissue\t"), '\t');
    TableSetColumn(editor, 2, QStringLiteral("1\tfile1.txt\tliver"), '\t');
    // Mode 2 shows the button panel with OK titled Apply changes; the queued answer edits a cell
    // as the user would, and RunModal returns the accepted result.
    editor.Mode = 2;
    editor.TB1_Insert->setVisible(false);
    editor.TB1_Delete->setVisible(false);
    editor.SGCells->SetFixed(1, 2);
    editor.SGCells->SetRowCount(101);
    ModalAnswerer modal;
    modal.Expect<TfTableEditor>([](TfTableEditor& e) {
        e.FormShow();
        EXPECT_FALSE(e.Panel_Buttons->isHidden());
        EXPECT_EQ(e.BB_OK->text(), QStringLiteral("&Apply changes"));
        // Fixed rows are no items of the model, so the view cannot edit them.
        EXPECT_EQ(e.SGCells->rowCount(), 99);
        EXPECT_FALSE(e.SGCells->GridIndex(2, 1).isValid());
        e.SGCells->setData(e.SGCells->GridIndex(2, 2), QStringLiteral("kidney"), Qt::EditRole);
        e.BB_OKClick();
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(RunModal(editor), int(QDialog::Accepted));
    EXPECT_EQ(editor.ResultCode, 0);
    EXPECT_EQ(editor.SGCells->Cell(2, 2), QStringLiteral("kidney"));
    EXPECT_EQ(editor.SGCells->Cell(2, 1), QStringLiteral("file1.txt"));
}

// Moving header sections moves the model's columns and rows; the headers are then reset, so
// logical and visual order agree again.
TEST(TableEditorGrid, DraggedHeadersMoveTheirRowsAndColumns) {
    TfTableEditor editor;
    editor.SGCells->SetSize(4, 4);
    for (int c = 1; c < 4; ++c) editor.SGCells->SetCell(c, 0, QStringLiteral("c%1").arg(c));
    for (int r = 1; r < 4; ++r) editor.SGCells->SetCell(0, r, QStringLiteral("r%1").arg(r));
    editor.show();
    // Sections count from the first unfixed column and row: moving section 0 to 2 takes c1 to
    // column 3, and moving section 2 to 0 takes r3 to row 1.
    editor.SG->Top()->moveSection(0, 2);
    editor.SG->Side()->moveSection(2, 0);
    // The short wait lets the move be applied.
    QTest::qWait(10);
    EXPECT_EQ(Column(editor, 0), (QStringList{"", "r3", "r1", "r2"}));
    EXPECT_EQ(editor.SGCells->Cell(3, 0), QStringLiteral("c1"));
    EXPECT_EQ(editor.SG->Top()->logicalIndex(2), 2);
    EXPECT_EQ(editor.SG->Side()->logicalIndex(0), 0);
}
} // namespace
