/*
 * Converts between TAB-separated text and a TextTable: it checks and recodes bytes as UTF-8,
 * splits lines and fields, and builds the texts for saving and for copying marked columns, marked
 * rows or the whole table. Row 0 and column 0 serve as header and edge. The save and the copies of
 * marked columns and of the whole table start at row 1, and a fill keeps the old row 0 and
 * rebuilds column 0 from row numbers or the old edge. FillTableText builds the new table beside
 * the old one before moving it in. PasteTableText keeps its cleaned text in one reserved buffer,
 * so the field views stay valid until PutLines.
 */
#include "tabletext.h"

#include "numbers.h"
#include "parser.h"

#include <algorithm>
#include <cmath>
#include <utility>

// Accepts well-formed UTF-8 only. The narrowed second-byte ranges exclude overlong forms (after E0
// and F0), UTF-16 surrogates (after ED) and code points past U+10FFFF (after F4). C0, C1 and
// F5..FF never lead a sequence.
bool IsValidUtf8(std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    while (p < end) {
        const unsigned char b = *p;
        if (b < 0x80) {
            ++p;
            continue;
        }
        size_t n;
        unsigned char lo = 0x80, hi = 0xBF; // allowed range of the second byte
        if (b >= 0xC2 && b <= 0xDF)
            n = 1;
        else if (b >= 0xE0 && b <= 0xEF) {
            n = 2;
            if (b == 0xE0) lo = 0xA0;
            if (b == 0xED) hi = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            n = 3;
            if (b == 0xF0) lo = 0x90;
            if (b == 0xF4) hi = 0x8F;
        } else
            return false;
        // end - p <= n means fewer than n bytes follow the lead byte: the sequence is cut short.
        if (static_cast<size_t>(end - p) <= n || p[1] < lo || p[1] > hi) return false;
        for (size_t i = 2; i <= n; ++i)
            if (p[i] < 0x80 || p[i] > 0xBF) return false;
        p += n + 1;
    }
    return true;
}

void AppendAsUtf8(std::string& out, std::string_view bytes) {
    if (IsValidUtf8(bytes)) {
        out.append(bytes);
        return;
    }
    // Text that is not valid UTF-8 as a whole is recoded byte by byte, each byte as the code point
    // of the same value. Example: 0xE9 becomes C3 A9.
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            out.push_back(c);
        } else {
            out.push_back(static_cast<char>(0xC0 | b >> 6));
            out.push_back(static_cast<char>(0x80 | (b & 0x3F)));
        }
    }
}

namespace {
constexpr std::string_view kCrLf = "\r\n";
} // namespace

std::vector<std::string_view> SplitFields(std::string_view text, char delim, bool dropLastEmpty) {
    std::vector<std::string_view> fields;
    // An empty text gives no field; otherwise n delimiters give n + 1 fields. dropLastEmpty
    // removes the empty one after a final delimiter, so "a\tb\t" gives a and b instead of three
    // fields.
    if (text.empty()) return fields;
    size_t start = 0;
    for (size_t at = text.find(delim); at != std::string_view::npos; at = text.find(delim, start)) {
        fields.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    if (!(dropLastEmpty && start == text.size())) fields.push_back(text.substr(start));
    return fields;
}

TableTextShape MeasureTableText(std::string_view data) {
    TableTextShape shape;
    ForEachLine(data, [&](std::string_view line) {
        ++shape.Lines;
        // An empty line still counts as one field.
        shape.MaxFields = std::max(
            shape.MaxFields, static_cast<int64_t>(std::count(line.begin(), line.end(), '\t')) + 1);
    });
    return shape;
}

void FillTableText(TextTable& table, std::string_view data, int32_t cols, int32_t rows,
                   bool numberRows) {
    // Filled beside the table, which stays whole until the new one is complete.
    TextTable filled;
    filled.SetSize(cols, rows);
    std::vector<std::string_view> fields;
    // Row 0 is copied from the old table, clipped to the new column count.
    for (int32_t c = 0; c <= std::min(table.LastUsedCol(0), cols - 1); ++c)
        fields.push_back(table.Cell(c, 0));
    filled.SetRow(0, 0, fields);
    std::string number;
    // Column 0 of each row holds either its number or the old table's edge cell of that row.
    const auto edge = [&](int32_t row) {
        if (!numberRows) return table.Cell(0, row);
        number = std::to_string(row);
        return std::string_view(number);
    };
    int32_t row = 1;
    ForEachLine(data, [&](std::string_view line) {
        // Lines beyond the row count are ignored; the first line of text goes to row 1 and its
        // first field to column 1.
        if (row >= rows) return;
        fields = SplitFields(line, '\t', false);
        fields.insert(fields.begin(), edge(row));
        filled.SetRow(row++, 0, fields);
    });
    // Rows that no line reached still get their edge cell.
    for (; row < rows; ++row) filled.SetCell(0, row, edge(row));
    table = std::move(filled);
}

std::string TableSaveText(const TextTable& table) {
    int32_t lastCol = 0, lastRow = 0;
    size_t bytes = 0;
    // The first pass finds the last row with a cell beyond column 0 and the widest such row, and
    // sums the cell sizes so the text is reserved once.
    for (int32_t r = 1; r < table.RowCount(); ++r) {
        const int32_t used = table.LastUsedCol(r);
        // Rows whose last used column is 0 or less are left out of the save.
        if (used < 1) continue;
        lastCol = std::max(lastCol, used);
        lastRow = r;
        for (int32_t c = 1; c <= used; ++c) bytes += table.Cell(c, r).size() + 1;
    }
    std::string out;
    out.reserve(bytes + static_cast<size_t>(lastRow) * (static_cast<size_t>(lastCol) + 2));
    for (int32_t r = 1; r <= lastRow; ++r) {
        if (table.LastUsedCol(r) < 1) continue;
        // Every saved row is written with lastCol fields, so all lines have the same field count.
        for (int32_t c = 1; c <= lastCol; ++c) {
            if (c > 1) out.push_back('\t');
            out.append(table.Cell(c, r));
        }
        out.append(kCrLf);
    }
    return out;
}

std::string MarkedColumnsText(const TextTable& table, const std::vector<bool>& colMarks) {
    std::vector<int32_t> cols;
    // Only columns that exist and are marked are taken; columns past the end of the mark list
    // count as unmarked.
    for (int32_t c = 0; c < table.ColCount(); ++c)
        if (static_cast<size_t>(c) < colMarks.size() && colMarks[static_cast<size_t>(c)])
            cols.push_back(c);
    std::string text, line;
    // Row RowCount lies past the grid; its empty line ends the text with a line break.
    for (int32_t r = 1; r <= table.RowCount(); ++r) {
        line.clear();
        for (const int32_t c : cols) {
            if (!line.empty()) line.push_back('\t');
            AppendAsUtf8(line, table.Cell(c, r));
        }
        if (!text.empty()) text.append(kCrLf);
        text.append(line);
    }
    return text;
}

std::string MarkedRowsText(const TextTable& table, const std::vector<bool>& rowMarks) {
    std::vector<int32_t> rows;
    // last is the widest last used column among the marked rows, so every copied row has the same
    // field count. Row 0 can be marked too.
    int32_t last = -1;
    for (int32_t r = 0; r < table.RowCount(); ++r)
        if (static_cast<size_t>(r) < rowMarks.size() && rowMarks[static_cast<size_t>(r)]) {
            rows.push_back(r);
            last = std::max(last, table.LastUsedCol(r));
        }
    std::string text;
    for (const int32_t r : rows) {
        // The rows are ascending and unique, so CR LF goes before every row but the first.
        if (r != rows.front()) text.append(kCrLf);
        for (int32_t c = 0; c <= last; ++c) {
            if (c > 0) text.push_back('\t');
            AppendAsUtf8(text, table.Cell(c, r));
        }
    }
    return text;
}

std::string WholeTableText(const TextTable& table) {
    int32_t lastRow = 0, cols = 0;
    for (int32_t r = 1; r < table.RowCount(); ++r) {
        const int32_t used = table.LastUsedCol(r);
        // Here column 0 counts as use, unlike in TableSaveText.
        if (used < 0) continue;
        lastRow = r;
        cols = std::max(cols, used + 1);
    }
    size_t bytes = 0;
    for (int32_t r = 1; r <= lastRow; ++r)
        for (int32_t c = 0; c < cols; ++c) bytes += table.Cell(c, r).size() + 1;
    std::string text;
    // Two bytes per row are added for CR LF on top of the cells and TABs.
    text.reserve(bytes + static_cast<size_t>(lastRow) * 2);
    for (int32_t r = 1; r <= lastRow; ++r) {
        if (r > 1) text.append(kCrLf);
        for (int32_t c = 0; c < cols; ++c) {
            if (c > 0) text.push_back('\t');
            AppendAsUtf8(text, table.Cell(c, r));
        }
    }
    return text;
}

void PasteTableText(TextTable& table, std::string_view text, int32_t col, int32_t row) {
    std::string cleaned;
    cleaned.reserve(text.size()); // never grows: the views into it stay valid
    std::vector<std::vector<std::string_view>> lines;
    ForEachLine(text, [&](std::string_view line) {
        // Lines that would fall past the table's last row are dropped, and fields past its last
        // column are cut.
        if (static_cast<int64_t>(row) + std::ssize(lines) >= table.RowCount()) return;
        auto& fields = lines.emplace_back();
        for (const std::string_view field : SplitFields(line, '\t', false)) {
            if (static_cast<int64_t>(col) + std::ssize(fields) >= table.ColCount()) break;
            const size_t start = cleaned.size();
            for (const char ch : field) {
                const auto b = static_cast<unsigned char>(ch);
                // Continuation bytes are dropped, so a multibyte character leaves only its lead
                // byte, which becomes a blank. Control bytes, the space itself and bytes from 127
                // up also become blanks. Example: "é" (C3 A9) gives one blank.
                if (b >= 0x80 && b < 0xC0) continue;
                cleaned.push_back(b < 33 || b > 126 ? ' ' : ch); // one blank per character
            }
            fields.emplace_back(cleaned.data() + start, cleaned.size() - start);
        }
    });
    table.PutLines(col, row, lines);
}

int32_t UsedRowExtent(const TextTable& table) {
    // Example: with rows 1 to 3 filled beyond column 0 and row 4 not, the extent is 4.
    for (int32_t r = 1; r < table.RowCount(); ++r)
        if (table.LastUsedCol(r) < 1) return r;
    return table.RowCount();
}

std::vector<int32_t> NumericRowOrder(const TextTable& table, int32_t col, int32_t first,
                                     bool descending) {
    std::vector<std::pair<double, int32_t>> keys;
    // Every row from first (at least 0) to the end takes part; the result lists the row indices in
    // sorted order.
    for (int32_t r = std::max(first, 0); r < table.RowCount(); ++r) {
        const double v = ParseLenientFloat(table.Cell(col, r));
        // A cell that reads as NaN sorts as 0, and the stable sort keeps rows with equal keys in
        // their row order.
        keys.emplace_back(std::isnan(v) ? 0.0 : v, r);
    }
    if (descending)
        std::stable_sort(keys.begin(), keys.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
    else
        std::stable_sort(keys.begin(), keys.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<int32_t> order;
    order.reserve(keys.size());
    for (const auto& k : keys) order.push_back(k.second);
    return order;
}
