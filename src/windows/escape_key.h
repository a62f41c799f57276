#pragma once
#include <QKeySequence>
#include <QShortcut>
#include <QWidget>
#include <functional>

namespace hq {

// Escape anywhere in the window does what its Cancel (or close) button does.
inline void cancelOnEscape(QWidget* window, std::function<void()> cancel) {
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    escape->setContext(Qt::WindowShortcut);
    QObject::connect(escape, &QShortcut::activated, window, std::move(cancel));
}

} // namespace hq
