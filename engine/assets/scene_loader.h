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

#include "engine/assets/field_codec.h"
#include "engine/core/scene.h"

namespace engine {

struct SceneBuild {
  std::unique_ptr<Scene> scene;  // not yet live
  std::string error;             // one line when the file is bad
};

class SceneLoader {
 public:
  // Reads and checks a scene file and builds its objects (not live: no hooks have run).
  // O(file size).
  static SceneBuild LoadFile(const std::filesystem::path& file, const std::string& sceneName);
  // Same from parsed JSON; `file` names the source in error lines.
  static SceneBuild FromJson(const Json& doc, const std::string& file, const std::string& sceneName);
  // Writes a scene back in the file format (every registered field of every component).
  static Json Dump(const Scene& scene);
};

}  // namespace engine
