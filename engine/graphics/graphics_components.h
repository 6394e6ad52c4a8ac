#pragma once
// Registers the drawing components with the component registry, so scene files can create and
// configure them.
namespace engine {

// Registers Camera, MeshRenderer, Light and WorldLabel. Idempotent; O(1).
void RegisterGraphicsComponents();

}  // namespace engine
