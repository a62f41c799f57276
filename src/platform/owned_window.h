#pragma once
#include <QWidget>
#include <QWindow>

namespace hq {

// A window that asks for input disables the main window while it is open. A
// child window would be disabled with it, so such windows have no parent; this
// keeps one above its owner all the same.
inline void keepAboveOwner(QWidget* window, QWidget* owner) {
    window->winId(); // makes the native window, so it can be given an owner
    if (QWindow* handle = window->windowHandle(); handle && owner && owner->windowHandle())
        handle->setTransientParent(owner->windowHandle());
}

} // namespace hq
