// Report lines from the core appended to a memo (the Info pages and the viewers' logs).
#pragma once

#include "sinks.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QString>

// The lines joined by line feeds.
QString JoinedLines(const std::vector<std::string>& lines);

// Appends `text` (lines separated by '\n') to `memo` in one edit: a long report goes in at once,
// not line by line. False, with the memo unchanged, when the memory the memo would take for the
// text cannot be had.
bool AppendToMemo(QPlainTextEdit& memo, const QString& text);

class MemoLog : public LogSink {
  public:
    explicit MemoLog(QPlainTextEdit* memo) : memo_(memo) {}
    void AddLines(const std::vector<std::string>& lines) override {
        if (memo_ && !lines.empty()) AppendToMemo(*memo_, JoinedLines(lines));
    }

  private:
    QPointer<QPlainTextEdit> memo_;
};
