#pragma once
// Templates that copy themselves. A component that names a template copies it while it runs
// (a machine its good, a hiring desk its worker); when the template holds that component, or
// holds another that names a template holding the first, every copy makes more copies and the
// game never settles. Scene loading refuses such files with the chain named.
#include <optional>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// A component on `owner` names `target` as a template through the field `field`.
struct TemplateUse {
  const GameObject* owner;
  const GameObject* target;
  std::string field;  // "Type.field", for the error line
};

struct TemplateCycle {
  const TemplateUse* use;  // the use that closes the chain
  std::string chain;       // the templates' paths, "A -> B -> A"
};

// The first chain of templates that copy themselves, if any. O(uses × depth + uses²) at worst;
// a scene names a few dozen templates.
std::optional<TemplateCycle> FindTemplateCycle(const std::vector<TemplateUse>& uses);

}  // namespace engine
