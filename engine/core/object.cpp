/*
 * Keeps an object's id registered for exactly as long as the object exists.
 */
#include "engine/core/object.h"

namespace engine {
Object::Object() : id_(ObjectRegistry::Register(this)) {}
Object::~Object() {
  ObjectRegistry::Unregister(id_);
}

}  // namespace engine
