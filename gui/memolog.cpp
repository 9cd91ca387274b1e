#include "memolog.h"

#include "largememory.h"

#include <new>

QString JoinedLines(const std::vector<std::string>& lines) {
    QString text;
    for (const std::string& line : lines) {
        if (&line != &lines.front()) text += QLatin1Char('\n');
        text += QString::fromStdString(line);
    }
    return text;
}

bool AppendToMemo(QPlainTextEdit& memo, const QString& text) {
    // The text document does not survive running out of memory part way, so its growth is asked
    // of the system first: about 1 KiB a line and twice the text (measured on Qt 6.4).
    const size_t lines = static_cast<size_t>(text.count(QLatin1Char('\n'))) + 1;
    try {
        ZeroedPages(lines * 1024 + static_cast<size_t>(text.size()) * 4);
    } catch (const std::bad_alloc&) {
        return false;
    }
    memo.appendPlainText(text);
    return true;
}
