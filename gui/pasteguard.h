// The viewers' pastes when memory runs out: each makes what it pastes aside and puts it in place
// last, so a paste that cannot get its memory changes nothing and says so.
#pragma once

#include "dialoghooks.h"

#include <QString>
#include <new>

// Runs `work`, which returns false (or throws std::bad_alloc) when memory ran out before it
// changed anything; then tells the user so. True when the paste was made.
template <typename Work> bool PasteOrTell(QWidget* parent, const QString& caption, Work&& work) {
    bool made = false;
    try {
        made = work();
    } catch (const std::bad_alloc&) {
    }
    if (!made)
        ShowMessage(parent,
                    QStringLiteral("Not enough memory for the pasted text. Nothing was changed."),
                    caption, MsgIcon::Stop);
    return made;
}
