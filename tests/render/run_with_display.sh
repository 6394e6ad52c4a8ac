#!/bin/sh
# Runs a windowed test program: under a private virtual display when there is no display, and
# without leak checks (the GL driver keeps a few allocations until exit on purpose).
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
if [ -z "$DISPLAY" ]; then
  exec xvfb-run -a -s "-screen 0 1080x1920x24 -nolisten tcp" "$@"
fi
exec "$@"
