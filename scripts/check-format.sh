#!/usr/bin/env bash
# Fails, naming each file, when a tracked C++ source or header is not as the
# project's .clang-format lays it out. Formatting differs between clang-format
# versions, so this takes the one Debian 12 ships (clang-format-14), and skips
# (exit 77) without it. Outside a git checkout it checks the files of the tree.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

format=""
for candidate in clang-format-14 clang-format; do
    if command -v "$candidate" > /dev/null &&
        "$candidate" --version | grep -q 'version 14\.'; then
        format=$candidate
        break
    fi
done
if [ -z "$format" ]; then
    echo "skipped: no clang-format 14 (package clang-format-14)"
    exit 77
fi

files=()
if git rev-parse --is-inside-work-tree > /dev/null 2>&1; then
    while IFS= read -r -d '' file; do files+=("$file"); done \
        < <(git ls-files -z -- '*.cpp' '*.h')
else
    while IFS= read -r -d '' file; do files+=("$file"); done \
        < <(find src tests bench fuzz packaging -type f \( -name '*.cpp' -o -name '*.h' \) -print0)
fi

report=$("$format" --dry-run --Werror "${files[@]}" 2>&1) && status=0 || status=$?
if [ "$status" -ne 0 ]; then
    unformatted=$(sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' \
        <<< "$report" | sort -u)
    if [ -z "$unformatted" ]; then
        # Some other failure: an unreadable file, a bad .clang-format.
        echo "$report"
    else
        echo "Not formatted by .clang-format ($format -i FILE mends it):"
        sed 's/^/  /' <<< "$unformatted"
    fi
    exit 1
fi
echo "${#files[@]} files formatted as .clang-format says"
