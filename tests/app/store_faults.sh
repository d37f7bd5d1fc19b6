#!/bin/sh
# The player on a store file a player, a tool or an attacker left in a bad state: the run plays
# on, says what was wrong in one line, and keeps what it could not read.
#   store_faults.sh CASE WORKDIR PROGRAM
set -u
case_name=$1 work=$2 program=$3
rm -rf "$work" && mkdir -p "$work/data" || exit 1
data="$work/data"
fail() { echo "FAILED ($case_name): $*"; cat "$work/out" "$work/err" 2>/dev/null; exit 1; }
# Plays to the menu and checks the good entries are in play.
play() {
  printf 'until-scene MainMenu\nexpect-int MMLD2 == 1\nexpect-int HightScore == %s\n' "$1" >"$work/check.scenario"
  "$program" --headless --data-dir "$data" --scenario "$work/check.scenario" >"$work/out" 2>"$work/err" ||
    fail "the run failed"
}
store_errors() { grep -c '^error: Preference store' "$work/err"; }

case $case_name in
  text-where-a-number-is-read)
    printf '{"HightScore":"abc","MMLD2":1}' >"$data/prefs.json"
    cp "$data/prefs.json" "$work/before"
    play 0
    [ "$(store_errors)" -eq 1 ] || fail "not one error line about the store"
    grep -q '"HightScore", a text where a number is read' "$work/err" || fail "the key is not named"
    cmp "$work/before" "$data/prefs.json.corrupt" || fail "no copy of the file as it was"
    "$program" --data-dir "$data" --dump-prefs | grep -qx 'MMLD2=1' || fail "the good entry was lost"
    ;;
  nan-beside-good-keys)
    printf '{"HightScore": 500, "music": NaN, "MMLD2": 1, "lang": "zh\377"}' >"$data/prefs.json"
    cp "$data/prefs.json" "$work/before"
    play 500
    [ "$(store_errors)" -eq 1 ] || fail "not one error line about the store"
    grep -q 'dropped 2 entries no getter can read ("music", "lang")' "$work/err" || fail "the keys are not named"
    cmp "$work/before" "$data/prefs.json.corrupt" || fail "no copy of the file as it was"
    ;;
  a-store-that-cannot-be-read)
    mkdir "$data/prefs.json" && echo kept >"$data/prefs.json/inside"
    printf 'until-scene MainMenu\nexpect-int HightScore == 0\n' >"$work/check.scenario"
    "$program" --headless --data-dir "$data" --scenario "$work/check.scenario" >"$work/out" 2>"$work/err" ||
      fail "the run failed"
    grep -q 'cannot be read (Is a directory).*keeps its progress in memory' "$work/err" || fail "the reason is not given"
    [ "$(cat "$data/prefs.json/inside")" = kept ] || fail "the store was touched"
    ! ls "$data" | grep -q corrupt || fail "a readable-looking copy was claimed"
    ;;
  a-link-at-the-temporary-name)
    echo "not the store" >"$work/victim"
    ln -s "$work/victim" "$data/prefs.json.tmp"
    printf '{"HightScore": 7, "MMLD2": 1}' >"$data/prefs.json"
    printf 'until-scene MainMenu\nexpect-int MMLD2 == 1\npress PanelOpener.Open ModePanel\nset-int MMLD5 1\nframes 2\n' >"$work/check.scenario"
    "$program" --headless --data-dir "$data" --scenario "$work/check.scenario" >"$work/out" 2>"$work/err" ||
      fail "the run failed"
    [ "$(cat "$work/victim")" = "not the store" ] || fail "the link's target was overwritten"
    [ -f "$data/prefs.json" ] && [ ! -L "$data/prefs.json" ] || fail "the store is no plain file"
    "$program" --data-dir "$data" --dump-prefs | grep -qx 'MMLD5=1' || fail "the save did not reach the store"
    ;;
  a-key-that-forges-lines)
    printf '{"x\\nHightScore=999999": 1, "MMLD2": 1, "lang": "\\u001b[2Jzh"}' >"$data/prefs.json"
    "$program" --data-dir "$data" --dump-prefs >"$work/out" 2>"$work/err" || fail "the dump failed"
    [ "$(wc -l <"$work/out")" -eq 3 ] || fail "not one line per entry"
    ! grep -q '^HightScore=' "$work/out" || fail "a forged line was printed"
    grep -qxF 'x\nHightScore=999999=1' "$work/out" || fail "the key is not shown escaped"
    grep -qxF 'lang=\x1b[2Jzh' "$work/out" || fail "the value is not shown escaped"
    ;;
  *) echo "unknown case $case_name"; exit 2 ;;
esac
echo "$case_name: as expected"
