#!/bin/sh
# Runs a Windows program of the Windows build under Wine, in the private prefix
# given first: wine-run.sh PREFIX PROGRAM.exe [ARGUMENTS...]. Nothing of the
# user's own Wine set-up is touched; the prefix is made on first use. Wine's
# notes on what it does not implement are off; its errors stay on, so that a
# program that Wine cannot start, or that dies, says why.
set -eu
# Wine takes only an absolute prefix.
prefix=$(realpath -m "$1")
shift
export WINEPREFIX="$prefix"
export WINEDEBUG=fixme-all
# No Mono or Gecko to offer: the programs need neither.
export WINEDLLOVERRIDES="mscoree,mshtml="
exec /usr/lib/wine/wine64 "$@"
