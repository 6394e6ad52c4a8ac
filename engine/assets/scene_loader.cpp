/*
 * Turns scene JSON into a tree of objects and back. BuildFromJson runs one Builder in three
 * passes: BuildObjects creates objects and components and queues their field blocks, ReadAllFields
 * fills those in, and CheckTemplates looks for templates that loop. The order matters, because
 * references are looked up by path among finished objects, and template targets are known only
 * once the fields are read. A failing step stores its message in the Builder and returns false,
 * and the callers unwind at once. DumpObject walks the other way, from objects to the same keys.
 */
#include "engine/assets/scene_loader.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>

#include "engine/assets/fields.h"
#include "engine/assets/resources.h"
#include "engine/assets/template_cycles.h"
#include "engine/base/one_line.h"
#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/system/files.h"

namespace engine {
namespace {

// Borrowed pointers only: the component has been handed to its game object, and `fields` points
// into the caller's document, which must stay alive and unchanged until ReadAllFields is done.
struct PendingComponent {
  Component* component;
  const ComponentType* type;
  const Json* fields;
  std::string objectPath;
};

// Good for one document: neither the error nor the queue is ever reset, and the scene is borrowed
// from BuildFromJson.
class Builder {
 public:
  Builder(const std::string& file, Scene* scene) : file_(file), scene_(scene) {}

  bool BuildObjects(const Json& list, GameObject* parent, const std::string& parentPath,
                    int depth = 1);
  bool ReadAllFields();
  // After ReadAllFields: refuses templates that copy themselves. O(template uses × depth).
  bool CheckTemplates();
  const std::string& error() const { return error_; }

 private:
  // Returns false on every path, so a caller can report and leave with `return Fail(...)`. The
  // first message wins. With file a.json, path Factory/Truck and field layer it reads: a.json:
  // object "Factory/Truck": field "layer": problem. An empty objectPath drops the field as well.
  bool Fail(const std::string& objectPath, const std::string& field, const std::string& problem) {
    if (!error_.empty()) return false;
    if (objectPath.empty())
      error_ = fmt::format("{}: {}", file_, problem);
    else if (field.empty())
      error_ = fmt::format("{}: object \"{}\": {}", file_, objectPath, problem);
    else
      error_ = fmt::format("{}: object \"{}\": field \"{}\": {}", file_, objectPath, field, problem);
    return false;
  }
  bool BuildObject(const Json& j, GameObject* parent, const std::string& parentPath, std::size_t index,
                   int depth);
  bool ReadHeader(const Json& j, GameObject* go, const std::string& path);
  bool ReadTransform(const Json& j, GameObject* go, const std::string& path);
  bool ReadComponents(const Json& j, GameObject* go, const std::string& path);

  std::string file_;
  Scene* scene_;
  std::string error_;
  std::vector<PendingComponent> pending_;
};

// Recurses in turn with BuildObject; `depth` is the level of the objects in `list`, 1 for the
// roots. An empty list passes at any level because it adds nothing: an object on level 128 may
// have "children": [] but not a single child.
bool Builder::BuildObjects(const Json& list, GameObject* parent, const std::string& parentPath,
                           int depth) {
  // An empty parentPath marks the root list. A nested list cannot be mistaken for it, since names
  // are never empty.
  if (!list.is_array())
    return Fail(parentPath, parentPath.empty() ? "" : "children",
                parentPath.empty() ? "\"objects\" must be a list" : "expected a list of objects");
  // Every walk of a hierarchy (activation, teardown, transforms, dumps) recurses: a depth
  // bound here keeps them all far from the stack's end, also under the sanitizers.
  if (!list.empty() && depth > SceneLoader::kMaxDepth)
    return Fail(parentPath, "children",
                fmt::format("objects nest deeper than {} levels", SceneLoader::kMaxDepth));
  for (std::size_t i = 0; i < list.size(); ++i)
    if (!BuildObject(list[i], parent, parentPath, i, depth)) return false;
  return true;
}

// Works parent first: the object is created and attached, then its own keys are read, then its
// children. On failure the objects made so far stay in the scene, and BuildFromJson discards it
// whole.
bool Builder::BuildObject(const Json& j, GameObject* parent, const std::string& parentPath,
                          std::size_t index, int depth) {
  // Until the name is checked there is no path to report, so the position stands in: the third
  // root is objects[2], the second child of Factory is Factory/children[1].
  std::string fallback = fmt::format("{}[{}]", parentPath.empty() ? "objects" : parentPath + "/children", index);
  if (!j.is_object()) return Fail(fallback, "", "expected an object");
  // The order of the tests counts: operator[] on a const Json must not be given a missing key, and
  // get<std::string> throws on another type.
  if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty())
    return Fail(fallback, "name", "every object needs a non-empty text name");
  std::string name = j["name"].get<std::string>();
  // The slash separates the steps of a scene path; a root named "A/B" would share its path with a
  // child B of A.
  if (name.find('/') != std::string::npos) return Fail(fallback, "name", "names may not contain '/'");
  std::string path = parentPath.empty() ? name : parentPath + "/" + name;

  GameObject* go = GameObject::CreateIn(scene_, name);
  if (parent) go->transform()->SetParent(parent->transform(), false);
  if (!ReadHeader(j, go, path) || !ReadTransform(j, go, path) || !ReadComponents(j, go, path)) return false;
  if (j.contains("children")) return BuildObjects(j["children"], go, path, depth + 1);
  return true;
}

// Checks keys against the full list, including those read by the other steps, so a misspelt key is
// refused instead of silently ignored. Absent keys leave the object as it was created.
bool Builder::ReadHeader(const Json& j, GameObject* go, const std::string& path) {
  static constexpr const char* known[] = {"name", "tag", "layer", "active", "transform", "components", "children"};
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool ok = false;
    for (const char* k : known) ok = ok || it.key() == k;
    if (!ok) return Fail(path, it.key(), "unknown key");
  }
  if (j.contains("tag")) {
    if (!j["tag"].is_string()) return Fail(path, "tag", "expected a text");
    go->SetTag(j["tag"].get<std::string>());
  }
  if (j.contains("layer")) {
    // Compared as read (a 64-bit number would wrap if narrowed first).
    const Json& layer = j["layer"];
    // Unsigned goes first because is_number_integer is also true for unsigned values. Narrowed to
    // int first, 4294967296 would typically turn into 0 and pass. A value written as 3.0 is a
    // float and is refused.
    const bool inRange = layer.is_number_unsigned()  ? layer.get<std::uint64_t>() <= 31
                         : layer.is_number_integer() ? layer.get<std::int64_t>() >= 0 &&
                                                           layer.get<std::int64_t>() <= 31
                                                     : false;
    if (!inRange) return Fail(path, "layer", "expected a whole number 0..31");
    go->SetLayer(layer.get<int>());
  }
  if (j.contains("active")) {
    if (!j["active"].is_boolean()) return Fail(path, "active", "expected true or false");
    go->SetActive(j["active"].get<bool>());
  }
  return true;
}

// The three keys are optional, and a missing one leaves that part of the transform alone. The
// limit applies to degrees and scale as well as position, and is inclusive: 1000000 passes. Zero
// and negative scales are accepted.
bool Builder::ReadTransform(const Json& j, GameObject* go, const std::string& path) {
  if (!j.contains("transform")) return true;
  const Json& t = j["transform"];
  if (!t.is_object()) return Fail(path, "transform", "expected an object");
  ReadContext ctx;
  for (auto it = t.begin(); it != t.end(); ++it) {
    // One context serves all keys, so text left by an earlier one must not leak into this key's
    // message.
    ctx.error.clear();
    glm::vec3 v;
    if (it.key() != "position" && it.key() != "rotation" && it.key() != "scale")
      return Fail(path, "transform." + it.key(), "unknown key");
    if (!ReadFloats(it.value(), &v[0], 3, ctx)) return Fail(path, "transform." + it.key(), ctx.error);
    // Beyond this a float has no room for the sums of a frame (bounds, grid cells, a fall).
    for (int i = 0; i < 3; ++i)
      if (std::abs(v[i]) > SceneLoader::kMaxCoordinate)
        return Fail(path, "transform." + it.key(),
                    fmt::format("numbers must lie within ±{:g}", SceneLoader::kMaxCoordinate));
    if (it.key() == "position") go->transform()->SetLocalPosition(v);
    if (it.key() == "rotation") go->transform()->SetLocalEulerAngles(v);
    if (it.key() == "scale") go->transform()->SetLocalScale(v);
  }
  return true;
}

// Attaches components in list order but only queues their fields, since a field may refer to an
// object that has not been built yet.
bool Builder::ReadComponents(const Json& j, GameObject* go, const std::string& path) {
  if (!j.contains("components")) return true;
  const Json& list = j["components"];
  if (!list.is_array()) return Fail(path, "components", "expected a list");
  auto& registry = ComponentRegistry::Instance();
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Json& c = list[i];
    // Errors use the list position until the type is known, and the type name after that: {"type":
    // "PlayerMove2", "speed": 3} is reported as PlayerMove2.speed.
    std::string where = fmt::format("components[{}]", i);
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
      return Fail(path, where, "expected {\"type\": NAME, \"fields\": {...}}");
    std::string typeName = c["type"].get<std::string>();
    const ComponentType* type = registry.Find(typeName);
    if (!type) return Fail(path, where, "unknown component type \"" + typeName + "\"");
    for (auto it = c.begin(); it != c.end(); ++it)
      if (it.key() != "type" && it.key() != "fields" && it.key() != "enabled")
        return Fail(path, typeName + "." + it.key(), "unknown key (fields go inside \"fields\")");
    // `made` owns the component until it is attached, so a bad "enabled" value destroys it on
    // return.
    std::unique_ptr<Component> made = registry.Create(*type);
    if (c.contains("enabled")) {
      if (!c["enabled"].is_boolean()) return Fail(path, typeName + ".enabled", "expected true or false");
      made->SetEnabled(c["enabled"].get<bool>());
    }
    // The raw pointer is taken because ownership moves to the object while the queue still needs
    // the component. Without a "fields" key nothing is queued, so ReadAllFields and CheckTemplates
    // visit only components that have one.
    Component* raw = go->AddComponentInstance(std::move(made));
    if (c.contains("fields")) pending_.push_back({raw, type, &c["fields"], path});
  }
  return true;
}

bool Builder::ReadAllFields() {
  // After every object exists, so references may point forwards in the file.
  for (auto& p : pending_) {
    // A fresh context for each component keeps its path and error apart from the others. When the
    // reader names no field, the type name takes its place in the message.
    ReadContext ctx;
    ctx.file = file_;
    ctx.objectPath = p.objectPath;
    ctx.resolvePath = [this](std::string_view path) { return scene_->FindByPath(path); };
    if (!ReadDescribedFields(p.type->fields, p.type->self(p.component), *p.fields, ctx, p.type->name))
      return Fail(p.objectPath, ctx.field.empty() ? p.type->name : ctx.field, ctx.error);
  }
  return true;
}

// Needs ReadAllFields to have succeeded, as it reads the targets out of the components themselves.
// `from` runs parallel to `uses`, so an index in one finds the queued component in the other.
bool Builder::CheckTemplates() {
  std::vector<TemplateUse> uses;
  std::vector<const PendingComponent*> from;
  for (auto& p : pending_)
    for (const TemplateFieldDesc& t : p.type->templates) {
      // The target may be null when no template is set; FindTemplateCycle skips such entries.
      uses.push_back({p.component->gameObject(), t.target(p.type->self(p.component)),
                      p.type->name + "." + t.name});
      from.push_back(&p);
    }
  auto cycle = FindTemplateCycle(uses);
  if (!cycle) return true;
  // The result points into `uses`, so subtracting the start gives the index: a cycle closed by
  // uses[4] belongs to from[4]. This holds only while `uses` is not changed after the search.
  const PendingComponent* at = from[std::size_t(cycle->use - uses.data())];
  return Fail(at->objectPath, cycle->use->field,
              "the template copies itself when it is copied: " + cycle->chain);
}

// Writes every key even when it holds a default value, and recurses through the children in their
// stored order.
Json DumpObject(const GameObject& go) {
  Json j = Json::object();
  j["name"] = go.name();
  j["tag"] = go.tag();
  j["layer"] = go.layer();
  j["active"] = go.activeSelf();
  WriteContext w;
  const Transform* t = go.transform();
  j["transform"] = {{"position", Codec<glm::vec3>::Write(t->localPosition(), w)},
                    {"rotation", Codec<glm::vec3>::Write(t->localEulerAngles(), w)},
                    {"scale", Codec<glm::vec3>::Write(t->localScale(), w)}};
  Json comps = Json::array();
  auto& registry = ComponentRegistry::Instance();
  for (auto& c : go.components()) {
    // The transform is also in the component list but has already been written under its own key.
    if (c.get() == go.transform()) continue;
    const ComponentType* type = registry.TypeOf(c.get());
    // A component the registry does not know has no type name or field table to write, so it is
    // left out.
    if (!type) continue;
    // The JSON library turns a braced list of pairs that start with a string into an object, so
    // this appends one object per component.
    comps.push_back({{"type", type->name},
                     {"enabled", c->enabled()},
                     {"fields", WriteDescribedFields(type->fields, type->self(c.get()), w)}});
  }
  j["components"] = comps;
  Json kids = Json::array();
  for (auto& child : go.children()) kids.push_back(DumpObject(*child));
  j["children"] = kids;
  return j;
}

}  // namespace

std::filesystem::path SceneLoader::SceneDirectory() {
  return Assets::Root() / "scenes";
}

// The character test comes before the disk is touched. It stops "../x" and "a.json" at the dot, so
// the name cannot leave the scene folder. Explicit ranges keep the answer independent of the
// locale.
bool SceneLoader::IsShippedSceneName(std::string_view name) {
  if (name.empty() || name.size() > 128) return false;
  for (char c : name) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '_' || c == '-';
    if (!plain) return false;
  }
  return Files::IsRegularFile((SceneDirectory() / (std::string(name) + ".json")).string());
}

// "demo" becomes scenes/demo.json under the assets root, while "demo.json" and "tmp/demo" come
// back unchanged. Existence is not checked here.
std::filesystem::path SceneLoader::ResolveSceneFile(const std::string& nameOrFile) {
  bool isFile = nameOrFile.find('/') != std::string::npos ||
                (nameOrFile.size() > 5 && nameOrFile.ends_with(".json"));
  if (isFile) return nameOrFile;
  return SceneDirectory() / (nameOrFile + ".json");
}

SceneBuild SceneLoader::LoadFile(const std::filesystem::path& file, const std::string& sceneName) {
  SceneBuild build = ParseFile(file, sceneName);
  // Names and keys quoted from the file must not split the error line.
  if (!build) return Fail(OneLine(build.error()));
  return build;
}

SceneBuild SceneLoader::ParseFile(const std::filesystem::path& file, const std::string& sceneName) {
  // The cap bounds how much a huge file can load into memory. The message shifts the byte count
  // right by 20 to get MB, so 3145728 would show as 3.
  const BoundedRead read = Files::ReadAtMost(file.string(), kMaxInputFileBytes);
  if (read.tooLarge)
    return Fail(fmt::format("{}: the scene file is larger than {} MB", file.string(),
                            kMaxInputFileBytes >> 20));
  if (!read.bytes) return Fail(fmt::format("{}: cannot open the scene file", file.string()));
  Json doc;
  // The JSON library reports bad text by throwing: this is where its exceptions end.
  try {
    doc = Json::parse(*read.bytes);
  } catch (const nlohmann::json::exception& e) {
    // Syntax errors and numbers too large for a double both end up here.
    std::string what = e.what();
    auto pos = what.find("parse error");
    if (pos == std::string::npos && what.rfind('[', 0) == 0 && what.find("] ") != std::string::npos)
      pos = what.find("] ") + 2;
    return Fail(fmt::format("{}: invalid JSON: {}", file.string(),
                            pos == std::string::npos ? what : what.substr(pos)));
  }
  // This call is outside the try, so the building code has to test a value's type before get<>,
  // which throws on a mismatch.
  return BuildFromJson(doc, file.string(), sceneName);
}

SceneBuild SceneLoader::FromJson(const Json& doc, const std::string& file, const std::string& sceneName) {
  SceneBuild build = BuildFromJson(doc, file, sceneName);
  if (!build) return Fail(OneLine(build.error()));
  return build;
}

// `doc` is needed only during the call, because the pointers into it end with the Builder. The
// scene is declared first so that it outlives the Builder that borrows it.
SceneBuild SceneLoader::BuildFromJson(const Json& doc, const std::string& file,
                                      const std::string& sceneName) {
  auto scene = std::make_unique<Scene>(sceneName, file);
  Builder builder(file, scene.get());
  if (!doc.is_object() || !doc.contains("objects"))
    return Fail(fmt::format("{}: a scene file is an object with a list \"objects\"", file));
  // "name" is accepted because Dump writes it, but its value is not read: the scene is called
  // `sceneName`.
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (it.key() != "objects" && it.key() != "name")
      return Fail(fmt::format("{}: unknown key \"{}\"", file, it.key()));
  if (!builder.BuildObjects(doc["objects"], nullptr, "") || !builder.ReadAllFields() ||
      !builder.CheckTemplates())
    return Fail(builder.error());  // the half-built scene is dropped without hooks
  return scene;
}

Json SceneLoader::Dump(const Scene& scene) {
  Json objects = Json::array();
  for (auto& root : scene.roots()) objects.push_back(DumpObject(*root));
  return Json{{"name", scene.name()}, {"objects", objects}};
}

}  // namespace engine
