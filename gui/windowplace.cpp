#include "windowplace.h"

#include "registry.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <optional>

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

bool FrameKnown(const QWidget& window) {
    return window.frameGeometry() != window.geometry();
}

// Shrinks the window until its frame fits the available area of its screen, as far as its
// controls allow, and moves the frame in.
void FitFrame(QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QRect area = AreaAt(frame.topLeft());
    const QSize border = frame.size() - window.size();
    const QSize size = window.size().boundedTo(area.size() - border);
    if (size != window.size()) window.resize(size);
    const QPoint fitted = FitInto(area, frame.topLeft(), window.frameGeometry().size());
    if (fitted != frame.topLeft()) window.move(fitted);
}

// Until the window manager has framed a window, Qt knows its contents only, and takes a move of
// a window that exists for the contents' corner: the title bar would be added above a stored
// corner, start after start, and a frame fitted as contents would stick out. So the frame's
// corner, when given, is told to the window system just before the window is shown, and the
// whole frame is fitted once it is known: at the first move, resize or paint that knows it.
class FramePlacer : public QObject {
  public:
    FramePlacer(QWidget& window, std::optional<QPoint> frameCorner)
        : QObject(&window), window_(window), frameCorner_(frameCorner) {
        // One waits at a time: under a window manager that draws no frame, or offscreen, none is
        // ever known, and a window shown again and again would gather them.
        delete window.findChild<QObject*>(kName, Qt::FindDirectChildrenOnly);
        setObjectName(kName);
        window.installEventFilter(this);
        if (frameCorner_) window.windowHandle()->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (watched == window_.windowHandle()) {
            if (type == QEvent::Show) {
                watched->removeEventFilter(this);
                window_.windowHandle()->setFramePosition(*frameCorner_);
            }
            return false;
        }
        if (type != QEvent::Move && type != QEvent::Resize && type != QEvent::Paint) return false;
        if (!FrameKnown(window_)) return false;
        window_.removeEventFilter(this);
        deleteLater();
        FitFrame(window_);
        return false;
    }

  private:
    static constexpr QLatin1StringView kName{"FramePlacer"};
    QWidget& window_;
    std::optional<QPoint> frameCorner_;
};

// The stored place clamped to the desktop and to the available area of a screen, as far as it is
// known before the frame: see RestoreWindowPlace.
QRect PlaceOnScreen(int left, int top, int width, int height) {
    const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
    if (left > desktop.width()) left = 10;
    if (top > desktop.height()) top = 10;
    const QRect area = AreaAt(QPoint(left, top));
    const QSize size(std::min(std::max(width, 1), area.width()),
                     std::min(std::max(height, 1), area.height()));
    return QRect(FitInto(area, QPoint(left, top), size), size);
}
} // namespace

void RestoreWindowPlace(QWidget& window, int left, int top, int width, int height,
                        StoredCorner corner) {
    const QRect place = PlaceOnScreen(left, top, width, height);
    window.resize(place.size());
    // Its layout may have made it larger than the place asked.
    const QPoint topLeft = FitInto(AreaAt(place.topLeft()), place.topLeft(), window.size());
    if (corner == StoredCorner::Contents) {
        window.setGeometry(QRect(topLeft, window.size()));
    } else {
        // Before the window exists, and once it is framed, Qt moves it by its frame.
        window.move(topLeft);
    }
    if (FrameKnown(window)) {
        FitFrame(window);
        return;
    }
    QWindow* handle = window.windowHandle();
    const bool tellCorner = corner == StoredCorner::Frame && handle;
    if (tellCorner && handle->isVisible()) handle->setFramePosition(topLeft);
    new FramePlacer(window,
                    tellCorner && !handle->isVisible() ? std::optional(topLeft) : std::nullopt);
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
