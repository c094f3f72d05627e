#!/usr/bin/env bash
# Kills halvo resave, export and render at random moments while they replace
# good files, and checks after every kill that each target is the old file or
# the new one, never a broken one; an export pair is the old pair, the new
# pair, or at worst the new image beside the old export file.
# usage: kill_loop.sh HALVO [KILLS_PER_COMMAND]
set -euo pipefail
halvo=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
kills=${2:-15}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# shellcheck source=layout_fixture.sh
source "$here/layout_fixture.sh"

layout small_a.hed "" 50 40 0
layout small_b.hed "" 70 30 0
"$halvo" render small_a.hed bg_a.png
"$halvo" render small_b.hed bg_b.png
# Large enough that a write takes a while: 4 MB of symbols; for the render a
# 2000 x 1500 picture with fewer symbols, which paints sooner.
layout a.hed "$work/bg_a.png" 2000 1500 200000
layout b.hed "$work/bg_b.png" 1900 1400 200000
layout picture_a.hed "$work/bg_a.png" 2000 1500 5000
layout picture_b.hed "$work/bg_b.png" 1900 1400 5000

# The files each command makes when it runs to its end.
mkdir -p expected_a expected_b
for v in a b; do
  "$halvo" resave $v.hed expected_$v/out.hed
  "$halvo" export $v.hed expected_$v >/dev/null
  "$halvo" render picture_$v.hed expected_$v/out.png
done

# ---- the loop -------------------------------------------------------------------
now_ms() { date +%s%3N; }
same() { cmp -s "$1" "$2"; }
hit=0
total=0
fail() { echo "kill_loop: $*" >&2; exit 1; }

# run_and_kill CMD...: starts the command, kills it after a random delay up to
# twice the time a whole run took, and counts a kill that found it running.
run_and_kill() {
  "$@" >/dev/null 2>&1 &
  local pid=$!
  sleep "0.$(printf %03d $((RANDOM % (2 * duration + 1))))"
  kill -9 "$pid" 2>/dev/null || true
  local status=0
  wait "$pid" 2>/dev/null || status=$?
  ((status == 137)) && hit=$((hit + 1))
  total=$((total + 1))
}

# Each command's first run, unkilled, puts the old file in place and times it.
mkdir -p out
for cmd in resave export render; do
  start=$(now_ms)
  case $cmd in
  resave) "$halvo" resave a.hed out/out.hed ;;
  export) "$halvo" export a.hed out >/dev/null ;;
  render) "$halvo" render picture_a.hed out/out.png ;;
  esac
  duration=$(($(now_ms) - start))
  ((duration > 490)) && duration=490
  for ((i = 0; i < kills; i++)); do
    v=$([[ $((i % 2)) == 0 ]] && echo b || echo a)
    case $cmd in
    resave)
      run_and_kill "$halvo" resave $v.hed out/out.hed
      same out/out.hed expected_a/out.hed || same out/out.hed expected_b/out.hed || fail "resave left a broken file"
      ;;
    export)
      run_and_kill "$halvo" export $v.hed out
      pair=""
      for p in a b; do
        for q in a b; do
          same out/Kill.hve expected_$p/Kill.hve && same out/Kill.hvi expected_$q/Kill.hvi && pair="$p$q"
        done
      done
      [[ -n $pair ]] || fail "export left a broken file"
      # A mixed pair is allowed only as the new image beside the old export
      # file, and the next run mends it.
      if [[ ${pair:0:1} != "${pair:1:1}" ]]; then
        [[ ${pair:1:1} == "$v" ]] || fail "export left the old image beside the new export file"
        "$halvo" export $v.hed out >/dev/null
      fi
      ;;
    render)
      run_and_kill "$halvo" render picture_$v.hed out/out.png
      same out/out.png expected_a/out.png || same out/out.png expected_b/out.png || fail "render left a broken picture"
      ;;
    esac
  done
done
echo "kill_loop: $total kills, $hit while running; every file whole afterwards"
