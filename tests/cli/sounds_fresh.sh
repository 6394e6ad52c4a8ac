#!/usr/bin/env bash
# The shipped sounds are what tools/sounds/make_sounds.py writes, byte for byte, and every one
# the game asks for is there; the check notices a file changed or missing.
. "$(dirname "$0")/lib/check.sh"

out=$(python3 "$src/tools/sounds/make_sounds.py" --check 2>&1) || fail "$out"
[ -z "$out" ] || fail "--check printed: $out"

# Every name the game plays (game/gameplay/game_sounds.h) has its file.
for name in $(sed -n 's/.*inline constexpr const char\* k[A-Za-z]* = "\([a-z_]*\)".*/\1/p' \
  "$src/game/gameplay/game_sounds.h"); do
  [ -s "$src/assets/Resources/Sounds/$name.wav" ] || fail "no assets/Resources/Sounds/$name.wav"
done

cp -r "$src/assets/Resources/Sounds" "$work/Sounds"
printf 'x' >>"$work/Sounds/cash.wav"
rm "$work/Sounds/win.wav"
out=$(python3 "$src/tools/sounds/make_sounds.py" --check "$work/Sounds" 2>&1)
[ $? -eq 1 ] || fail "a changed copy passed the check"
case "$out" in *"cash.wav: differs"*"win.wav: differs"*) ;; *) fail "the check said: $out" ;; esac
echo "sounds_fresh: 2 passed, 0 failed"
