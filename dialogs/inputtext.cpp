/*
 * Turns typed, pasted and stored text into the values the input dialogs use: pasted text is
 * cleaned into one line, the first text to show is chosen, help requests are detected, numbers are
 * parsed leniently, and a history list is kept in the settings under numbered value names. None of
 * the functions keeps state. ReadHistory and WriteHistory use the same names, `prefix` plus 1, 2,
 * ..., so a list written by one is read back by the other in the same order.
 */
#include "inputtext.h"

#include "numbers.h"
#include "registry.h"

#include <algorithm>
#include <cmath>

QString CleanPastedText(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('\r')) continue;
        // Blanks are tested after the mapping, so "a\t\tb\r\n" gives "a b ". The second TAB is
        // dropped beside the first, the CR is skipped and the LF stays as one trailing blank. A
        // leading blank is kept, because the empty result does not end in one.
        const QChar blank =
            (c == QLatin1Char('\t') || c == QLatin1Char('\n')) ? QLatin1Char(' ') : c;
        if (blank == QLatin1Char(' ') && out.endsWith(QLatin1Char(' '))) continue;
        out.append(blank);
    }
    return out;
}

QString AppendCleanedText(const QString& current, const QString& text) {
    return current + QLatin1Char(' ') + CleanPastedText(text);
}

QString DefaultInputText(float defaultSingle, int32_t defaultInteger, const QString& text) {
    QString shown = text;
    if (defaultSingle != 0.0f && !std::isnan(defaultSingle))
        shown = QString::fromStdString(FormatFixedWidth(defaultSingle, 10, 4));
    // This is tested after the real number, so when both defaults are non-zero the integer's text
    // replaces it.
    if (defaultInteger != 0) shown = QString::number(defaultInteger);
    return shown;
}

bool IsHelpRequest(const QString& text) {
    return text.startsWith(QLatin1Char('?')) || text.startsWith(QLatin1String("\\h")) ||
           text.startsWith(QLatin1String("-h"));
}

float InputAsSingle(const QString& text) {
    return ParseLenientSingle(WithDecimalPoint(text.toStdString()));
}

int32_t InputAsInteger(const QString& text) {
    return ParseLenientInt(text.toStdString());
}

int32_t EnterIntoList(QStringList& list, const QString& text) {
    const qsizetype at = list.indexOf(text);
    // When found, the list is left as it is and the position is 1-based, so index 2 returns 3.
    // When not found, the text goes first and 0 is returned.
    if (at >= 0) return static_cast<int32_t>(at + 1);
    list.prepend(text);
    return 0;
}

QStringList ReadHistory(const QString& key, int32_t size, bool* opened, const QString& prefix) {
    QStringList entries;
    RegKey reg;
    const bool open = reg.OpenKey(key, false);
    if (opened) *opened = open;
    if (!open) return entries;
    for (int32_t n = 1; n <= size; ++n) {
        const QString value = reg.ReadString(prefix + QString::number(n), QString());
        // Empty or missing values are skipped, so the entries after a gap each move up one place.
        if (!value.isEmpty()) entries.append(value);
    }
    return entries;
}

bool WriteHistory(const QString& key, const QStringList& history, int32_t size,
                  const QString& prefix) {
    RegKey reg;
    if (!reg.OpenKey(key, true)) return false;
    // A negative size counts as 0 and writes nothing. `n` advances only for written entries, so
    // empty strings leave no gap in the numbering.
    const qsizetype count = std::min<qsizetype>(history.size(), std::max(size, 0));
    int32_t n = 0;
    for (qsizetype i = 0; i < count; ++i)
        if (!history[i].isEmpty()) reg.WriteString(prefix + QString::number(++n), history[i]);
    return true;
}
