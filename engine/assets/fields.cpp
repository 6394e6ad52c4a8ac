/*
 * Turns JSON into component field values and back: objects matched key by key against field
 * descriptions, number lists, rotations, colours and scene references. Readers return false or
 * null on failure and leave the reason in the ReadContext, whose field name is extended on the way
 * down so an error points at the offending entry. References are read in two steps, path to object
 * and then object to component, and written as the owner's path with an optional type name.
 */
#include "engine/assets/fields.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace engine {

bool ReadContext::Fail(std::string_view problem) {
  // The innermost reader fails first, so its more specific message survives anything callers
  // report afterwards.
  if (error.empty()) error = std::string(problem);
  return false;
}

// Walks the JSON's keys rather than the descriptions, so a field the JSON omits keeps its current
// value. Fields read before a failing one stay changed.
bool ReadDescribedFields(const std::vector<FieldDesc>& fields, void* self, const Json& j,
                         ReadContext& ctx, const std::string& typeName) {
  if (!j.is_object()) return ctx.Fail("expected an object of fields");
  std::string base = ctx.field;
  for (auto it = j.begin(); it != j.end(); ++it) {
    const FieldDesc* desc = nullptr;
    for (auto& f : fields)
      if (f.name == it.key()) desc = &f;
    // The type name is used only at the outermost level: "speed" in a Spinner becomes
    // "Spinner.speed", but inside the field "items[2]" it becomes "items[2].speed".
    std::string prefix = base.empty() ? (typeName.empty() ? "" : typeName + ".") : base + ".";
    ctx.field = prefix + it.key();
    if (!desc) return ctx.Fail("unknown field");
    if (!desc->read(self, it.value(), ctx)) return false;
  }
  // Restored only on success; after a failure the field still names the bad entry.
  ctx.field = base;
  return true;
}

Json WriteDescribedFields(const std::vector<FieldDesc>& fields, const void* self, WriteContext& w) {
  Json out = Json::object();
  for (auto& f : fields) out[f.name] = f.write(self, w);
  return out;
}

bool ReadFloats(const Json& j, float* out, int count, ReadContext& ctx) {
  if (!j.is_array() || static_cast<int>(j.size()) != count)
    return ctx.Fail(fmt::format("expected a list of {} numbers", count));
  for (int i = 0; i < count; ++i) {
    if (!j[i].is_number()) return ctx.Fail(fmt::format("expected a list of {} numbers", count));
    // Checked as a double: one beyond the float's range has no float value.
    const double wide = j[i].get<double>();
    if (!std::isfinite(wide) || std::abs(wide) > double(std::numeric_limits<float>::max()))
      return ctx.Fail("numbers must be finite");
    // Entries before a bad one are already written by then, so the quaternion and colour readers
    // pass a local array and assign only on success.
    out[i] = float(wide);
  }
  return true;
}

bool Codec<glm::quat>::Read(const Json& j, glm::quat& out, ReadContext& ctx) {
  glm::vec3 euler;
  if (!ReadFloats(j, &euler[0], 3, ctx)) return false;
  out = Transform::EulerToQuat(euler);
  return true;
}

Json Codec<glm::quat>::Write(const glm::quat& v, WriteContext& w) {
  return Codec<glm::vec3>::Write(Transform::QuatToEuler(v), w);
}

namespace {
bool ParseHexColor(const std::string& s, Color& out) {
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
  float parts[4] = {1, 1, 1, 1};
  // Each pass reads two digits: "#FF8000" yields 255, 128 and 0, so about 1, 0.502 and 0, while
  // alpha keeps its default 1.
  for (std::size_t i = 0; i * 2 + 1 < s.size(); ++i) {
    unsigned value = 0;
    for (std::size_t k = 1 + i * 2; k < 3 + i * 2; ++k) {
      char c = s[k];
      int digit = (c >= '0' && c <= '9') ? c - '0'
                  : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                  : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                           : -1;
      if (digit < 0) return false;
      value = value * 16 + unsigned(digit);
    }
    parts[i] = float(value) / 255.0f;
  }
  out = {parts[0], parts[1], parts[2], parts[3]};
  return true;
}
}  // namespace

bool Codec<Color>::Read(const Json& j, Color& out, ReadContext& ctx) {
  if (j.is_string()) {
    if (!ParseHexColor(j.get<std::string>(), out)) return ctx.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    return true;
  }
  if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return ctx.Fail("expected a colour [r, g, b] or [r, g, b, a]");
  float v[4] = {1, 1, 1, 1};
  if (!ReadFloats(j, v, static_cast<int>(j.size()), ctx)) return false;
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

Json Codec<Color>::Write(const Color& v, WriteContext&) { return Json::array({v.r, v.g, v.b, v.a}); }

GameObject* ResolveRefObject(const Json& j, ReadContext& ctx, std::string* typeOut) {
  std::string path;
  if (j.is_string()) {
    path = j.get<std::string>();
  } else if (j.is_object() && j.contains("path") && j["path"].is_string()) {
    path = j["path"].get<std::string>();
    if (j.contains("type")) {
      if (!j["type"].is_string()) {
        ctx.Fail("a reference's type must be a text");
        return nullptr;
      }
      *typeOut = j["type"].get<std::string>();
    }
  } else {
    ctx.Fail("expected a scene path or {\"path\": ..., \"type\": ...}");
    return nullptr;
  }
  // Calling an empty std::function would throw, so a context without a resolver reports the path
  // as not found instead.
  GameObject* go = ctx.resolvePath ? ctx.resolvePath(path) : nullptr;
  if (!go) ctx.Fail("no object at path \"" + path + "\"");
  return go;
}

Json WriteRefObject(const GameObject* target, const std::string& type) {
  // A null target becomes JSON null, which the Ref codec reads back as an empty reference.
  if (!target) return nullptr;
  if (type.empty()) return target->Path();
  return Json{{"path", target->Path()}, {"type", type}};
}

Component* FindComponentForRef(GameObject* go, const std::string& type,
                               const std::function<bool(Component*)>& accepts) {
  for (auto& c : go->components()) {
    if (!accepts(c.get())) continue;
    // "Transform" also matches the object's own transform when that component's type name differs,
    // as a derived transform's would.
    if (!type.empty() && c->TypeName() != type && !(type == "Transform" && c.get() == go->transform()))
      continue;
    return c.get();
  }
  return nullptr;
}

GameObject* OwnerObject(Object* o) {
  if (auto* go = dynamic_cast<GameObject*>(o)) return go;
  if (auto* c = dynamic_cast<Component*>(o)) return c->gameObject();
  return nullptr;
}

const std::string& RegisteredTypeName(const Component* c) { return c->TypeName(); }

}  // namespace engine
