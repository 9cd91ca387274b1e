// Feeds arbitrary bytes to the table editor's file reader, its writer and its clipboard texts.
#include "tabletext.h"

#include <cstdint>
#include <cstdlib>

namespace {
// Fields are split at line feeds, so no fill can write this text into a cell. If it is still at
// (3,1) after a fill of at least one line, the stale cell was not emptied.
constexpr std::string_view kStale = "no\nfield holds a line feed";
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const TableTextShape shape = MeasureTableText(text);
    if (shape.Lines == 0) return 0;
    const int64_t rows = shape.Lines + 10, cols = shape.MaxFields + 10;
    // Dividing instead of multiplying keeps the size check from overflowing, and it skips inputs
    // whose rows times columns exceed kMaxCells.
    if (cols > TextTable::kMaxCells / rows) return 0;
    TextTable table;
    // The 4 by 3 preset is smaller than the fill size, so FillTableText must resize the table
    // while keeping the edge cell "kept".
    table.SetSize(4, 3);
    table.SetCell(0, 2, "kept");
    table.SetCell(3, 1, kStale);
    FillTableText(table, text, static_cast<int32_t>(cols), static_cast<int32_t>(rows));
    if (table.Cell(0, 2) != "kept" || (shape.Lines >= 1 && table.Cell(3, 1) == kStale))
        std::abort();
    // What was saved reads back to the same file.
    const std::string saved = TableSaveText(table);
    TextTable again;
    // Filling a fresh table from the saved text and saving again must give the same bytes.
    FillTableText(again, saved, static_cast<int32_t>(cols), static_cast<int32_t>(rows));
    if (TableSaveText(again) != saved) std::abort();
    if (!IsValidUtf8(WholeTableText(table))) std::abort();
    PasteTableText(table, text, 1, 1);
    TextTable transposed;
    // The paste happens after the fill, so matching transposed sizes also shows that pasting the
    // whole input did not grow the grid.
    if (!table.TransposeInto(transposed) || transposed.ColCount() != rows ||
        transposed.RowCount() != cols)
        std::abort();
    return 0;
}
