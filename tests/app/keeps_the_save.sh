#!/bin/sh
# Runs a program with a saved game in the player's own data folder (HOME points at a scratch
# folder) and no --data-dir, and checks that the run left that save exactly as it was: the same
# bytes, and nothing added beside it.
#   keeps_the_save.sh WORKDIR FOLDER_NAME PROGRAM [ARGUMENTS...]
set -u
work=$1 folder=$2
shift 2
rm -rf "$work" && mkdir -p "$work/home/.local/share/$folder" || exit 1
save="$work/home/.local/share/$folder"
printf '{\n "HightScore": 555,\n "MMLD2": 1,\n "PlayerCoins": 555\n}\n' >"$save/prefs.json"
cp "$save/prefs.json" "$work/before.json"
HOME="$work/home" XDG_DATA_HOME= "$@" >"$work/out" 2>&1
status=$?
cat "$work/out"
if [ "$status" -ne 0 ]; then echo "FAILED: the run ended with status $status"; exit 1; fi
if ! cmp "$work/before.json" "$save/prefs.json"; then echo "FAILED: the save changed:"; cat "$save/prefs.json"; exit 1; fi
if [ "$(ls -A "$save")" != prefs.json ]; then echo "FAILED: files beside the save:"; ls -A "$save"; exit 1; fi
echo "the save is as it was"
