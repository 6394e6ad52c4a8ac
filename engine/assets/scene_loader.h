#pragma once
// Scene files: JSON under assets/scenes/.
//
//   { "objects": [ { "name": "Player", "tag": "Player", "layer": 0, "active": true,
//       "transform": { "position": [0,0,0], "rotation": [0,90,0], "scale": [1,1,1] },
//       "components": [ { "type": "PlayerMove2", "enabled": true, "fields": { "speed": 3 } } ],
//       "children": [ ... ] } ] }
//
// Transform values are local to the parent; rotation is Euler degrees. References name other
// objects by scene path ("Factory/Truck1/InputArea"), or {"path": ..., "type": ...} for a
// component of a given type. Loading checks the whole file before anything is made live:
// a bad file gives one line naming the file, the object path and the field.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/field_codec.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"

namespace engine {

class SceneLoader {
 public:
  // Objects nest at most this deep (roots are level 1); deeper files are refused.
  static constexpr int kMaxDepth = 128;
  // Transform values (position, Euler degrees, scale) lie within ±this.
  static constexpr float kMaxCoordinate = 1.0e6f;

  // Folder holding NAME.json scene files (the assets root's scenes/).
  static std::filesystem::path SceneDirectory();
  // True when `name` is a plain scene name (letters, digits, '_' and '-', never a path) with a
  // file in SceneDirectory(). One stat.
  static bool IsShippedSceneName(std::string_view name);
  // The file for a scene argument: a path when it has a slash or ends in .json, else a name.
  static std::filesystem::path ResolveSceneFile(const std::string& nameOrFile);

  // Reads and checks a scene file and builds its objects (not live: no hooks have run).
  // O(file size).
  static SceneBuild LoadFile(const std::filesystem::path& file, const std::string& sceneName);
  // Same from parsed JSON; `file` names the source in error lines.
  static SceneBuild FromJson(const Json& doc, const std::string& file, const std::string& sceneName);
  // Writes a scene back in the file format (every registered field of every component).
  static Json Dump(const Scene& scene);

 private:
  // LoadFile and FromJson before their error line is made one line.
  static SceneBuild ParseFile(const std::filesystem::path& file, const std::string& sceneName);
  static SceneBuild BuildFromJson(const Json& doc, const std::string& file,
                                  const std::string& sceneName);
};

}  // namespace engine
