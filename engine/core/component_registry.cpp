/*
 * Keeps component types in one process-wide list, with two indexes over it: by name for creating,
 * by C++ type for identifying an instance.
 */
#include "engine/core/component_registry.h"

#include <algorithm>

namespace engine {

ComponentRegistry& ComponentRegistry::Instance() {
  static ComponentRegistry registry;
  return registry;
}

const ComponentType& ComponentRegistry::Add(std::unique_ptr<ComponentType> type) {
  // Taken before the move below. The maps hold this heap address, which stays valid when types_
  // grows.
  const ComponentType* raw = type.get();
  byName_[raw->name] = raw;
  byType_[raw->type] = raw;
  types_.push_back(std::move(type));
  return *raw;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::TypeOf(const Component* component) const {
  if (!component) return nullptr;
  if (component->type_) return component->type_;  // made by the registry: no lookup
  // Matches the exact dynamic type: a class derived from a registered one is not found through its
  // base.
  auto it = byType_.find(std::type_index(typeid(*component)));
  return it == byType_.end() ? nullptr : it->second;
}

std::unique_ptr<Component> ComponentRegistry::Create(const ComponentType& type) const {
  auto c = type.create();
  // Lets TypeOf and TypeName answer without a lookup.
  c->type_ = &type;
  return c;
}

std::vector<std::string> ComponentRegistry::Names() const {
  std::vector<std::string> names;
  for (auto& t : types_) names.push_back(t->name);
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace engine
