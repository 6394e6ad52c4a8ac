#!/usr/bin/env bash
# The engine's and the game's folders depend one way and the engine never includes the game
# (tools/folder_rules.py): the tree passes, and copies with one include planted against the
# rules fail, naming the file, the line and the rule.
. "$(dirname "$0")/lib/check.sh"

out=$(python3 "$src/tools/folder_rules.py" "$src" 2>&1) || fail "the tree breaks the folder rules: $out"
[ -z "$out" ] || fail "a clean tree printed: $out"

# file | planted include | expected text of the report
cases=(
  "engine/core/object.h|engine/assets/scene_loader.h|#include \"engine/assets/scene_loader.h\": engine/core may not include engine/assets"
  "engine/base/rect.h|engine/core/object.h|engine/base may not include engine/core"
  "engine/routine/routine.h|engine/core/runtime.h|engine/routine may not include engine/core"
  "engine/ui/canvas.h|engine/draw/draw_list.h|engine/ui may not include engine/draw"
  "engine/graphics/camera.h|engine/ui/canvas.h|engine/graphics may not include engine/ui"
  "engine/physics/physics.h|engine/engine_components.h|engine/physics may not include the engine's start-up files"
  "engine/log/log.h|game/data/tables.h|the engine never includes game/"
  "engine/core/runtime.cpp|../game/game_setup.h|includes name their file from the repository root"
  "game/data/tables.h|app/run_arguments.h|the game includes only the engine and itself, not app/"
  "engine/newfolder/thing.h|engine/core/object.h|engine/newfolder is not in the folder rules"
  "engine/physics/physics_world.cpp|engine/core/runtime_activation.h|engine/core/runtime_activation.h is private to engine/core"
  "game/game_setup.cpp|engine/core/runtime_activation.h|engine/core/runtime_activation.h is private to engine/core"
  "engine/core/runtime.cpp|AL/al.h|only engine/audio includes AL/"
  "game/game_setup.cpp|AL/alc.h|only engine/audio includes AL/"
  "engine/ui/canvas.cpp|GL/gl.h|only engine/render includes GL/"
  "engine/assets/resources.cpp|fstream|only engine/system includes fstream"
  "game/framework/file_helper.cpp|dirent.h|only engine/system includes dirent.h"
  "game/gameplay/production/producer.cpp|game/flow/game_manager.h|game/gameplay may not include game/flow"
  "game/flow/game_controller.cpp|game/ui/ui_game_panels.h|game/flow may not include game/ui"
  "game/save/game_saver.cpp|game/services/advertising.h|game/save may not include game/services"
  "game/framework/debugger.h|game/data/tables.h|game/framework may not include game/data"
  "game/ui/ui_notice.cpp|game/game_setup.h|game/ui may not include the game's start-up files"
  "game/newfolder/thing.h|game/flow/game_manager.h|game/newfolder is not in the folder rules"
  "game/flow/game_manager.cpp|game/newfolder/thing.h|game/newfolder is not in the folder rules"
  "engine/nav/navigation_world.cpp|engine/nav/build/nav_mesh_builder.h|run-time code never includes build-time headers (engine/nav/build)"
  "engine/nav/nav_crowd.cpp|engine/nav/build/nav_build_config.h|run-time code never includes build-time headers"
  "game/gameplay/workers/worker.cpp|engine/nav/build/nav_mesh_builder.h|run-time code never includes build-time headers"
  "engine/nav/nav_mesh_data.cpp|Recast.h|only engine/nav/build includes Recast"
  "engine/nav/nav_crowd.cpp|DetourNavMeshBuilder.h|only engine/nav/build includes DetourNavMeshBuilder.h"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r file include expected <<<"$entry"
  rm -rf "$work/tree"
  mkdir -p "$work/tree/tools"
  cp -r "$src/engine" "$src/game" "$work/tree/"
  cp "$src/tools/folder_rules.py" "$work/tree/tools/"
  mkdir -p "$(dirname "$work/tree/$file")"
  touch "$work/tree/$file"
  { echo "#include \"$include\""; cat "$work/tree/$file"; } >"$work/planted"
  mv "$work/planted" "$work/tree/$file"
  out=$(python3 "$work/tree/tools/folder_rules.py" "$work/tree" 2>&1)
  expect_one_refusal "$file including $include" $? "$out" "$file:1: *$expected*"
done
echo "ok: the tree keeps the folder rules and ${#cases[@]} planted includes are refused"
