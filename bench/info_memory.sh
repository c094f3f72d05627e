#!/usr/bin/env bash
# Peak memory of `halvo info --json` on a 200 MB layout file (10 million
# symbols), beside `halvo info` (the summary) on the same file, which loads
# the same document and prints a few lines: the difference is what the JSON
# output costs. Measured with /usr/bin/time -v; nothing is asserted.
# usage: bench/info_memory.sh PATH/TO/halvo [MEGABYTES]
set -euo pipefail
halvo=$(realpath "$1")
megabytes=${2:-200}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=../tests/cli/layout_fixture.sh
source "$(dirname "$(realpath "$0")")/../tests/cli/layout_fixture.sh"

layout "$work/big.hed" "" 800 600 $((megabytes * 1000 * 1000 / 20))
size_kb=$(($(stat -c %s "$work/big.hed") / 1024))
echo "file: $size_kb KB"
for args in "info" "info --json"; do
  # shellcheck disable=SC2086
  /usr/bin/time -v "$halvo" $args "$work/big.hed" >/dev/null 2>"$work/time.txt"
  rss=$(awk -F': ' '/Maximum resident/ {print $2}' "$work/time.txt")
  wall=$(awk -F': ' '/Elapsed/ {print $2}' "$work/time.txt")
  printf '%-12s peak %8d KB  (%.2f x the file)  %s\n' "$args" "$rss" "$(echo "$rss / $size_kb" | bc -l)" "$wall"
done
