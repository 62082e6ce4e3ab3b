#!/usr/bin/env bash
# Plays a short window session with a real mouse and keyboard (xdotool), for
# the record-and-replay tests: run it under xvfb-run. Positions are shares of
# the window, so they hold for any window size of the device.
#   window-session.sh GAME DATA_DIR RECORDING_DIR DEVICE (iphone5 or ipad)
set -euo pipefail
game=$1 data=$2 recording=$3 device=$4

# burger, shop button, the shop's Auto Feeder row, the shop's close button,
# the More panel's button, and a point of the game screen beside the panel
case "$device" in
  iphone5) burger="0.5 0.56" shop="0.875 0.79" row="0.5 0.6" close="0.87 0.245" more="0.125 0.79" beside="0.9 0.4" ;;
  ipad) burger="0.5 0.55" shop="0.875 0.77" row="0.5 0.55" close="0.78 0.235" more="0.125 0.77" beside="0.9 0.35" ;;
  *) echo "window-session: no positions for $device" >&2; exit 2 ;;
esac

"$game" --data-dir "$data" --record "$recording" --device "$device" --seed 11 --clock 1700000000 &
pid=$!
window=""
for _ in $(seq 600); do # a minute: a loaded machine and a sanitizer build start slowly
  window=$(xdotool search --name '^Vorpido$' 2>/dev/null | head -1) && [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "window-session: no window" >&2; kill "$pid"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$window")"
sleep 2

click() { # X Y (shares of the window) [pause]
  xdotool mousemove --window "$window" "$(awk "BEGIN{print int($1*$WIDTH)}")" "$(awk "BEGIN{print int($2*$HEIGHT)}")" click 1
  sleep "${3:-0.6}"
}

xdotool key --window "$window" Escape # the launch card
sleep 1
for _ in $(seq 70); do click $burger 0.04; done # fast enough for a combo
# Slides take their time on the game's clock, which a slow machine slows down.
click $shop 3
click $row 2 # a purchase
click $close 3
click $more 3
click $beside 3 # closes the panel
# Suspended and resumed from the terminal: continued only once it has stopped itself.
kill -TSTP "$pid"
for _ in $(seq 300); do [ "$(ps -o stat= -p "$pid" | cut -c1)" = T ] && break; sleep 0.1; done
[ "$(ps -o stat= -p "$pid" | cut -c1)" = T ] || { echo "window-session: the game did not stop" >&2; kill "$pid"; exit 1; }
sleep 2
kill -CONT "$pid"
sleep 1
for _ in $(seq 5); do click $burger 0.1; done
xdotool key --window "$window" ctrl+q
wait "$pid"
