/*
 * Keeps the grid as a vector of rows that are either null or hold one byte string plus an offset
 * and length per cell. Reading a cell returns a view into that string. Writing a cell overwrites
 * the old bytes in place when the new text fits, or appends it and counts the old bytes as unused
 * until Compact packs the row. cols_ bounds every row's span vector, and a span missing at a row's
 * end, like a null row, reads as empty. The operations that touch many rows reserve their memory
 * or build their result beside the table before moving anything, so a std::bad_alloc partway
 * leaves the cells as they were.
 */
#include "texttable.h"

#include "progresssteps.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

// A span past the end of the row's vector is a cell that was never set, and it reads as empty.
std::string_view TextTable::Row::At(size_t i) const {
    if (i >= cells.size()) return {};
    return std::string_view(bytes).substr(cells[i].offset, cells[i].length);
}

// The span vector grows only for a non-empty text, since a missing span already reads as empty.
void TextTable::Row::Put(size_t i, std::string_view text) {
    if (i >= cells.size()) {
        if (text.empty()) return;
        cells.resize(i + 1);
    }
    Span& span = cells[i];
    if (text.size() <= span.length) {
        // Overwriting in place keeps a paste over a long table from growing it.
        if (!text.empty()) std::memcpy(bytes.data() + span.offset, text.data(), text.size());
        // Writing "ab" over "abcde" shortens the span to 2 and adds 3 to unused.
        unused += span.length - static_cast<uint32_t>(text.size());
        span.length = static_cast<uint32_t>(text.size());
    } else {
        // Offsets and lengths are 32-bit, so the block may not pass UINT32_MAX bytes. The check
        // comes before the append, so the cell keeps its old text when it throws.
        if (bytes.size() + text.size() > UINT32_MAX) throw std::length_error("table row too long");
        const auto offset = static_cast<uint32_t>(bytes.size());
        bytes.append(text);
        unused += span.length;
        span = {offset, static_cast<uint32_t>(text.size())};
    }
    // Packing waits until over 4096 bytes and over half the block are unused. A 10000-byte block
    // with 6000 unused packs down to 4000, and small rows never pay for packing.
    if (unused > 4096 && unused > bytes.size() / 2) Compact();
}

void TextTable::Row::Compact() noexcept {
    std::string packed;
    // unused counts exactly the bytes no span refers to, so this reserve is the only allocation
    // and the appends below fit into it.
    try {
        packed.reserve(bytes.size() - unused);
    } catch (const std::bad_alloc&) {
        return; // packing only gives memory back: the row stays as it is
    }
    for (Span& span : cells) {
        const auto offset = static_cast<uint32_t>(packed.size());
        packed.append(bytes, span.offset, span.length);
        span.offset = offset;
    }
    bytes = std::move(packed);
    unused = 0;
}

// A slot stays null until one of its cells gets text, and the first write allocates the record.
TextTable::Row& TextTable::MakeRow(int32_t row) {
    auto& slot = rows_[static_cast<size_t>(row)];
    if (!slot) slot = std::make_unique<Row>();
    return *slot;
}

void TextTable::SetSize(int32_t cols, int32_t rows) {
    cols = std::max(cols, 0);
    // Rows past the new count are destroyed, and new rows start null.
    rows_.resize(static_cast<size_t>(std::max(rows, 0)));
    // Growing the column count touches no row, because short span vectors read as empty. Shrinking
    // it drops the spans past the new count, adds their bytes to unused and packs the row.
    if (cols < cols_)
        for (auto& row : rows_)
            if (row && row->cells.size() > static_cast<size_t>(cols)) {
                for (size_t i = static_cast<size_t>(cols); i < row->cells.size(); ++i)
                    row->unused += row->cells[i].length;
                row->cells.resize(static_cast<size_t>(cols));
                row->Compact();
            }
    cols_ = cols;
}

std::string_view TextTable::Cell(int32_t col, int32_t row) const {
    if (col < 0 || row < 0 || col >= cols_ || row >= RowCount()) return {};
    const auto& r = rows_[static_cast<size_t>(row)];
    return r ? r->At(static_cast<size_t>(col)) : std::string_view();
}

void TextTable::SetCell(int32_t col, int32_t row, std::string_view bytes) {
    if (col < 0 || row < 0 || col >= cols_ || row >= RowCount()) return;
    // Emptying a cell of a null row changes nothing, so no record is allocated for it.
    if (bytes.empty() && !rows_[static_cast<size_t>(row)]) return;
    MakeRow(row).Put(static_cast<size_t>(col), bytes);
}

void TextTable::SetRow(int32_t row, int32_t firstCol, const std::vector<std::string_view>& fields) {
    if (row < 0 || row >= RowCount() || firstCol < 0) return;
    // The new row is built with exactly the byte and span room it needs and only replaces the old
    // one at the end, so a throw leaves the old row. With 5 columns, firstCol 1 and 6 fields, keep
    // is 1, room is 4 and the last two fields are dropped.
    auto fresh = std::make_unique<Row>();
    const auto& old = rows_[static_cast<size_t>(row)];
    const auto keep = static_cast<size_t>(std::min(firstCol, cols_));
    size_t size = 0;
    if (old)
        for (size_t i = 0; i < keep; ++i) size += old->At(i).size();
    const size_t room = static_cast<size_t>(std::max(cols_ - firstCol, 0));
    const size_t used = std::min(fields.size(), room);
    for (size_t i = 0; i < used; ++i) size += fields[i].size();
    fresh->bytes.reserve(size);
    fresh->cells.reserve(keep + used);
    // Cells after keep + used get no span in the fresh row, which is how the cells after the
    // fields are emptied.
    for (size_t i = 0; i < keep; ++i) fresh->Put(i, old ? old->At(i) : std::string_view());
    for (size_t i = 0; i < used; ++i) fresh->Put(keep + i, fields[i]);
    rows_[static_cast<size_t>(row)] = std::move(fresh);
}

void TextTable::PutLines(int32_t col, int32_t row,
                         const std::vector<std::vector<std::string_view>>& lines) {
    if (col < 0 || row < 0) return;
    const auto room = static_cast<size_t>(std::max(cols_ - col, 0));
    // Only rows that exist take lines, so a start row at or past the row count gives a count of 0.
    const size_t count =
        std::min(lines.size(), rows_.size() - std::min(rows_.size(), static_cast<size_t>(row)));
    // The changed rows are built beside the table and swapped in once all exist.
    std::vector<std::unique_ptr<Row>> changed(count);
    for (size_t j = 0; j < count; ++j) {
        const auto& old = rows_[static_cast<size_t>(row) + j];
        // Each row is copied along with its unused bytes. An empty field empties its cell, while
        // cells past a short line's last field keep their text.
        changed[j] = old ? std::make_unique<Row>(*old) : std::make_unique<Row>();
        for (size_t k = 0; k < std::min(lines[j].size(), room); ++k)
            changed[j]->Put(static_cast<size_t>(col) + k, lines[j][k]);
    }
    // Moving unique pointers cannot throw, so once every row has been built the swap always
    // completes.
    std::move(changed.begin(), changed.end(), rows_.begin() + row);
}

int32_t TextTable::LastUsedCol(int32_t row) const {
    if (row < 0 || row >= RowCount() || !rows_[static_cast<size_t>(row)]) return -1;
    const Row& r = *rows_[static_cast<size_t>(row)];
    // Spans past cols_ are never examined, and a zero-length span counts as empty. Span lengths
    // {3, 0, 2, 0} give 2.
    for (size_t i = std::min(r.cells.size(), static_cast<size_t>(cols_)); i-- > 0;)
        if (r.cells[i].length != 0) return static_cast<int32_t>(i);
    return -1;
}

namespace {
// An index past the end of flags counts as unflagged, so flags may be shorter than the grid.
bool Flagged(const std::vector<bool>& flags, size_t i) {
    return i < flags.size() && flags[i];
}

// Flags among the first n.
int32_t CountFlagged(const std::vector<bool>& flags, int32_t n) {
    return static_cast<int32_t>(
        std::count(flags.begin(), flags.begin() + std::min<ptrdiff_t>(n, std::ssize(flags)), true));
}
} // namespace

void TextTable::InsertRowsBefore(const std::vector<bool>& flags) {
    std::vector<std::unique_ptr<Row>> rows;
    // The full size is reserved before any row moves, because a push_back that failed after a row
    // left rows_ would lose that row. With three rows and row 1 flagged, the result is row 0, an
    // empty row, row 1, row 2.
    rows.reserve(rows_.size() + static_cast<size_t>(CountFlagged(flags, RowCount())));
    for (size_t r = 0; r < rows_.size(); ++r) {
        if (Flagged(flags, r)) rows.emplace_back();
        rows.push_back(std::move(rows_[r]));
    }
    rows_ = std::move(rows);
}

void TextTable::DeleteRows(const std::vector<bool>& flags) {
    size_t kept = 0;
    for (size_t r = 0; r < rows_.size(); ++r)
        if (!Flagged(flags, r)) rows_[kept++] = std::move(rows_[r]);
    rows_.resize(kept);
}

void TextTable::InsertColsBefore(const std::vector<bool>& flags) {
    const int32_t added = CountFlagged(flags, cols_);
    if (added == 0) return;
    // Every row gets its room first: once one has changed, none may fail.
    for (auto& row : rows_)
        if (row) row->cells.reserve(row->cells.size() + static_cast<size_t>(added));
    for (auto& row : rows_) {
        if (!row) continue;
        std::vector<Span>& cells = row->cells;
        const size_t old = cells.size();
        // Only flags among this row's own spans add spans to it, because a flagged column past its
        // last span is already empty there.
        size_t to = old + static_cast<size_t>(CountFlagged(flags, static_cast<int32_t>(old)));
        cells.resize(to);
        // The walk goes backwards so that no span is overwritten before it has moved. Spans A B C
        // with column 1 flagged become A, empty, B, C.
        for (size_t c = old; c-- > 0;) {
            cells[--to] = cells[c];
            if (Flagged(flags, c)) cells[--to] = Span{};
        }
    }
    cols_ += added;
}

void TextTable::DeleteCols(const std::vector<bool>& flags) {
    const int32_t removed = CountFlagged(flags, cols_);
    if (removed == 0) return;
    for (auto& row : rows_) {
        if (!row) continue;
        size_t kept = 0;
        for (size_t c = 0; c < row->cells.size(); ++c) {
            if (Flagged(flags, c))
                row->unused += row->cells[c].length;
            else
                row->cells[kept++] = row->cells[c];
        }
        row->cells.resize(kept);
        // Unlike Put there is no 4096-byte floor here: a row is packed as soon as more than half
        // its block is unused.
        if (row->unused > row->bytes.size() / 2) row->Compact();
    }
    cols_ -= removed;
}

void TextTable::ReorderRows(int32_t first, const std::vector<int32_t>& order) {
    // order holds absolute row indices, and the call does nothing unless order covers exactly the
    // rows from first to the end.
    if (first < 0 || static_cast<size_t>(first) + order.size() != rows_.size()) return;
    // Every row is taken out before any is put back, since order may name a row whose slot an
    // earlier step would already have filled.
    std::vector<std::unique_ptr<Row>> moved(order.size());
    for (size_t i = 0; i < order.size(); ++i)
        moved[i] = std::move(rows_[static_cast<size_t>(order[i])]);
    std::move(moved.begin(), moved.end(), rows_.begin() + first);
}

namespace {
// Moves element `from` to `to`, the ones between shifting by one.
template <typename T> void MoveElement(std::vector<T>& v, size_t from, size_t to) {
    // Moving from 1 to 3 turns A B C D E into A C D B E, and moving from 3 to 1 turns it into A D
    // B C E.
    if (from < to)
        std::rotate(v.begin() + static_cast<ptrdiff_t>(from),
                    v.begin() + static_cast<ptrdiff_t>(from) + 1,
                    v.begin() + static_cast<ptrdiff_t>(to) + 1);
    else if (to < from)
        std::rotate(v.begin() + static_cast<ptrdiff_t>(to),
                    v.begin() + static_cast<ptrdiff_t>(from),
                    v.begin() + static_cast<ptrdiff_t>(from) + 1);
}
} // namespace

void TextTable::MoveRow(int32_t from, int32_t to) {
    if (from < 0 || to < 0 || from >= RowCount() || to >= RowCount()) return;
    MoveElement(rows_, static_cast<size_t>(from), static_cast<size_t>(to));
}

void TextTable::MoveCol(int32_t from, int32_t to) {
    if (from < 0 || to < 0 || from >= cols_ || to >= cols_) return;
    // A row with fewer spans than the larger index is padded with empty spans, so the rotate can
    // reach both places.
    const size_t need = static_cast<size_t>(std::max(from, to)) + 1;
    // Rows short of `need` grow first: once one has moved, none may fail.
    for (auto& row : rows_)
        if (row && row->cells.size() < need) row->cells.resize(need);
    for (auto& row : rows_)
        if (row) MoveElement(row->cells, static_cast<size_t>(from), static_cast<size_t>(to));
}

bool TextTable::TransposeInto(TextTable& out, ProgressSink* progress) const {
    constexpr size_t kCellsPerStep = 1 << 16;
    ProgressSteps steps(progress);
    size_t total = 0, done = 0;
    for (const auto& row : rows_)
        if (row) total += std::min(row->cells.size(), static_cast<size_t>(cols_));
    std::vector<std::unique_ptr<Row>> rows(static_cast<size_t>(cols_));
    for (size_t r = 0; r < rows_.size(); ++r) {
        if (!rows_[r]) continue;
        const Row& old = *rows_[r];
        for (size_t c = 0; c < std::min(old.cells.size(), rows.size()); ++c) {
            // Progress is checked once every 65536 cells, and a refusal returns before out is
            // touched.
            if (++done % kCellsPerStep == 0 &&
                !steps.Step(
                    ProgressSteps::Scale(0, ProgressSteps::kMaximum, double(done), double(total))))
                return false;
            const std::string_view text = old.At(c);
            // Empty cells are skipped, so a transposed row without any text stays null.
            if (text.empty()) continue;
            if (!rows[c]) rows[c] = std::make_unique<Row>();
            rows[c]->Put(r, text);
        }
    }
    out.rows_ = std::move(rows);
    // The transposed table has as many columns as this table has rows, and its row count is this
    // table's cols_.
    out.cols_ = RowCount();
    steps.Finish();
    return true;
}

size_t TextTable::MemoryBytes() const {
    // Capacities are counted rather than sizes, so spare room and unused bytes are included.
    size_t total = sizeof(*this) + rows_.capacity() * sizeof(rows_[0]);
    for (const auto& row : rows_)
        if (row)
            total += sizeof(Row) + row->bytes.capacity() + row->cells.capacity() * sizeof(Span);
    return total;
}
