#pragma once
// The registry of component types that scene files and Instantiate can create. Each type is
// registered once, by name, with its field descriptions. Register<T> is defined beside the
// field descriptions in engine/assets/fields.h: a file that registers types includes that one.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_desc.h"

namespace engine {

struct ComponentType {
  std::string name;
  std::type_index type = std::type_index(typeid(void));
  std::function<std::unique_ptr<Component>()> create;
  std::function<void*(Component*)> self;  // the component as the described type
  std::vector<FieldDesc> fields;
  std::vector<TemplateFieldDesc> templates;  // those of `fields` that name a template
};

class ComponentRegistry {
 public:
  // The process-wide registry.
  static ComponentRegistry& Instance();

  // Registers T under `name` with the fields of T::Describe (if T has one). Registering the
  // same name again replaces nothing and returns the existing entry.
  template <class T>
  const ComponentType& Register(std::string name);
  // Registers T under its own name (TypeName<T>(): "Canvas" for engine::Canvas), which is how
  // scene files name component types; otherwise as Register(name).
  template <class T>
  const ComponentType& Register();
  // Registers each of Types under its own name, in order. O(types).
  template <class... Types>
  void RegisterAll();

  // The type registered under `name`, or null. O(1).
  const ComponentType* Find(std::string_view name) const;
  // The registered type of a component instance, or null. O(1): components the registry made
  // know their type, others are looked up by their dynamic type.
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

}  // namespace engine
