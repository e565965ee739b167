#!/bin/sh
# Drives velmor in an X server of its own without window manager.
#
#   e2e.sh VELMOR [ARGUMENTS...]
#
# Starts Xvfb, which picks a free display itself (tests run in parallel, and a search for a free
# number by lock files can race), then starts VELMOR with the arguments in the working folder,
# waits for its window, focuses it and
# presses the keys of $E2E_KEYS (xdotool key names, separated by blanks; "pause" waits a second)
# one after the other. Exits with velmor's exit code, or 124 when it did not end in time.
set -u

displayfile=$(mktemp)
xvfb=
trap '[ -z "$xvfb" ] || kill $xvfb 2>/dev/null; rm -f "$displayfile"' EXIT
# Servers that start at the same moment can pick the same display, so one server starts at a
# time: the lock is held until the server has told its display.
exec 9>"${TMPDIR:-/tmp}/velmor-e2e-xvfb.lock"
flock 9
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$displayfile" 9>&- >/dev/null 2>&1 &
xvfb=$!
tries=0
while [ ! -s "$displayfile" ] && [ $tries -lt 300 ] && kill -0 $xvfb 2>/dev/null; do
  sleep 0.1
  tries=$((tries + 1))
done
DISPLAY=:$(head -n 1 "$displayfile")
export DISPLAY
# A server that first met a display in use tells its number before it listens on it: wait until
# a client gets through.
tries=0
until xdotool getdisplaygeometry >/dev/null 2>&1 || [ $tries -ge 100 ] || ! kill -0 $xvfb 2>/dev/null; do
  sleep 0.1
  tries=$((tries + 1))
done
flock -u 9
exec 9>&-
if ! xdotool getdisplaygeometry >/dev/null 2>&1; then
  echo "e2e: Xvfb did not start"
  exit 125
fi

"$@" &
pid=$!

# The window appears once the display is open; a start that fails early has no window.
window=
tries=0
while [ -z "$window" ] && [ $tries -lt 300 ] && kill -0 $pid 2>/dev/null; do
  window=$(xdotool search --onlyvisible --name '^ZVN II VCR/ZORQ Player$' 2>/dev/null | head -n 1)
  [ -n "$window" ] || sleep 0.1
  tries=$((tries + 1))
done

if [ -n "$window" ]; then
  # Time for velmor to reach its first window.
  sleep 1
  xdotool windowfocus "$window"
  sleep 0.3
  for key in ${E2E_KEYS:-}; do
    if [ "$key" = pause ]; then
      sleep 1
    else
      echo "e2e: key $key"
      xdotool key "$key"
      sleep 0.5
    fi
  done
fi

# Wait for the end, at most 60 seconds (sanitizer builds under a parallel test run are slow).
tries=0
while kill -0 $pid 2>/dev/null && [ $tries -lt 600 ]; do
  sleep 0.1
  tries=$((tries + 1))
done
if kill -0 $pid 2>/dev/null; then
  echo "e2e: velmor did not end; stopping it"
  kill $pid
  wait $pid
  exit 124
fi
wait $pid
