# Writes layout files byte by byte, for the shell scripts (sourced).
le32() {
  # shellcheck disable=SC2059
  printf "$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 & 255)) $((($1 >> 8) & 255)) $((($1 >> 16) & 255)) $((($1 >> 24) & 255)))"
}
# A string of the layout file in its Unicode form (ASCII text, under 255 characters).
str() {
  printf '\xff\xfe\xff'
  printf "\\x$(printf %02x ${#1})"
  local i
  for ((i = 0; i < ${#1}; i++)); do printf '%s\x00' "${1:i:1}"; done
}
# records N: N symbol records of types 0 to 15 at random places, made as 256
# records and doubled until there are enough.
records() {
  local block i
  block=$(mktemp)
  for ((i = 0; i < 256; i++)); do
    le32 $((RANDOM % 1500)); le32 $((RANDOM % 2000)); le32 $((RANDOM * 512))
    le32 $((i % 16)); le32 $((RANDOM % 360))
  done >"$block"
  while (($(stat -c %s "$block") < $1 * 20)); do
    cat "$block" "$block" >"$block.2"
    mv "$block.2" "$block"
  done
  head -c $(($1 * 20)) "$block"
  rm -f "$block"
}
# layout FILE IMAGE WIDTH HEIGHT SYMBOLS: a layout named Kill with that many
# symbols and no areas.
layout() {
  {
    str VERSION2; str "$2"; str Kill
    le32 0; le32 0; le32 "$3"; le32 "$4"
    le32 1000; le32 1000; le32 $((0xA0A0A0)); le32 10; le32 10
    le32 3; le32 40; le32 1; le32 1; le32 1
    printf '\x00\x00'
    le32 "$5"
    records "$5"
  } >"$1"
}
