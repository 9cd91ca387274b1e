/*
 * Wraps every modal dialog the program uses behind a replaceable hook: each Ask, ShowMessage and
 * RunModal entry point first checks its process-wide hook and, when one is set, returns the hook's
 * answer without showing any window. Each hook lives in a function-local static created on first
 * use. Each setter swaps in the new hook and returns the old one, so a caller can put it back.
 * Real dialogs run through ExecInFront, which lifts a dialog above stay-on-top windows. The print
 * and page-setup dialogs go through RunModal, so the modal hook also covers them when their own
 * hook is unset.
 */
#include "dialoghooks.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <algorithm>
#include <utility>

namespace {
// Function-local statics avoid depending on the order in which globals of other files are built;
// an empty hook means the real dialog is shown.
MessageHook& MessageHookRef() {
    static MessageHook hook;
    return hook;
}
FileDialogHook& FileHookRef() {
    static FileDialogHook hook;
    return hook;
}

ModalHook& ModalHookRef() {
    static ModalHook hook;
    return hook;
}

ColorDialogHook& ColorHookRef() {
    static ColorDialogHook hook;
    return hook;
}
FontDialogHook& FontHookRef() {
    static FontDialogHook hook;
    return hook;
}
PrinterDialogHook& PrintHookRef() {
    static PrinterDialogHook hook;
    return hook;
}
// A separate static from PrintHookRef although of the same type, so print and page-setup hooks are
// set independently.
PrinterDialogHook& PageSetupHookRef() {
    static PrinterDialogHook hook;
    return hook;
}

// MsgIcon::None, and any value outside the cases, falls through to NoIcon.
QMessageBox::Icon ToQt(MsgIcon icon) {
    switch (icon) {
    case MsgIcon::Information:
        return QMessageBox::Information;
    case MsgIcon::Warning:
        return QMessageBox::Warning;
    case MsgIcon::Stop:
        return QMessageBox::Critical;
    case MsgIcon::Question:
        return QMessageBox::Question;
    case MsgIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// Ok and any unlisted value give a single Ok button.
QMessageBox::StandardButtons ToQt(MsgButtons buttons) {
    switch (buttons) {
    case MsgButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MsgButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MsgButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MsgButtons::Ok:
        break;
    }
    return QMessageBox::Ok;
}
QMessageBox::StandardButton ToQt(MsgResult button) {
    switch (button) {
    case MsgResult::Cancel:
        return QMessageBox::Cancel;
    case MsgResult::Yes:
        return QMessageBox::Yes;
    case MsgResult::No:
        return QMessageBox::No;
    case MsgResult::Ok:
        break;
    }
    return QMessageBox::Ok;
}

// A box that opens under one of the program's stay-on-top windows (the view tools, a pinned table
// editor, the progress window) takes the keyboard but cannot be seen, and the program looks hung:
// while such a window is shown, the box stays on top as well.
int ExecInFront(QDialog& dialog) {
    const QWidgetList windows = QApplication::topLevelWidgets();
    const bool covered = std::any_of(windows.begin(), windows.end(), [&dialog](const QWidget* w) {
        return w != &dialog && w->isVisible() && w->windowFlags() & Qt::WindowStaysOnTopHint;
    });
    // The flag is set only on a hidden dialog, because in Qt changing the window flags of a shown
    // widget hides it.
    if (covered && !dialog.isVisible()) dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
    return dialog.exec();
}
} // namespace

MessageHook SetMessageHook(MessageHook hook) {
    return std::exchange(MessageHookRef(), std::move(hook));
}
FileDialogHook SetFileDialogHook(FileDialogHook hook) {
    return std::exchange(FileHookRef(), std::move(hook));
}

MsgResult ShowMessage(QWidget* parent, const QString& text, const QString& caption, MsgIcon icon,
                      MsgButtons buttons, std::optional<MsgResult> defaultButton) {
    // The hook receives text, caption, icon, buttons and parent, but not the default button.
    if (MessageHookRef()) return MessageHookRef()({text, caption, icon, buttons, parent});
    QMessageBox box(ToQt(icon), caption, text, ToQt(buttons), parent);
    if (defaultButton) box.setDefaultButton(ToQt(*defaultButton));
    switch (ExecInFront(box)) {
    case QMessageBox::Yes:
        return MsgResult::Yes;
    case QMessageBox::No:
        return MsgResult::No;
    case QMessageBox::Cancel:
        return MsgResult::Cancel;
    default:
        // Any other code, Ok included, maps to Ok for Ok and OkCancel boxes and to Cancel for
        // YesNo and YesNoCancel ones.
        return buttons == MsgButtons::OkCancel || buttons == MsgButtons::Ok ? MsgResult::Ok
                                                                            : MsgResult::Cancel;
    }
}

QString AskFileName(QWidget* parent, const FileDialogRequest& request) {
    if (FileHookRef()) return FileHookRef()(request);
    QFileDialog dialog(parent, request.caption, request.directory, request.filter);
    switch (request.kind) {
    case FileDialogKind::Open:
        dialog.setFileMode(QFileDialog::ExistingFile);
        break;
    case FileDialogKind::Save:
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        break;
    case FileDialogKind::Directory:
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        break;
    }
    // selectedFilter is both input and output: a non-empty value preselects that filter, and after
    // acceptance it receives the filter the user ended on.
    if (request.selectedFilter && !request.selectedFilter->isEmpty())
        dialog.selectNameFilter(*request.selectedFilter);
    // A cancelled dialog returns an empty string, and value(0) also gives empty if nothing was
    // selected, so callers test for empty.
    if (ExecInFront(dialog) != QDialog::Accepted) return QString();
    if (request.selectedFilter) *request.selectedFilter = dialog.selectedNameFilter();
    return dialog.selectedFiles().value(0);
}

ModalHook SetModalHook(ModalHook hook) {
    return std::exchange(ModalHookRef(), std::move(hook));
}

int RunModal(QDialog& dialog) {
    // The hook gets the dialog object, and its return value stands in for the result code of exec.
    if (ModalHookRef()) return ModalHookRef()(dialog);
    return ExecInFront(dialog);
}

ColorDialogHook SetColorDialogHook(ColorDialogHook hook) {
    return std::exchange(ColorHookRef(), std::move(hook));
}
FontDialogHook SetFontDialogHook(FontDialogHook hook) {
    return std::exchange(FontHookRef(), std::move(hook));
}

std::optional<QColor> AskColor(QWidget* parent, const QColor& initial) {
    if (ColorHookRef()) return ColorHookRef()(initial);
    QColorDialog dialog(initial, parent);
    if (ExecInFront(dialog) != QDialog::Accepted) return std::nullopt;
    return dialog.selectedColor();
}

std::optional<QFont> AskFont(QWidget* parent, const QFont& initial) {
    if (FontHookRef()) return FontHookRef()(initial);
    QFontDialog dialog(initial, parent);
    if (ExecInFront(dialog) != QDialog::Accepted) return std::nullopt;
    return dialog.selectedFont();
}

PrinterDialogHook SetPrintDialogHook(PrinterDialogHook hook) {
    return std::exchange(PrintHookRef(), std::move(hook));
}
PrinterDialogHook SetPageSetupHook(PrinterDialogHook hook) {
    return std::exchange(PageSetupHookRef(), std::move(hook));
}

bool AskPrint(QWidget* parent, QPrinter& printer) {
    if (PrintHookRef()) return PrintHookRef()(printer);
    QPrintDialog dialog(&printer, parent);
    // Through RunModal rather than ExecInFront, so with no print hook set a modal hook still
    // answers this dialog.
    return RunModal(dialog) == QDialog::Accepted;
}

bool AskPageSetup(QWidget* parent, QPrinter& printer) {
    if (PageSetupHookRef()) return PageSetupHookRef()(printer);
    QPageSetupDialog dialog(&printer, parent);
    return RunModal(dialog) == QDialog::Accepted;
}
