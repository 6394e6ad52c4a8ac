#pragma once
// Removing objects (GameObjects or components) in the runtime's vocabulary. Each call acts on
// the current runtime (Runtime::Instance) and costs O(1) to ask; the removal itself costs the
// object's tree (hooks, routines, handles). Safe from any hook; see Runtime::Destroy.

namespace engine {

class Object;

// Marks for removal at the end of the frame's updates.
void Destroy(Object* object);
// Marks for removal once `delaySeconds` of scaled time have passed.
void Destroy(Object* object, float delaySeconds);
// Removes at once.
void DestroyImmediate(Object* object);

}  // namespace engine
