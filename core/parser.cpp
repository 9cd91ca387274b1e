/*
 * Splits text into tokens, fields and lines, and streams files line by line for the file readers.
 * LineReader keeps a block buffer that it refills and grows as needed. Next hands out each line as
 * a view into that buffer, or as a copy when a stray CR or LF must be removed, and Consumed tracks
 * the bytes handed out. Open must come before any read: it refuses files that are not regular
 * files, and UTF-16 text found in the first block. SplitQuoted scans eight bytes per step for
 * delimiters and quotes.
 */
#include "parser.h"

#include "numbers.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <sys/stat.h>

// __builtin_ctzll finds the lowest set bit of a match word, and only on a little-endian machine
// does that bit belong to the earliest byte in memory, so matches are handled in text order.
static_assert(std::endian::native == std::endian::little, "the field scan reads bytes in words");

void CutToken(std::string& s, std::string_view delim, std::string& token) {
    // An empty delim would be found at 0 and cut nothing off, so it is treated as absent and the
    // whole of s becomes the token.
    const size_t at = delim.empty() ? std::string::npos : s.find(delim);
    if (at == std::string::npos) {
        // A moved-from string is left unspecified, so the clear that follows is what makes s
        // empty.
        token = std::move(s);
        s.clear();
        return;
    }
    token.assign(s, 0, at);
    // Example: s "12,34" with delim "," gives token "12" and leaves s "34".
    s.erase(0, at + delim.size());
}

std::vector<int32_t> CutIntegers(std::string s, std::string_view delim, size_t count) {
    std::vector<int32_t> numbers(count, 0);
    std::string token;
    for (int32_t& n : numbers) {
        CutToken(s, delim, token);
        // A failed parse resets n to 0, so nothing ParseStrictInt left in n is kept.
        if (!ParseStrictInt(token, n)) n = 0;
    }
    return numbers;
}

std::string UpperAscii(std::string_view s) {
    std::string u(s);
    for (char& c : u)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return u;
}

namespace {
// Sets the top bit of exactly those bytes of w that equal the byte repeated in `pattern`.
inline uint64_t MatchBytes(uint64_t w, uint64_t pattern) {
    constexpr uint64_t low7 = 0x7F7F7F7F7F7F7F7Full;
    // Adding 0x7F to each byte's low seven bits never carries into the next byte. A byte whose x
    // is 0 gives 0x7F, whose complement has the top bit set. Any nonzero x sets the top bit
    // through the sum or through x itself, and the complement clears it. Example: x byte 0x01
    // gives 0x80 | 0x7F = 0xFF, then 0x00.
    const uint64_t x = w ^ pattern;
    return ~(((x & low7) + low7) | x | low7);
}

template <typename Item>
void SplitQuotedInto(std::string_view s, char delim, std::vector<Item>& list, size_t maxItems) {
    list.clear();
    // An empty s yields no items, unlike a non-empty s without delimiters, which yields one.
    if (s.empty() || maxItems == 0) return;
    // With a limit of one, the whole text is the only item, so no scan is needed.
    if (maxItems == 1) {
        list.emplace_back(s);
        return;
    }
    bool quoted = false;
    size_t start = 0;
    const char* p = s.data();
    const size_t n = s.size();
    // Multiplying by 0x0101010101010101 repeats the byte in all eight lanes, which is the pattern
    // MatchBytes compares against.
    const uint64_t delims = 0x0101010101010101ull * static_cast<unsigned char>(delim);
    const uint64_t quotes = 0x0101010101010101ull * static_cast<unsigned char>('"');
    // Eight bytes at a time: only delimiters and quotes need a look.
    const auto handle = [&](size_t i) {
        // A quote toggles the state and stays in the item, and a delimiter inside quotes is
        // skipped. The result is true once one more item would reach maxItems, so the caller ends
        // with the unsplit rest.
        if (p[i] == '"') {
            quoted = !quoted;
        } else if (!quoted) {
            list.emplace_back(s.substr(start, i - start));
            start = i + 1;
        }
        return list.size() + 1 >= maxItems;
    };
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        std::memcpy(&w, p + i, 8);
        // hits has one top bit per matching byte. ctz / 8 gives that byte's index in the word, and
        // clearing the lowest bit walks the matches from left to right.
        uint64_t hits = MatchBytes(w, delims) | MatchBytes(w, quotes);
        while (hits) {
            if (handle(i + static_cast<size_t>(__builtin_ctzll(hits)) / 8)) {
                list.emplace_back(s.substr(start));
                return;
            }
            hits &= hits - 1;
        }
    }
    // The last fewer than eight bytes are checked one at a time.
    for (; i < n; ++i) {
        if ((p[i] == delim || p[i] == '"') && handle(i)) break;
    }
    // The text after the last split is always an item, so a trailing delimiter gives an empty last
    // item.
    list.emplace_back(s.substr(start));
}
} // namespace

void SplitQuoted(std::string_view s, char delim, std::vector<std::string>& list) {
    SplitQuotedInto(s, delim, list, SIZE_MAX);
}

void SplitQuoted(std::string_view s, char delim, std::vector<std::string_view>& list,
                 size_t maxItems) {
    SplitQuotedInto(s, delim, list, maxItems);
}

bool NextTextLine(std::string_view& text, std::string_view& line) {
    // An empty text has no more lines, so a text ending in LF gives no empty line after it.
    if (text.empty()) return false;
    const size_t lf = text.find('\n');
    line = text.substr(0, lf);
    // Only a CR right before the found LF is dropped; a last line without LF keeps its trailing
    // CR.
    if (lf != std::string_view::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    text.remove_prefix(lf == std::string_view::npos ? text.size() : lf + 1);
    return true;
}

std::vector<std::string_view> SplitTextLines(std::string_view text) {
    std::vector<std::string_view> lines;
    for (std::string_view line; NextTextLine(text, line);) lines.push_back(line);
    return lines;
}

bool LineReader::Open(const std::string& fileName, std::string& error) {
    Close();
    // Only a regular file has an end to read to: a pipe or a device (/dev/zero) may never end,
    // and opening a pipe would wait for its writer.
    struct stat info {};
    // A failing stat is left to fopen, which reports its reason. A directory passes here and is
    // refused by the fstat check below.
    if (::stat(fileName.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) {
        error = "Cannot read file: " + fileName + " (not a regular file)";
        return false;
    }
    file_ = std::fopen(fileName.c_str(), "rb");
    if (!file_) {
        error = "Cannot open file: " + fileName + " (" + std::strerror(errno) + ")";
        return false;
    }
    // The size is found by seeking to the end; ftello returns it as a file offset rather than a
    // long.
    if (fstat(fileno(file_), &info) != 0 || !S_ISREG(info.st_mode) ||
        std::fseek(file_, 0, SEEK_END) != 0 || (fileSize_ = ftello(file_)) < 0 ||
        std::fseek(file_, 0, SEEK_SET) != 0) {
        error = "Cannot read file: " + fileName;
        Close();
        return false;
    }
    // All read state is reset, so a reader can be opened again on another file.
    buffer_.resize(kBlockSize);
    pos_ = bytes_ = 0;
    blockStart_ = 0;
    eof_ = false;
    failed_ = false;
    rowAfterCR_ = false;
    // The first block is read at once, so its start can be tested for UTF-16 before any line is
    // handed out.
    Fill();
    error = Utf16Refusal(std::string_view(buffer_.data(), bytes_), fileName);
    if (error.empty()) return true;
    Close();
    return false;
}

void LineReader::Close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    // Setting eof_ makes Fill and Next on a closed reader report no more data.
    eof_ = true;
    pos_ = bytes_ = 0;
}

// Moves the unread rest to the front and reads more behind it; false when nothing new arrived.
bool LineReader::Fill() {
    if (eof_ || !file_) return false;
    // Handed-out bytes are dropped and blockStart_ grows by their count, so Consumed stays the
    // file offset of pos_.
    if (pos_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + pos_, bytes_ - pos_);
        blockStart_ += static_cast<int64_t>(pos_);
        bytes_ -= pos_;
        pos_ = 0;
    }
    // The buffer doubles only when the unread rest fills it, so a line longer than a block is
    // still held whole.
    if (bytes_ == buffer_.size()) buffer_.resize(buffer_.size() * 2); // a line longer than a block
    const size_t got = std::fread(buffer_.data() + bytes_, 1, buffer_.size() - bytes_, file_);
    bytes_ += got;
    if (got == 0) {
        eof_ = true;
        // A read of zero bytes ends reading, and ferror tells a read error from the file's end.
        failed_ = std::ferror(file_) != 0;
    }
    return got > 0;
}

bool LineReader::Next(std::string_view& line) {
    // scanFrom skips bytes already searched for LF, so a long line is not searched again after
    // each Fill.
    size_t scanFrom = pos_;
    for (;;) {
        const char* base = buffer_.data();
        const void* lf =
            scanFrom < bytes_ ? std::memchr(base + scanFrom, '\n', bytes_ - scanFrom) : nullptr;
        if (lf || eof_) {
            const size_t end =
                lf ? static_cast<size_t>(static_cast<const char*>(lf) - base) + 1 : bytes_;
            // At the end of the file, an empty rest means every line has been handed out.
            if (end == pos_) return false; // nothing left
            std::string_view raw(base + pos_, end - pos_);
            pos_ = end;
            // The first CR, then the first LF, leave the line. Plain LF and CR LF ends need no
            // copy.
            const size_t cr = raw.find('\r');
            // This is the fast path: the line ends in LF and has no CR, or its first CR sits right
            // before the LF. Example: "ab\r\n" has size 4 and CR at 2, and 2 + 2 == 4, so a view
            // serves.
            if (raw.back() == '\n' && (cr == std::string_view::npos || cr + 2 == raw.size())) {
                line = raw.substr(0, cr == std::string_view::npos ? raw.size() - 1 : cr);
                return true;
            }
            // Once a row after a CR has been found, later lines skip the test.
            if (cr != std::string_view::npos && isRow_ && !rowAfterCR_)
                rowAfterCR_ = RowFollowsACR(raw, cr);
            // The CR is erased first, so the LF is searched for afresh in the shortened copy.
            // Example: "a\rb\n" becomes "ab".
            line_.assign(raw);
            if (cr != std::string::npos) line_.erase(cr, 1);
            const size_t nl = line_.find('\n');
            if (nl != std::string::npos) line_.erase(nl, 1);
            line = line_;
            return true;
        }
        // No LF was found and more may come. Fill moves the rest to the front and sets pos_ to 0,
        // and scanning resumes after the bytes already searched.
        const size_t scanned = bytes_ - pos_;
        Fill();
        scanFrom = pos_ + scanned;
    }
}

// Each CR's text reaches only to the next CR, so a line is tested in one pass however many CRs
// it holds.
bool LineReader::RowFollowsACR(std::string_view raw, size_t firstCR) const {
    // The line's LF belongs to no text after a CR.
    if (raw.back() == '\n') raw.remove_suffix(1);
    // Example: "x\ry\rz" tests "y", then "z".
    for (size_t at = firstCR; at != std::string_view::npos;) {
        const size_t next = raw.find('\r', at + 1);
        const std::string_view text =
            raw.substr(at + 1, next == std::string_view::npos ? next : next - at - 1);
        if (!text.empty() && isRow_(text)) return true;
        at = next;
    }
    return false;
}

bool LineReader::ReadBufferedLine(std::string& line) {
    std::string_view v;
    if (!Next(v)) {
        line.clear();
        return false;
    }
    line.assign(v);
    return true;
}

bool LineReader::EndOfInput() {
    // Unread buffered bytes mean more lines; otherwise a single Fill decides whether the file has
    // any more.
    if (pos_ < bytes_) return false;
    if (eof_) return true;
    Fill();
    return pos_ >= bytes_;
}

void LineReader::SplitLines(std::string_view text, std::vector<std::string_view>& lines) {
    lines.clear();
    ForEachLine(text, [&lines](std::string_view line) { lines.push_back(line); });
}

std::string CRLineEndsRefusal(const LineReader& reader, const std::string& fileName) {
    if (!reader.LinesEndInCR()) return {};
    return "\"" + fileName + "\" cannot be read: its lines end in CR alone (old Mac line ends), " +
           "which are not read as line breaks; save it with CR LF or LF line ends.";
}

namespace {
// UTF-16 text of what data files hold (digits, letters, TABs, line ends) has a NUL in one byte
// of nearly every 2-byte unit; 8-bit text has none, and binary data has them in either byte alike.
// A byte-order mark alone decides nothing: 8-bit text may begin with the same bytes.
bool IsUtf16Text(std::string_view start) {
    // The mark's two bytes are skipped so they do not count as a unit.
    if (start.starts_with("\xFF\xFE") || start.starts_with("\xFE\xFF")) start.remove_prefix(2);
    constexpr size_t kLooked = 4096;
    // Only whole units within the first 4096 bytes are looked at, and an odd last byte is ignored.
    const size_t units = std::min(start.size(), kLooked) / 2;
    size_t first = 0, second = 0; // units whose first or second byte alone is NUL
    for (size_t i = 0; i < units; ++i) {
        const bool a = start[2 * i] == '\0', b = start[2 * i + 1] == '\0';
        // A unit with both bytes NUL counts for neither side.
        first += a && !b;
        second += b && !a;
    }
    // Example: with 100 units and 60 lone NULs in the second byte, 2 * 60 >= 100 reads as UTF-16.
    // A start shorter than one unit never does.
    return units > 0 && 2 * std::max(first, second) >= units;
}
} // namespace

std::string Utf16Refusal(std::string_view start, const std::string& fileName) {
    if (!IsUtf16Text(start)) return {};
    return "\"" + fileName + "\" is saved as UTF-16 (Unicode text), which cannot be read: " +
           "save it as tab-delimited text in ANSI or UTF-8.";
}

std::string_view TrimBlanks(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

std::string AsciiLower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool OpenSmallFile(LineReader& reader, const std::string& fileName, std::string& error) {
    if (!reader.Open(fileName, error)) return false;
    if (reader.FileSize() <= kSmallFileLimit) return true;
    reader.Close();
    // kSmallFileLimit >> 20 gives the limit in MB, which is 16 here.
    error = "\"" + fileName + "\" is larger than " + std::to_string(kSmallFileLimit >> 20) +
            " MB: no file of this kind is so large.";
    return false;
}
