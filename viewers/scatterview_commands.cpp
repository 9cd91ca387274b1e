// The scatter viewer's preference, data, utility and import commands.
#include "dialoghooks.h"
#include "fcsreader.h"
#include "inputdialog1.h"
#include "memolog.h"
#include "numbers.h"
#include "pasteguard.h"
#include "random.h"
#include "scatterview.h"
#include "system.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <cerrno>
#include <cfloat>
#include <new>

// Each log and diagonal handler flips its own check, and Repaint draws the result.
void TfScatterView::Pref_Scaling_LogXClick() {
    Pref_Scaling_LogX->setChecked(!Pref_Scaling_LogX->isChecked());
    Repaint();
}

void TfScatterView::Pref_Scaling_LogYClick() {
    Pref_Scaling_LogY->setChecked(!Pref_Scaling_LogY->isChecked());
    Repaint();
}

void TfScatterView::Pref_Scaling_SymmetricClick() {
    Pref_Scaling_Symmetric->setChecked(!Pref_Scaling_Symmetric->isChecked());
    pictureStale_ = true; // shown at the next paint
}

void TfScatterView::Pref_Scale_MinMaxClick(int tag) {
    TInputDialog1 dialog(this);
    dialog.Caption = QStringLiteral("Set new Min / Max value");
    RunModal(dialog);
    // Any nonzero result code ends with nothing changed.
    if (dialog.ResultCode != 0) return;
    double v = 0;
    // The text is normalized to a decimal point and must parse strictly within float range: "1e39"
    // exceeds FLT_MAX and is refused.
    if (!ParseStrictFloat(WithDecimalPoint(dialog.Text.toStdString()), v) ||
        std::fabs(v) > FLT_MAX) {
        ShowMessage(this, QStringLiteral("\"%1\" is not a number.").arg(dialog.Text), Title,
                    MsgIcon::Warning);
        return;
    }
    // Any tag other than 1 to 3 targets max y. The value lasts until UpdateSeriesRange recomputes
    // the ranges after a paste, swap or import.
    float& target = tag == 1 ? RangeMinX : tag == 2 ? RangeMaxX : tag == 3 ? RangeMinY : RangeMaxY;
    target = static_cast<float>(v);
    Repaint();
}

void TfScatterView::Pref_DiagonsClick(QAction* item) {
    item->setChecked(!item->isChecked());
    Repaint();
}

// Clicking the checked mode turns lines off (LineMode 0); clicking the other selects it, so Step
// while Direct is on sets LineMode 2 and unchecks Direct.
void TfScatterView::Pref_LinesClick(int tag) {
    QAction* item = tag == 1 ? Pref_Lines_Direct : Pref_Lines_Step;
    const bool wasChecked = item->isChecked();
    Pref_Lines_Direct->setChecked(false);
    Pref_Lines_Step->setChecked(false);
    if (wasChecked) {
        LineMode = 0;
    } else {
        item->setChecked(true);
        LineMode = tag;
    }
    Repaint();
}

void TfScatterView::Edit_Data_CopyClick(int tag) {
    QApplication::clipboard()->setText(QString::fromStdString(CopySeriesText(Series[1], tag == 2)));
}

void TfScatterView::Edit_pasteDataClick(int tag) {
    const QString text = QApplication::clipboard()->text();
    // An empty clipboard only beeps and keeps the current points.
    if (text.isEmpty()) {
        Beep();
        return;
    }
    ScatterSeries points;
    // Parsing fills a local series, so if PasteOrTell returns false, slot 1 keeps its old points.
    if (!PasteOrTell(this, Title, [&] {
            points = ReadPastedSeries(text.toStdString(), tag);
            // The log takes the lines as cut: CRs as blanks, no empty line after the last LF.
            QString log = text;
            log.replace(QLatin1Char('\r'), QLatin1Char(' '));
            if (log.endsWith(QLatin1Char('\n'))) log.chop(1);
            return AppendToMemo(*Log_Memo, log);
        }))
        return;
    // Slot 1 is replaced only after parsing and logging both succeeded; its old points leave in
    // points.
    SwapSeriesPoints(*this, 1, points);
    UpdateSeriesRange(1);
    // The paste tag becomes the error-bar bits, so the error rows just filled are drawn.
    ErrorBarMode = tag;
    Repaint();
}

void TfScatterView::Util_SwapAxesClick() {
    SwapSeriesAxes(*this, ErrorBarMode);
    Repaint();
}

void TfScatterView::Demodata1Click() {
    constexpr int n = 100000;
    // Fresh zeroed rows for 100000 points and no annotations, so entry 0 is pushed first.
    SetSeriesLength(1, n);
    ScatterSeries& s = Series[1];
    s.XLabel = "Random data 1";
    s.YLabel = "Random data 2";
    s.Annotations.reserve(n + 1);
    s.Annotations.emplace_back(" ");
    for (int i = 1; i <= n; ++i) {
        // y is x shifted by RandomUnit() * 400 - 200, so the points cluster along the main
        // diagonal.
        const float x = static_cast<float>(RandomUnit() * 65635);
        s.Values[1][i] = x;
        s.Values[2][i] = static_cast<float>(RandomUnit() * 400 - 200 + x);
        s.Flags[i] = 0;
        s.Annotations.push_back(std::to_string(i));
    }
    UpdateSeriesRange(1);
    UpdateSeriesRange(2);
    Repaint();
}

void TfScatterView::Info1Click() {
    ShowMessage(this, QStringLiteral("Scatter-plot viewer V0.90h\nfrom 17.08.2010"), Title,
                MsgIcon::Information);
}

void TfScatterView::TB_SnapshotClick() {
    QImage bitmap;
    RenderToBitmap(bitmap);
    QApplication::clipboard()->setImage(bitmap);
}

void TfScatterView::Log_BB_CopyClick() {
    QApplication::clipboard()->setText(Log_Memo->toPlainText());
}

void TfScatterView::Log_BB_ClearClick() {
    Log_Memo->clear();
}

void TfScatterView::File_Import_FCS_20Click() {
    FileDialogRequest request;
    request.caption = QStringLiteral("Select FCS 2.0 formatted data file");
    request.filter = QStringLiteral("FCS files (*.fcs);;All files (*)");
    const QString fileName = AskFileName(this, request);
    if (fileName.isEmpty()) return;
    FcsData fcs;
    std::string error;
    bool ok = ReadFcsFile(fileName.toStdString(), fcs, error);
    // The log starts with the magic position, header fields and keyword lines, so a failed import
    // still logs what was read.
    std::vector<std::string> log{std::to_string(fcs.MagicPosition)};
    log.insert(log.end(), fcs.HeaderFields.begin(), fcs.HeaderFields.end());
    log.insert(log.end(), fcs.KeywordLines.begin(), fcs.KeywordLines.end());
    // Sizing for a large event count can run out of memory; that is reported as an ENOMEM read
    // error like any other failure.
    try {
        if (ok) SetSeriesLength(1, fcs.Events);
    } catch (const std::bad_alloc&) {
        ok = false;
        error = FcsReadError(fileName.toStdString(), ENOMEM);
    }
    if (!ok) {
        AddLogLines(log);
        ShowMessage(this, QString::fromStdString(error), QStringLiteral("Import FCS 2.0"),
                    MsgIcon::Stop);
        return;
    }
    ScatterSeries& s = Series[1];
    // Parameters 0 and 1 become x and y, stored from index 1.
    std::copy(fcs.Values[0].begin(), fcs.Values[0].end(), s.Values[1].begin() + 1);
    std::copy(fcs.Values[1].begin(), fcs.Values[1].end(), s.Values[2].begin() + 1);
    // Up to 100 values in event order, parameters interleaved: with two parameters, w = 5 is
    // parameter 1 of event index 2, logged truncated to int.
    const int64_t logged = std::min<int64_t>(100, int64_t(fcs.Events) * kFcsParameters);
    for (int64_t w = 0; w < logged; ++w)
        log.push_back(std::to_string(int(fcs.Values[w % kFcsParameters][w / kFcsParameters])));
    AddLogLines(log);
    UpdateSeriesRange(1);
    Repaint();
}
