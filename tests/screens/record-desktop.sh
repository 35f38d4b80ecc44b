#!/usr/bin/env bash
# Records a short session of the desktop program in a real window under Xvfb: after the
# landing the mouse drags the floating joystick up and to the right, lets go, presses a key,
# drags again; the program writes its recording and its last state.
# Usage: record-desktop.sh STACKADE OUTDIR. Exit 77 (skipped) when Xvfb or xdotool is missing.
set -u
bin=$1
out=$2
command -v xvfb-run >/dev/null && command -v xdotool >/dev/null || exit 77
mkdir -p "$out"
rm -f "$out/recording.jsonl" "$out/dump.json" "$out/prefs.json"
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  bin=$1; out=$2
  "$bin" --window 360x640 --seed 5 --prefs "$out/prefs.json" --seconds 12 --record "$out/recording.jsonl" \
    --dump "$out/dump.json" &
  pid=$!
  wid=$(xdotool search --sync --name "^Stackade$" | head -n 1)
  sleep 6
  xdotool mousemove --window "$wid" 180 500 mousedown 1
  for y in 490 475 460 445 430; do xdotool mousemove --window "$wid" 190 $y; sleep 0.04; done
  sleep 1.2
  for x in 200 215 230; do xdotool mousemove --window "$wid" $x 440; sleep 0.04; done
  sleep 0.8
  xdotool mouseup 1
  xdotool key --window "$wid" d
  sleep 0.3
  xdotool mousemove --window "$wid" 180 500 mousedown 1
  for y in 510 525 540; do xdotool mousemove --window "$wid" 170 $y; sleep 0.04; done
  sleep 0.7
  xdotool mouseup 1
  wait $pid
' _ "$bin" "$out"
