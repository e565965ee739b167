#!/bin/sh
# Drives velmor in an X server without window manager; run it under xvfb-run.
#
#   e2e.sh VELMOR [ARGUMENTS...]
#
# Starts VELMOR with the arguments in the working folder, waits for its window, focuses it and
# presses the keys of $E2E_KEYS (xdotool key names, separated by blanks; "pause" waits a second)
# one after the other. Exits with velmor's exit code, or 124 when it did not end in time.
set -u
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
