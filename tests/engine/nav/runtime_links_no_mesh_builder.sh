#!/bin/sh
# The engine carries navigation's run-time half only: none of its objects calls into the
# mesh-building library (Recast, or Detour's tile maker), while the build-time library does.
#   runtime_links_no_mesh_builder.sh ENGINE_LIB NAV_BUILD_LIB
engine_lib="$1"
build_lib="$2"
builder_calls() { nm --undefined-only "$1" | grep -E ' U (rc[A-Z]|_Z[0-9]+rc[A-Z]|_Z19dtCreateNavMeshData)' | sort -u; }
found=$(builder_calls "$engine_lib")
if [ -n "$found" ]; then
  echo "FAIL: $engine_lib calls the mesh builder:" >&2
  echo "$found" | head -5 >&2
  exit 1
fi
[ -n "$(builder_calls "$build_lib")" ] || { echo "FAIL: no builder calls found in $build_lib: the check reads nothing" >&2; exit 1; }
echo "ok: the engine calls no mesh builder"
