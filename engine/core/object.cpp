#include "engine/core/object.h"

#include "engine/core/runtime.h"

namespace engine {
// The runtime is made first if none lives yet, so the object's id is in its table.
Object::Object() : id_(Runtime::Instance().ids().Register(this)) {}
Object::~Object() {
  ObjectRegistry::Unregister(id_);
}

}  // namespace engine
