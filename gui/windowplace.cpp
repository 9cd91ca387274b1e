#include "windowplace.h"

#include "registry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace {
// The available area of the screen that holds `point`, of the primary screen when none does.
QRect AreaAt(const QPoint& point) {
    const QScreen* screen = QGuiApplication::screenAt(point);
    return (screen ? screen : QGuiApplication::primaryScreen())->availableGeometry();
}

// The top-left corner that puts a `size` rectangle at `topLeft` wholly inside `area`, moved left
// and up no further than needed; one larger than the area starts at its top-left corner.
// Computed apart from QRect, whose edges would overflow for the values a setting may hold.
QPoint FitInto(const QRect& area, const QPoint& topLeft, const QSize& size) {
    return QPoint(std::max(std::min(topLeft.x(), area.right() + 1 - size.width()), area.left()),
                  std::max(std::min(topLeft.y(), area.bottom() + 1 - size.height()), area.top()));
}
} // namespace

QRect PlaceOnScreen(int left, int top, int width, int height) {
    const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
    if (left > desktop.width()) left = 10;
    if (top > desktop.height()) top = 10;
    const QRect area = AreaAt(QPoint(left, top));
    const QSize size(std::min(std::max(width, 1), area.width()),
                     std::min(std::max(height, 1), area.height()));
    return QRect(FitInto(area, QPoint(left, top), size), size);
}

void KeepOnScreen(QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QPoint fitted = FitInto(AreaAt(frame.topLeft()), frame.topLeft(), frame.size());
    if (fitted != frame.topLeft()) window.move(fitted);
}

void RestoreWindowPlace(QWidget& window, int left, int top, int width, int height) {
    const QRect place = PlaceOnScreen(left, top, width, height);
    window.resize(place.size());
    window.move(place.topLeft());
    KeepOnScreen(window);
}

void ReadWindowPlace(QWidget& window, const RegKey& key) {
    RestoreWindowPlace(window, key.ReadInteger(QStringLiteral("Left"), window.x()),
                       key.ReadInteger(QStringLiteral("Top"), window.y()),
                       key.ReadInteger(QStringLiteral("Width"), window.width()),
                       key.ReadInteger(QStringLiteral("Height"), window.height()));
}

void WriteWindowPlace(const QWidget& window, RegKey& key) {
    key.WriteInteger(QStringLiteral("Left"), window.x());
    key.WriteInteger(QStringLiteral("Top"), window.y());
    key.WriteInteger(QStringLiteral("Width"), window.width());
    key.WriteInteger(QStringLiteral("Height"), window.height());
}
