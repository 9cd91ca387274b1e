// A window's place and size in its settings, put back on a screen when read.
#pragma once

class QWidget;
class RegKey;

// What a window's stored Left and Top name: the top-left of its frame, or of its contents.
enum class StoredCorner { Frame, Contents };

// Puts `window` back where its settings say, with contents of `width` x `height`, kept on a
// screen: a Left beyond the virtual screen's width or a Top beyond its height becomes 10 (as stored
// places always were pulled back); then the window shrinks to the available area of the screen
// that holds its corner (the primary screen when none does) and moves left and up as far as
// needed to lie in that area. Settings from another screen, a larger scale factor or a hand edit
// would otherwise open a window out of reach or of any size. The window manager adds the frame
// only once the window is shown: the frame is fitted in the same way as soon as it is known.
void RestoreWindowPlace(QWidget& window, int left, int top, int width, int height,
                        StoredCorner corner = StoredCorner::Frame);
// RestoreWindowPlace with "Left", "Top", "Width", "Height" stored under `key`; a missing value
// keeps the present one.
void ReadWindowPlace(QWidget& window, const RegKey& key);
// Stores the frame's top-left and the contents' size, as ReadWindowPlace reads them.
void WriteWindowPlace(const QWidget& window, RegKey& key);
