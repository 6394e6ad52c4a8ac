#pragma once
// The registry of component types that scene files and Instantiate can create. Each type is
// registered once, by name, with its field description (see fields.h).
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/assets/fields.h"
#include "engine/core/component.h"

namespace engine {

struct ComponentType {
  std::string name;
  std::type_index type = std::type_index(typeid(void));
  std::function<std::unique_ptr<Component>()> create;
  std::function<void*(Component*)> self;  // the component as the described type
  std::vector<FieldDesc> fields;
};

class ComponentRegistry {
 public:
  // The process-wide registry.
  static ComponentRegistry& Instance();

  // Registers T under `name` with the fields of T::Describe (if T has one). Registering the
  // same name again replaces nothing and returns the existing entry.
  template <class T>
  const ComponentType& Register(std::string name) {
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
    }
    return Add(std::move(type));
  }

  // The type registered under `name`, or null. O(1).
  const ComponentType* Find(std::string_view name) const;
  // The registered type of a component instance, or null. O(1).
  const ComponentType* TypeOf(const Component* component) const;
  // Creates a component of a registered type (not attached).
  std::unique_ptr<Component> Create(const ComponentType& type) const;
  // Every registered type name, sorted.
  std::vector<std::string> Names() const;

 private:
  const ComponentType& Add(std::unique_ptr<ComponentType> type);
  std::vector<std::unique_ptr<ComponentType>> types_;
  std::unordered_map<std::string, const ComponentType*> byName_;
  std::unordered_map<std::type_index, const ComponentType*> byType_;
};

// Registers the engine's own component types (colliders, agents, UI widgets, ...). Idempotent.
void RegisterEngineComponents();

}  // namespace engine
