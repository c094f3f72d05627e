#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Japanese string literals of src/ that no translation call wraps.

Every interface text is written in Japanese inside tr(),
QCoreApplication::translate() or QT_TRANSLATE_NOOP(), so that lupdate sees it
and translations/halvo_en.ts gives its English. A Japanese literal outside
them is either a text that lupdate never sees (reported here) or data that a
file holds and that must stay as it is: those are listed, one
"path<TAB>text" a line, in translations/data_texts.txt.

    untranslated_texts.py SOURCE_DIR
"""
import pathlib
import re
import sys

CJK = re.compile(r'[\u3000-\u30ff\u3400-\u9fff\uff00-\uffef]')
CALLS = re.compile(r'\b(?:tr|translate|QT_TRANSLATE_NOOP|QT_TR_NOOP|QT_TRANSLATE_NOOP3)\s*\(')


def strip_comments(src):
    """The source with comments blanked out (strings and line numbers kept)."""
    out = []
    i, n = 0, len(src)
    while i < n:
        c = src[i]
        if src.startswith('//', i):
            j = src.find('\n', i)
            j = n if j < 0 else j
            out.append(' ' * (j - i))
            i = j
        elif src.startswith('/*', i):
            j = src.find('*/', i + 2)
            j = n if j < 0 else j + 2
            out.append(''.join('\n' if ch == '\n' else ' ' for ch in src[i:j]))
            i = j
        elif c == '"' or (c == "'" and not (i > 0 and src[i - 1].isalnum())):
            j = i + 1
            while j < n and src[j] != c:
                j += 2 if src[j] == '\\' else 1
            out.append(src[i:j + 1])
            i = j + 1
        else:
            out.append(c)
            i += 1
    return ''.join(out)


def wrapped_spans(src):
    """The argument lists of the translation calls."""
    spans = []
    for m in CALLS.finditer(src):
        depth, j = 1, m.end()
        while j < len(src) and depth:
            ch = src[j]
            if ch == '"':
                j += 1
                while j < len(src) and src[j] != '"':
                    j += 2 if src[j] == '\\' else 1
            elif ch == '(':
                depth += 1
            elif ch == ')':
                depth -= 1
            j += 1
        spans.append((m.end(), j))
    return spans


def main():
    root = pathlib.Path(sys.argv[1])
    allowed = set()
    listing = root / 'translations' / 'data_texts.txt'
    for line in listing.read_text(encoding='utf-8').splitlines():
        if line.strip() and not line.startswith('#'):
            path, _, text = line.partition('\t')
            allowed.add((path, text))
    found = []
    for path in sorted((root / 'src').rglob('*')):
        if path.suffix not in ('.cpp', '.h'):
            continue
        rel = path.relative_to(root).as_posix()
        src = strip_comments(path.read_text(encoding='utf-8'))
        spans = wrapped_spans(src)
        for m in re.finditer(r'"((?:[^"\\\n]|\\.)*)"', src):
            text = m.group(1)
            if not CJK.search(text) or any(a <= m.start() < b for a, b in spans):
                continue
            if (rel, text) in allowed:
                continue
            line = src.count('\n', 0, m.start()) + 1
            found.append(f'{rel}:{line}: "{text}"')
    if found:
        print('Japanese texts that no tr()/translate()/QT_TRANSLATE_NOOP wraps '
              '(wrap them, or list data in translations/data_texts.txt):', file=sys.stderr)
        print('\n'.join(found), file=sys.stderr)
        return 1
    print('every Japanese text is translated or listed as data')
    return 0


if __name__ == '__main__':
    sys.exit(main())
