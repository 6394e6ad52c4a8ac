#pragma once
// Field descriptions: each component type (and each plain record type used in fields) lists its
// editor-set fields once, by name and member. Loading, Instantiate and dumps share that list.
// Registering a component type (ComponentRegistry::Register, defined at the end) describes its
// fields with the scene file's codecs, so files that register types include this header.
//
//   class Spinner : public engine::Component {
//    public:
//     float speed = 90.0f;
//     template <class F> static void Describe(F& f) { f.Field("speed", &Spinner::speed); }
//   };
// Describe is a template so a derived class can call its base's Describe with its own list.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/field_codec.h"
#include "engine/base/type_name.h"
#include "engine/core/component_registry.h"
#include "engine/core/field_desc.h"

namespace engine {

template <class T>
class Fields {
 public:
  // Describes one member field stored in T (or a base of T).
  template <class Owner, class V>
  Fields& Field(std::string name, V Owner::*member) {
    static_assert(std::is_base_of_v<Owner, T>, "the member must belong to the described type");
    list_.push_back(FieldDesc{
        std::move(name),
        [member](void* self, const Json& j, ReadContext& ctx) {
          return Codec<V>::Read(j, static_cast<T*>(self)->*member, ctx);
        },
        [member](const void* self, WriteContext& w) {
          return Codec<V>::Write(static_cast<const T*>(self)->*member, w);
        },
        [member](const void* src, void* dst, CopyContext& c) {
          Codec<V>::Copy(static_cast<const T*>(src)->*member, static_cast<T*>(dst)->*member, c);
        }});
    return *this;
  }

  // Describes a reference field that names a template the component copies (see
  // TemplateFieldDesc): read, written and copied as Field does.
  template <class Owner, class V>
  Fields& Template(std::string name, Ref<V> Owner::*member) {
    templates_.push_back(TemplateFieldDesc{name, [member](const void* self) -> GameObject* {
                                             V* target = (static_cast<const T*>(self)->*member).Get();
                                             if constexpr (std::is_same_v<V, GameObject>)
                                               return target;
                                             else
                                               return target ? OwnerObject(target) : nullptr;
                                           }});
    return Field(std::move(name), member);
  }

  // Describes a field reached through a getter and a setter (for values kept private).
  template <class V>
  Fields& Property(std::string name, std::function<V(const T&)> get, std::function<void(T&, V)> set) {
    list_.push_back(FieldDesc{
        std::move(name),
        [get, set](void* self, const Json& j, ReadContext& ctx) {
          V value = get(*static_cast<T*>(self));
          if (!Codec<V>::Read(j, value, ctx)) return false;
          set(*static_cast<T*>(self), std::move(value));
          return true;
        },
        [get](const void* self, WriteContext& w) { return Codec<V>::Write(get(*static_cast<const T*>(self)), w); },
        [get, set](const void* src, void* dst, CopyContext& c) {
          V value = get(*static_cast<T*>(dst));
          Codec<V>::Copy(get(*static_cast<const T*>(src)), value, c);
          set(*static_cast<T*>(dst), std::move(value));
        }});
    return *this;
  }

  std::vector<FieldDesc>& list() { return list_; }
  std::vector<TemplateFieldDesc>& templates() { return templates_; }

 private:
  std::vector<FieldDesc> list_;
  std::vector<TemplateFieldDesc> templates_;
};

// Reads a JSON object into `self` by the descriptions; unknown keys are errors.
bool ReadDescribedFields(const std::vector<FieldDesc>& fields, void* self, const Json& j,
                         ReadContext& ctx, const std::string& typeName);
Json WriteDescribedFields(const std::vector<FieldDesc>& fields, const void* self, WriteContext& w);

// Plain records: any type with a static Describe.
template <class R>
const std::vector<FieldDesc>& RecordFields() {
  static const std::vector<FieldDesc> fields = [] {
    Fields<R> f;
    R::Describe(f);
    return f.list();
  }();
  return fields;
}

template <class R>
struct Codec<R, std::enable_if_t<IsRecord<R>::value>> {
  static bool Read(const Json& j, R& out, ReadContext& ctx) {
    return ReadDescribedFields(RecordFields<R>(), &out, j, ctx, "");
  }
  static Json Write(const R& v, WriteContext& w) { return WriteDescribedFields(RecordFields<R>(), &v, w); }
  static void Copy(const R& src, R& dst, CopyContext& c) {
    CopyDescribedFields(RecordFields<R>(), &src, &dst, c);
  }
};

template <class T>
const ComponentType& ComponentRegistry::Register(std::string name) {
  if (auto* existing = Find(name)) return *existing;
  auto type = std::make_unique<ComponentType>();
  type->name = std::move(name);
  type->type = std::type_index(typeid(T));
  type->create = [] { return std::unique_ptr<Component>(new T()); };
  type->self = [](Component* c) -> void* { return static_cast<T*>(c); };
  if constexpr (IsRecord<T>::value) {
    Fields<T> f;
    T::Describe(f);
    type->fields = std::move(f.list());
    type->templates = std::move(f.templates());
  }
  return Add(std::move(type));
}

template <class T>
const ComponentType& ComponentRegistry::Register() {
  return Register<T>(std::string(TypeName<T>()));
}

template <class... Types>
void ComponentRegistry::RegisterAll() {
  (Register<Types>(), ...);
}

}  // namespace engine
