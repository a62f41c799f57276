#pragma once
#include <QCursor>
#include <QGuiApplication>

namespace hq {

// Shows the busy pointer for the lifetime of the guard, whatever way the scope ends.
class BusyPointer {
  public:
    BusyPointer() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QGuiApplication::restoreOverrideCursor(); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

} // namespace hq
