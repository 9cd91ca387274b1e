// The signals of the system that the program answers instead of ending at once.
#pragma once

class QWidget;

// A write past the file-size limit (ulimit -f) then fails with EFBIG, which the write reports,
// instead of ending the program with SIGXFSZ. Called before anything is written.
void IgnoreFileSizeSignal();
// A termination request (SIGTERM: the session's end, kill) then closes the box or dialog in front,
// else `mainWindow`, as the user would.
void CloseOnTermination(QWidget& mainWindow);
