// A window's place and size in its settings, put back on a screen when read.
#pragma once

class QRect;
class QWidget;
class RegKey;

// The place a window restores from its settings, kept on a screen: a Left beyond the virtual
// screen's width or a Top beyond its height becomes 10 (as stored places always were pulled
// back); then the size shrinks to the available area of the screen that holds the top-left (the
// primary screen when none does) and the place moves left and up as far as needed for the whole
// window to lie in that area. Settings from another screen, a larger scale factor or a hand edit
// would otherwise open a window out of reach or of any size.
QRect PlaceOnScreen(int left, int top, int width, int height);
// Moves `window` left and up as far as needed for all of it to lie on its screen, as it is now:
// its layout may have made it larger than the place asked, and a frame, once the window manager
// has told it, adds to it. One larger than the screen starts at the screen's top-left corner.
void KeepOnScreen(QWidget& window);
// Moves `window` (its frame's top-left) and sizes it to the place PlaceOnScreen gives, then keeps
// it on the screen.
void RestoreWindowPlace(QWidget& window, int left, int top, int width, int height);
// RestoreWindowPlace with "Left", "Top", "Width", "Height" stored under `key`; a missing value
// keeps the present one.
void ReadWindowPlace(QWidget& window, const RegKey& key);
void WriteWindowPlace(const QWidget& window, RegKey& key);
