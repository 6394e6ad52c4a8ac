#pragma once
// How one field value is read from a scene file, written to a dump and copied by Instantiate.
// Supported: numbers, booleans, texts, enums by name (EnumTraits), glm vectors, Color, nested
// plain records (types with `static void Describe(engine::Fields<T>&)`), lists of those, and
// references (Ref<GameObject>, Ref<Transform>, Ref<SomeComponent>) by scene path.
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/enum_traits.h"
#include "engine/core/field_desc.h"
#include "engine/core/object.h"

namespace engine {

class GameObject;
class Component;
class Transform;

// Reading context: the file, the object and field being read, the error, path look-ups.
struct ReadContext {
  std::string file;
  std::string objectPath;
  std::string field;
  std::string error;
  std::function<GameObject*(std::string_view)> resolvePath;

  // Records the first error (later ones are dropped) and returns false.
  bool Fail(std::string_view problem);
};

// Carries no state; it gives the Write functions one common signature, so the list codec can call
// its element's without knowing the type.
struct WriteContext {};

// A declaration is enough here, because IsRecord only forms a reference to Fields<T>.
template <class T>
class Fields;

// Decides by whether T::Describe can be called with a Fields<T>&. When it cannot, substitution
// fails quietly and this false version is chosen.
template <class T, class = void>
struct IsRecord : std::false_type {};
template <class T>
struct IsRecord<T, std::void_t<decltype(T::Describe(std::declval<Fields<T>&>()))>>
    : std::true_type {};

// The second parameter is a hook for enable_if, which lets one specialisation cover a whole family
// such as the enums. Leaving the primary undefined turns an unsupported field type into a compile
// error.
template <class V, class = void>
struct Codec;  // specialised below

// --- References ---------------------------------------------------------------------------
// Resolve a reference's target by scene path (or {"path", "type"}).
GameObject* ResolveRefObject(const Json& j, ReadContext& ctx, std::string* typeOut);
Json WriteRefObject(const GameObject* target, const std::string& type);
// Finds the first component on `go` whose registered type name is `type` (or any, if empty)
// that the predicate accepts.
Component* FindComponentForRef(GameObject* go, const std::string& type,
                               const std::function<bool(Component*)>& accepts);
// The GameObject a component or object belongs to.
GameObject* OwnerObject(Object* o);
const std::string& RegisteredTypeName(const Component* c);

template <class T>
struct Codec<Ref<T>> {
  static bool Read(const Json& j, Ref<T>& out, ReadContext& ctx) {
    // Null is a valid value that clears the reference, not an error.
    if (j.is_null()) {
      out = nullptr;
      return true;
    }
    std::string type;
    GameObject* go = ResolveRefObject(j, ctx, &type);
    if (!go) return false;
    if constexpr (std::is_same_v<T, GameObject>) {
      out = go;
    } else {
      // The dynamic_cast test also accepts components derived from T. An empty type sets no
      // condition on the registered name, so the first component that passes the cast is taken.
      Component* c = FindComponentForRef(go, type, [](Component* x) { return dynamic_cast<T*>(x) != nullptr; });
      if (!c) return ctx.Fail("the referenced object has no matching component");
      out = dynamic_cast<T*>(c);
    }
    return true;
  }
  static Json Write(const Ref<T>& v, WriteContext&) {
    T* t = v.Get();
    // An empty reference becomes JSON null, which Read turns back into an empty reference.
    if (!t) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>) {
      return WriteRefObject(t, "");
    } else {
      return WriteRefObject(OwnerObject(t), RegisteredTypeName(t));
    }
  }
  static void Copy(const Ref<T>& src, Ref<T>& dst, CopyContext& ctx) {
    // When the context maps the old target to another object, the copy points there, so references
    // inside a cloned hierarchy stay inside the clone; other targets are kept as they are. The
    // static_cast relies on the mapped object having the same type as the original.
    if (Object* mapped = ctx.Find(src.Id()))
      dst = static_cast<T*>(mapped);
    else
      dst = src;
  }
};

// --- Plain values -------------------------------------------------------------------------

template <class V>
struct Codec<V, std::enable_if_t<std::is_arithmetic_v<V> && !std::is_same_v<V, bool>>> {
  static bool Read(const Json& j, V& out, ReadContext& ctx) {
    if (!j.is_number()) return ctx.Fail("expected a number");
    if constexpr (std::is_integral_v<V>) {
      if (!j.is_number_integer()) return ctx.Fail("expected a whole number");
      // Unsigned numbers above the signed range are kept apart: narrowed first, they wrap.
      if (j.is_number_unsigned()) {
        if (j.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<V>::max()))
          return ctx.Fail("number out of range");
        out = static_cast<V>(j.get<std::uint64_t>());
        return true;
      }
      auto wide = j.get<long long>();
      if (wide < static_cast<long long>(std::numeric_limits<V>::min()) ||
          (wide > 0 && static_cast<unsigned long long>(wide) > static_cast<unsigned long long>(std::numeric_limits<V>::max())))
        return ctx.Fail("number out of range");
      out = static_cast<V>(wide);
    } else {
      // A double beyond the float's range has no float value (the conversion is undefined).
      const double wide = j.get<double>();
      if (!std::isfinite(wide) || std::abs(wide) > double(std::numeric_limits<V>::max()))
        return ctx.Fail("number out of range");
      out = static_cast<V>(wide);
    }
    return true;
  }
  static Json Write(const V& v, WriteContext&) { return v; }
  static void Copy(const V& src, V& dst, CopyContext&) { dst = src; }
};

template <>
struct Codec<bool> {
  static bool Read(const Json& j, bool& out, ReadContext& ctx) {
    if (!j.is_boolean()) return ctx.Fail("expected true or false");
    out = j.get<bool>();
    return true;
  }
  static Json Write(const bool& v, WriteContext&) { return v; }
  static void Copy(const bool& src, bool& dst, CopyContext&) { dst = src; }
};

template <>
struct Codec<std::string> {
  static bool Read(const Json& j, std::string& out, ReadContext& ctx) {
    if (!j.is_string()) return ctx.Fail("expected a text");
    out = j.get<std::string>();
    return true;
  }
  static Json Write(const std::string& v, WriteContext&) { return v; }
  static void Copy(const std::string& src, std::string& dst, CopyContext&) { dst = src; }
};

template <class E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static bool Read(const Json& j, E& out, ReadContext& ctx) {
    if (!j.is_string()) return ctx.Fail("expected the name of a value");
    auto name = j.get<std::string>();
    // The match is exact, including case, and only values listed in EnumTraits can be read.
    for (auto& [n, v] : EnumTraits<E>::entries)
      if (n == name) {
        out = v;
        return true;
      }
    return ctx.Fail("unknown value \"" + name + "\"");
  }
  // Storing the name rather than the number means an enum can be renumbered without breaking
  // existing text, but not renamed.
  static Json Write(const E& v, WriteContext&) { return std::string(EnumName(v)); }
  static void Copy(const E& src, E& dst, CopyContext&) { dst = src; }
};

bool ReadFloats(const Json& j, float* out, int count, ReadContext& ctx);

// Shared body for the three vector sizes. Reading through &out[0] relies on glm keeping the
// components next to each other in memory.
template <int N>
struct VecCodec {
  using V = glm::vec<N, float, glm::defaultp>;
  static bool Read(const Json& j, V& out, ReadContext& ctx) { return ReadFloats(j, &out[0], N, ctx); }
  static Json Write(const V& v, WriteContext&) {
    Json a = Json::array();
    for (int i = 0; i < N; ++i) a.push_back(v[i]);
    return a;
  }
  static void Copy(const V& src, V& dst, CopyContext&) { dst = src; }
};
template <>
struct Codec<glm::vec2> : VecCodec<2> {};
template <>
struct Codec<glm::vec3> : VecCodec<3> {};
template <>
struct Codec<glm::vec4> : VecCodec<4> {};

template <>
struct Codec<glm::quat> {  // written as Euler degrees
  static bool Read(const Json& j, glm::quat& out, ReadContext& ctx);
  static Json Write(const glm::quat& v, WriteContext&);
  static void Copy(const glm::quat& src, glm::quat& dst, CopyContext&) { dst = src; }
};

template <>
struct Codec<Color> {  // [r, g, b(, a)] in 0..1 or "#RRGGBB(AA)"
  static bool Read(const Json& j, Color& out, ReadContext& ctx);
  static Json Write(const Color& v, WriteContext&);
  static void Copy(const Color& src, Color& dst, CopyContext&) { dst = src; }
};

template <class X>
struct Codec<std::vector<X>> {
  static bool Read(const Json& j, std::vector<X>& out, ReadContext& ctx) {
    if (!j.is_array()) return ctx.Fail("expected a list");
    // Reads into a fresh list that replaces out only once every element has succeeded, so a
    // failure leaves out untouched.
    std::vector<X> items(j.size());
    std::string base = ctx.field;
    for (std::size_t i = 0; i < j.size(); ++i) {
      // Extends the field name while an element is read, so the second entry of a field x is x[1],
      // and a list inside it continues to x[1][0]. On failure the name stays at the failing
      // element; on success it is restored below.
      ctx.field = base + "[" + std::to_string(i) + "]";
      if (!Codec<X>::Read(j[i], items[i], ctx)) return false;
    }
    ctx.field = base;
    out = std::move(items);
    return true;
  }
  static Json Write(const std::vector<X>& v, WriteContext& w) {
    Json a = Json::array();
    for (auto& x : v) a.push_back(Codec<X>::Write(x, w));
    return a;
  }
  static void Copy(const std::vector<X>& src, std::vector<X>& dst, CopyContext& c) {
    // Copies element by element instead of assigning the whole vector, so that references held in
    // the elements are remapped by their own codec.
    dst.resize(src.size());
    for (std::size_t i = 0; i < src.size(); ++i) Codec<X>::Copy(src[i], dst[i], c);
  }
};

}  // namespace engine
