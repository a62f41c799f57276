#!/usr/bin/env bash
# Starts Hexquill on the offscreen platform and checks that it is still running
# after a moment: it built, found its libraries and reached its event loop.
set -u
program=${1:?usage: smoke-start.sh PATH-TO-HEXQUILL}
[ -x "$program" ] || { echo "not an executable: $program"; exit 1; }
QT_QPA_PLATFORM=offscreen timeout 3 "$program"
status=$?
if [ "$status" -eq 124 ]; then
    echo "1 passed, 0 failed"
    exit 0
fi
echo "hexquill ended early with status $status"
exit 1
