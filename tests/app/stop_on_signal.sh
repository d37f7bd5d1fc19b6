#!/bin/sh
# Starts a program, waits for a line in its output, sends it a signal, and checks that the run
# stops: the exit status and a line saying it was stopped where it was.
#   stop_on_signal.sh WORKDIR SIGNAL WAIT_FOR STATUS STOPPED_LINE PROGRAM [ARGUMENTS...]
# WAIT_FOR and STOPPED_LINE are fixed strings. No timing: the watcher reads the program's output
# as it comes (blocking reads on a pipe) and the program's own end bounds the wait.
set -u
work=$1 signal=$2 wait_for=$3 status=$4 stopped_line=$5
shift 5
rm -rf "$work" && mkdir -p "$work" || exit 1
mkfifo "$work/out" || exit 1
"$@" >"$work/out" 2>"$work/err" &
child=$!
exec 3<"$work/out"
seen=no
while IFS= read -r line <&3; do
  printf '%s\n' "$line" >>"$work/lines"
  case $line in
    *"$wait_for"*) seen=yes; kill -s "$signal" "$child"; break ;;
  esac
done
cat <&3 >>"$work/lines"
wait "$child"
got=$?
cat "$work/lines" "$work/err"
if [ "$seen" != yes ]; then echo "FAILED: the line '$wait_for' never came"; exit 1; fi
if [ "$got" -ne "$status" ]; then echo "FAILED: exit status $got, expected $status"; exit 1; fi
if ! grep -qF -- "$stopped_line" "$work/lines" "$work/err"; then echo "FAILED: no line '$stopped_line'"; exit 1; fi
if grep -qE 'scenario passed|monkey: passed' "$work/lines"; then echo "FAILED: a stopped run claims it passed"; exit 1; fi
echo "stopped as expected"
