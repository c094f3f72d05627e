#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every C and C++ source of the project names its licence on its first line.
#   spdx_check.sh SOURCE_DIR
set -euo pipefail
cd "$1"
missing=$(find src tests bench fuzz -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) -print0 |
    xargs -0 -r awk 'FNR == 1 && $0 != "// SPDX-License-Identifier: GPL-3.0-or-later" { print FILENAME } { nextfile }')
if [ -n "$missing" ]; then
    echo "These files lack '// SPDX-License-Identifier: GPL-3.0-or-later' on their first line:" >&2
    echo "$missing" >&2
    exit 1
fi
echo "every source names its licence"
