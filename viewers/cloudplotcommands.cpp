// The dot chart's data commands: paste, clear, rename, demo data, transforms and the text file.
#include "cloudplot.h"

#include "dialoghooks.h"
#include "inputdialog.h"
#include "numbers.h"
#include "parser.h"
#include "pasteguard.h"
#include "system.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QWidget>

namespace {
const QString kCaption = QStringLiteral("Dot chart");
const QString kFilter = QStringLiteral("Tab delimited text (*.txt)");

void FileError(QWidget* parent, const QString& verb, const QString& file, const std::string& why) {
    ShowMessage(parent,
                QStringLiteral("Could not %1 %2:\n%3").arg(verb, file, QString::fromStdString(why)),
                kCaption, MsgIcon::Stop);
}

// Runs the one-line input dialog preset with `text`; the text it closes with.
QString AskText(QWidget* parent, const QString& caption, const QString& prompt, const QString& text,
                bool* ok = nullptr) {
    TInputDialog dialog(parent);
    dialog.Caption = caption;
    dialog.Prompt = prompt;
    dialog.Text = text;
    RunModal(dialog);
    if (ok) *ok = dialog.ResultCode == 0;
    return dialog.Text;
}
} // namespace

// Tag 2 pastes the clipboard row by row into groups; any other tag pastes it as one group at index
// 0.
void TCloudPlot::Edit_PastesinglegroupClick(int tag) {
    const QString clipboard = QApplication::clipboard()->text();
    // An empty clipboard only beeps and leaves the chart as it was.
    if (clipboard.isEmpty()) {
        Beep();
        return;
    }
    bool full = false;
    // The paste works on a copy, so Data is replaced only when the paste code returns. When
    // PasteOrTell gives false, the chart is not redrawn.
    if (!PasteOrTell(this, kCaption, [&] {
            DotChartData pasted = Data;
            const std::string text = clipboard.toStdString();
            // full is true when PasteGroupsByRow returns a positive count or when PasteSingleGroup
            // returns false. Either way the pasted data is kept, and the beep below follows.
            full = tag == 2 ? PasteGroupsByRow(pasted, text) > 0
                            : !PasteSingleGroup(pasted, 0, text, std::string_view());
            Data = std::move(pasted);
            return true;
        }))
        return;
    if (full) Beep();
    Refresh1Click();
}

void TCloudPlot::ClearAlldataClick() {
    ClearDotChartData(Data);
    Refresh1Click();
}

void TCloudPlot::Edit_RenamegroupClick() {
    bool ok = false;
    std::string rest =
        AskText(this, QStringLiteral("Rename group"),
                QStringLiteral("Enter group and new name,e.g.  1:newname"), QString(), &ok)
            .toStdString();
    if (!ok) return;
    std::string number;
    // With the prompt's format, "3:control" gives the number "3", and rest keeps the new name.
    CutToken(rest, ":", number);
    int32_t g = 0;
    // Only whole numbers from 1 to GroupCount are accepted; anything else, including an empty
    // number, beeps and changes nothing.
    if (!ParseStrictInt(number, g) || g < 1 || g > Data.GroupCount) {
        Beep();
        return;
    }
    Data.Groups[g].Name = rest;
    Refresh1Click();
}

void TCloudPlot::Edit_TitleClick() {
    // The current title is preset, and whatever text the dialog closes with becomes the title,
    // because no ok flag is asked for.
    Title = AskText(this, QStringLiteral("Rename graph"),
                    QStringLiteral("Enter new title for graph"), Title);
    Refresh1Click();
}

void TCloudPlot::Edit_YLegendClick() {
    YLegend = AskText(this, QStringLiteral("Rename graph"), QStringLiteral("Enter new y-legend"),
                      YLegend);
    Refresh1Click();
}

void TCloudPlot::AfterDemo() {
    LayoutDots(Data);
    // The statistics belong to the new values whether or not the axis follows them.
    ComputeGroupStats(Data);
    Refresh1Click();
}

void TCloudPlot::Util_DemoData_IntClick() {
    Title = QStringLiteral("Simulation data 1 - intensities");
    MakeDemoData(Data, 8);
    // Brush colours cycle every four groups, symbols 1 to 5 every five groups, and the size grows
    // by one per group: group 6 gets kBrushes[2], symbol 2 and size 9.
    static const uint32_t kBrushes[4] = {0xFFFFFF, 0x0000FF, 0x008000, 0xFF0000};
    // The loop runs up to GroupCount inclusive, so index 0 is styled as well.
    for (int g = 0; g <= Data.GroupCount; ++g) {
        DotGroup& group = Data.Groups[g];
        group.PenColour = 0;
        group.BrushColour = kBrushes[g % 4];
        group.Symbol = g % 5 + 1;
        group.SymbolSize = g + 3;
    }
    AfterDemo();
}

void TCloudPlot::Util_DemoData_LogRatClick() {
    Title = QStringLiteral("Simulation data 2 - log ratios");
    MakeDemoData(Data, 4);
    // Every group, index 0 included, gets the same white symbol 2 at size 9.
    for (int g = 0; g <= Data.GroupCount; ++g) {
        DotGroup& group = Data.Groups[g];
        group.PenColour = 0;
        group.BrushColour = 0xFFFFFF;
        group.Symbol = 2;
        group.SymbolSize = 9;
    }
    AfterDemo();
}

void TCloudPlot::Util_TransformTransformClick(int tag) {
    // Both the stats and the layout are redone from the transformed values before the redraw.
    TransformValues(Data, tag);
    ComputeGroupStats(Data);
    LayoutDots(Data);
    Refresh1Click();
}

void TCloudPlot::File_OpenClick() {
    const QString file =
        AskFileName(this, {FileDialogKind::Open, QStringLiteral("Open"), {}, kFilter});
    if (file.isEmpty()) return;
    int32_t dropped = 0;
    std::string error;
    // On a read failure the error text is shown, and nothing is recomputed or redrawn.
    if (!LoadDotChartText(Data, file.toStdString(), dropped, error)) {
        FileError(this, QStringLiteral("read"), file, error);
        return;
    }
    // dropped counts the lines past kMaxDotGroups that were left unread; the warning names the
    // limit twice and that count once.
    if (dropped > 0)
        ShowMessage(
            this,
            QStringLiteral("The dot chart holds %1 groups: the first %1 lines were read, %2 "
                           "more left out.")
                .arg(kMaxDotGroups)
                .arg(dropped),
            kCaption, MsgIcon::Warning);
    ComputeGroupStats(Data);
    LayoutDots(Data);
    Refresh1Click();
}

void TCloudPlot::File_SaveClick() {
    const QString file =
        AskFileName(this, {FileDialogKind::Save, QStringLiteral("Save as"), {}, kFilter});
    if (file.isEmpty()) return;
    std::string error;
    // Saving changes nothing on screen, so no redraw follows; only a failure is reported.
    if (!SaveDotChartText(Data, file.toStdString(), error))
        FileError(this, QStringLiteral("write"), file, error);
}
