#!/usr/bin/env bash
# Plays levels 1 and 2 on a fresh save in a real window with the mouse only, as a person would: in
# a level it holds the left button and drags the crosshair across the road, then clicks the
# settlement's button; at home it buys two blocks and clicks start. It checks both wins and the
# home screen after them. Runs under Xvfb and drives the
# pointer with xdotool (apt-get install xvfb xdotool).
# Usage: tools/window_mouse_play.sh MERGESHOOT [OUT_DIR]; writes OUT_DIR/end.png and OUT_DIR/log.txt.
set -euo pipefail

bin=$1
out=${2:-/tmp/mergeshoot_mouse}
display=:${MOUSE_DISPLAY:-97}

rm -rf "$out" && mkdir -p "$out/save"
Xvfb "$display" -screen 0 800x1400x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
export DISPLAY=$display
sleep 1

XDG_DATA_HOME="$out/save" SDL_AUDIODRIVER=dummy "$bin" --frames 6600 --screenshot "$out/end.png" >"$out/log.txt" 2>&1 &
game=$!
window=$(xdotool search --sync --onlyvisible --pid "$game" | head -1)
xdotool windowmove "$window" 0 0
sleep 3  # the first visit opens level 1

# Press below the crosshair, lift it onto the crowd, then sweep the road while coming lower;
# then click the settlement's button.
play_level() {
  xdotool mousemove 360 800 mousedown 1
  for y in 780 700 660; do xdotool mousemove 360 "$y"; sleep 0.1; done
  for sweep in $(seq 1 24); do
    y=$((650 + sweep * 6))
    for x in 300 240 180 140 180 240 300 360 420 480 540 480 420 360; do
      xdotool mousemove "$x" "$y"
      sleep 0.08
    done
  done
  xdotool mouseup 1
  sleep 2
  for _ in 1 2 3; do xdotool mousemove 360 800 click 1; sleep 1.5; done
}

play_level
# At home: click the buy button twice, then start level 2.
for _ in 1 2; do xdotool mousemove 236 1092 click 1; sleep 1; done
xdotool mousemove 470 1092 click 1
sleep 3
play_level
wait "$game"

grep "mergeshoot: window" "$out/log.txt"
wins=$(grep -c "window opened LayerSettleWin" "$out/log.txt" || true)
if [ "$wins" -ge 2 ] && sed -n '/window opened LayerSettleWin/,$p' "$out/log.txt" | grep -q "window opened LayerMain"; then
  echo "window_mouse_play: levels 1 and 2 won with the mouse, home again"
else
  echo "window_mouse_play: $wins of levels 1 and 2 won and settled with the mouse" >&2
  exit 1
fi
