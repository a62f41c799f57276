#pragma once
#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace hq {

// Puts the window over the owner's middle, inside the owner's screen, rather
// than at the screen's corner where the system puts it without a window manager.
inline void placeOverOwner(QWidget* window, QWidget* owner) {
    if (!owner) return;
    if (!window->testAttribute(Qt::WA_Resized)) window->adjustSize();
    QRect place(QPoint(), window->size());
    place.moveCenter(owner->frameGeometry().center());
    if (const QScreen* screen = owner->screen()) {
        const QRect room = screen->availableGeometry();
        place.moveLeft(std::max(room.left(), std::min(place.left(), room.right() - place.width())));
        place.moveTop(std::max(room.top(), std::min(place.top(), room.bottom() - place.height())));
    }
    window->move(place.topLeft());
}

// A window that asks for input disables the main window while it is open. A
// child window would be disabled with it, so such windows have no parent; this
// keeps one above its owner all the same, and opens it over the owner's middle.
inline void keepAboveOwner(QWidget* window, QWidget* owner) {
    window->winId(); // makes the native window, so it can be given an owner
    if (QWindow* handle = window->windowHandle(); handle && owner && owner->windowHandle())
        handle->setTransientParent(owner->windowHandle());
    placeOverOwner(window, owner);
}

// Shows a secondary window in front with the keyboard focus: the first time
// over its owner's middle, later where it was left.
inline void showInFront(QWidget* window, QWidget* owner) {
    if (!window->testAttribute(Qt::WA_Moved)) placeOverOwner(window, owner);
    window->show();
    window->raise();
    window->activateWindow();
}

// However `window` closes, its owner takes the keyboard focus again when it
// hides, if the owner is shown and takes input: without a window manager
// nothing else gives it back.
inline void focusOwnerWhenHidden(QWidget* window, QWidget* owner) {
    class FocusOwner : public QObject {
      public:
        FocusOwner(QWidget* window, QWidget* owner) : QObject(window), owner_(owner) {}

      protected:
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Hide && watched == parent() && owner_ &&
                owner_->isVisible() && owner_->isEnabled())
                owner_->activateWindow();
            return QObject::eventFilter(watched, event);
        }

      private:
        QPointer<QWidget> owner_;
    };
    window->installEventFilter(new FocusOwner(window, owner));
}

// Moves `window` off `avoid` (global coordinates), to its right, left, below
// or above, whichever first fits on the screen; where none fits, where it
// covers the least of it. A window clear of it stays where it is.
inline void moveAsideFrom(QWidget* window, const QRect& avoid) {
    constexpr int gap = 8;
    const QRect frame = window->frameGeometry();
    const QRect kept = avoid.adjusted(-gap, -gap, gap, gap);
    if (!frame.intersects(kept)) return;
    const QScreen* screen = window->screen();
    const QRect room = screen ? screen->availableGeometry() : frame.united(kept);
    auto within = [&](QRect place) {
        place.moveLeft(std::clamp(place.left(), room.left(),
                                  std::max(room.left(), room.right() - place.width() + 1)));
        place.moveTop(std::clamp(place.top(), room.top(),
                                 std::max(room.top(), room.bottom() - place.height() + 1)));
        return place;
    };
    const QRect candidates[] = {
        within(frame.translated(kept.right() + 1 - frame.left(), 0)),
        within(frame.translated(kept.left() - 1 - frame.right(), 0)),
        within(frame.translated(0, kept.bottom() + 1 - frame.top())),
        within(frame.translated(0, kept.top() - 1 - frame.bottom())),
    };
    auto covered = [&](const QRect& place) {
        const QRect common = place.intersected(kept);
        return common.isEmpty() ? 0 : common.width() * common.height();
    };
    const QRect* best = &candidates[0];
    for (const QRect& place : candidates)
        if (covered(place) < covered(*best)) best = &place;
    window->move(window->pos() + best->topLeft() - frame.topLeft());
}

// The width a window needs for its caption to show whole: the caption in a
// bold title font, and room for the frame's icon and three buttons.
inline int captionWidth(const QWidget* window) {
    QFont title = QApplication::font();
    title.setBold(true);
    const QFontMetrics metrics(title);
    return metrics.horizontalAdvance(window->windowTitle()) + 4 * metrics.height();
}

} // namespace hq
