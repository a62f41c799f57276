#!/usr/bin/env bash
# Checks the desktop entry, the MIME type and the manual pages with the tools the desktop and
# Debian use on them. A missing tool fails the check: scripts/install-deps.sh installs them all.
set -u
usage="usage: check-data-files.sh DESKTOP-FILE MIME-XML MANUAL-PAGE..."
desktop=${1:?$usage}
mime=${2:?$usage}
shift 2
[ $# -gt 0 ] || { echo "$usage"; exit 2; }

missing=0
for tool in desktop-file-validate:desktop-file-utils xmllint:libxml2-utils \
    update-mime-database:shared-mime-info man:man-db; do
    if ! command -v "${tool%%:*}" >/dev/null; then
        echo "missing ${tool%%:*} (Debian package ${tool#*:}): run scripts/install-deps.sh"
        missing=1
    fi
done
[ "$missing" -eq 0 ] || exit 1

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
passed=0
failed=0
pass() { passed=$((passed + 1)); }
fail() { echo "FAILED: $*"; failed=$((failed + 1)); }

# The desktop entry: no error, warning or hint, and the keys the desktop reads.
report=$(desktop-file-validate "$desktop" 2>&1)
if [ $? -eq 0 ] && [ -z "$report" ]; then pass; else fail "desktop-file-validate: $report"; fi
for line in 'Exec=hexquill %f' 'Icon=hexquill' 'Terminal=false' \
    'MimeType=application/x-vornak-map;'; do
    if grep -qxF "$line" "$desktop"; then pass; else fail "$desktop lacks the line $line"; fi
done

# The MIME type: well-formed, and accepted by update-mime-database (which reports problems on
# its output but exits with 0 all the same). The compiled glob list must hold our glob without
# the ":cs" flag, so that MAP07.MAP and map07.map both match.
if xmllint --noout "$mime"; then pass; else fail "xmllint $mime"; fi
mkdir -p "$scratch/mime/packages"
cp "$mime" "$scratch/mime/packages/hexquill.xml"
report=$(update-mime-database "$scratch/mime" 2>&1 | grep -iE 'error|fail|warn|invalid|unknown')
if [ -z "$report" ]; then pass; else fail "update-mime-database: $report"; fi
if grep -qxE '[0-9]+:application/x-vornak-map:\*\.map' "$scratch/mime/globs2" 2>/dev/null &&
    ! grep -qE ':application/x-vornak-map:.*:cs' "$scratch/mime/globs2"; then
    pass
else
    fail "no case-insensitive glob *.map for application/x-vornak-map in the compiled database"
fi
if grep -qF '<comment>Vornak scenario map</comment>' \
    "$scratch/mime/application/x-vornak-map.xml" 2>/dev/null; then
    pass
else
    fail "application/x-vornak-map has not the comment \"Vornak scenario map\""
fi

# The manual pages, formatted the way lintian checks them: any roff warning fails.
for page in "$@"; do
    report=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
        man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
    if [ $? -eq 0 ] && [ -z "$report" ]; then pass; else fail "man $page: $report"; fi
done

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
