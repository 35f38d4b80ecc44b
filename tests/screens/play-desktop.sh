#!/usr/bin/env bash
# Plays the desktop program in a real window under Xvfb: waits for play, presses the mouse
# below the player and drags up (the floating joystick), keeps holding while the program
# saves its last frame, then lets go. Usage: play-desktop.sh STACKADE OUTDIR
# Exit 77 (skipped) when Xvfb or xdotool is missing.
set -u
bin=$1
out=$2
command -v xvfb-run >/dev/null && command -v xdotool >/dev/null || exit 77
mkdir -p "$out"
rm -f "$out/shot.png" "$out/dump.json" "$out/prefs.json"
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  bin=$1; out=$2
  "$bin" --window 540x960 --prefs "$out/prefs.json" --seconds 10 --screenshot "$out/shot.png" --dump "$out/dump.json" &
  pid=$!
  wid=$(xdotool search --sync --name "^Stackade$" | head -n 1)
  sleep 6.5  # the helicopter lands the player
  xdotool mousemove --window "$wid" 270 760 mousedown 1
  for y in 740 720 700 680 660 640; do xdotool mousemove --window "$wid" 270 $y; sleep 0.05; done
  sleep 4
  xdotool mouseup 1 2>/dev/null
  wait $pid
' _ "$bin" "$out"
