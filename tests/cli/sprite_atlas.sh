#!/usr/bin/env bash
# The shipped sprite atlases are exactly what the atlas tool draws.
set -u
src="$2"
out=$(python3 "$src/tools/atlas/make_atlas.py" --check 2>&1) || { echo "FAIL: $out"; exit 1; }
echo "sprite_atlas: 1 passed, 0 failed"
