#!/bin/sh
# Runs a windowed test program: under a private virtual display when there is no display, and
# without leak checks (the GL driver keeps a few allocations until exit on purpose).
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
# Windowed tests play their sounds into OpenAL Soft's silent backend unless told otherwise (the
# mix test asks for the wave-file one).
export ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"
if [ -z "$DISPLAY" ]; then
  # ctest starts many of these at once: xvfb-run -a picks the first free display number after
  # -n, and two servers racing for the same number makes one of them fail. Starting the search
  # at a number taken from our own process id keeps concurrent runs apart.
  exec xvfb-run -a -n $((200 + $$ % 20000)) -s "-screen 0 1080x1920x24 -nolisten tcp" "$@"
fi
exec "$@"
