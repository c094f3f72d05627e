#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The English translation is complete: lupdate run over the sources into a
# copy of translations/halvo_en.ts finds no new text, drops no text and
# leaves no entry unfinished.
#   translations_check.sh SOURCE_DIR LUPDATE
set -euo pipefail
src=$(realpath "$1")
lupdate=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$src/translations/halvo_en.ts" "$work/halvo_en.ts"
(cd "$src" && "$lupdate" -source-language ja -target-language en -locations none src -ts "$work/halvo_en.ts") \
    >"$work/lupdate.log" 2>&1 || { cat "$work/lupdate.log" >&2; exit 1; }
status=0
found=$(grep -o 'Found [0-9]* source text(s) ([0-9]* new and [0-9]* already existing)' "$work/lupdate.log" || true)
echo "lupdate: $found"

if grep -q '(0 new' <<<"$found"; then :; else
    echo "FAIL: texts in the sources that translations/halvo_en.ts lacks (run the update_translations target):" >&2
    status=1
fi
# No entry is unfinished or left without its text in the sources, and
# every placeholder of a text is in its translation.
python3 - "$work/halvo_en.ts" <<'PY' || status=1
import re, sys, xml.etree.ElementTree as ET
bad = 0
for c in ET.parse(sys.argv[1]).getroot().iter('context'):
  for m in c.iter('message'):
    src = m.findtext('source') or ''
    t = m.find('translation')
    tr = t.text or ''
    kind = t.get('type')
    if kind in ('vanished', 'obsolete'):
        print('FAIL: no longer in the sources:', c.findtext('name'), repr(src), file=sys.stderr)
        bad = 1
        continue
    if kind == 'unfinished' or not tr.strip():
        print('FAIL: no English translation:', c.findtext('name'), repr(src), file=sys.stderr)
        bad = 1
        continue
    if sorted(set(re.findall(r'%\d', src))) != sorted(set(re.findall(r'%\d', tr))):
        print('FAIL: placeholders differ:', repr(src), '->', repr(tr), file=sys.stderr)
        bad = 1
sys.exit(bad)
PY
[ $status -eq 0 ] && echo "the English translation covers every text"
exit $status
