#pragma once
#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace hq {

// A text box takes Ctrl+C for its own text before any shortcut sees the key.
// In a window whose Ctrl+C copies something else, such a box passes the key on
// to the window's shortcut.
inline void passCopyKeyToWindow(QWidget* box) {
    class PassCopyKey : public QObject {
      public:
        using QObject::QObject;

      protected:
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::ShortcutOverride &&
                static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
                event->ignore(); // left to the shortcut
                return true;
            }
            return QObject::eventFilter(watched, event);
        }
    };
    box->installEventFilter(new PassCopyKey(box));
}

} // namespace hq
