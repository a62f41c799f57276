#!/bin/sh
# Runs a Windows program of the Windows build under Wine, in the private prefix
# given first:
#   wine-run.sh PREFIX [--dll-folder DIR]... [--qt-plugins DIR] PROGRAM.exe [ARGUMENTS...]
# with the DLLs of each --dll-folder found as if they were beside the program,
# and Qt's plugins taken from --qt-plugins. Nothing of the
# user's own Wine set-up is touched; the prefix is made on first use. Wine's
# notes on what it does not implement are off; its errors stay on, so that a
# program that Wine cannot start, or that dies, says why.
set -eu
# Wine takes only an absolute prefix.
prefix=$(realpath -m "$1")
shift
export WINEPREFIX="$prefix"
dll_path=""
while [ $# -gt 0 ]; do
    case "$1" in
    --dll-folder) dll_path="$dll_path${dll_path:+;}Z:$(printf '%s' "$2" | tr / '\\')"; shift 2 ;;
    --qt-plugins) export QT_PLUGIN_PATH="Z:$2"; shift 2 ;;
    *) break ;;
    esac
done
[ -z "$dll_path" ] || export WINEPATH="$dll_path${WINEPATH:+;$WINEPATH}"
export WINEDEBUG=fixme-all
# No Mono or Gecko to offer: the programs need neither.
export WINEDLLOVERRIDES="mscoree,mshtml="
exec /usr/lib/wine/wine64 "$@"
