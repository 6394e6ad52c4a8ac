/*
 * Keeps parameter values and layer weights in tables filled lazily from the public declaration
 * lists. Typed getters and setters go through Find, which brings the tables up to date and accepts
 * a name only under its declared type. Setters write to the history even when the value stays the
 * same, while valueStamp_ follows actual differences. Enabling joins the AnimationSystem, whose
 * step calls ConsumeTriggers to clear what SetTrigger left set.
 */
#include "engine/anim/animator.h"

#include <fmt/format.h>

#include "engine/anim/animation_system.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/log/log.h"

namespace engine {
// Reads only the entries past knownParameters_, so editing the default of one already taken in
// does not alter its value.
void Animator::TakeDeclarations() const {
  // Declarations may grow after the first use (code adding a layer or a parameter to the
  // lists): take in whatever is new, keeping the values already set.
  for (std::size_t i = knownParameters_; i < parameters.size(); ++i) {
    const AnimatorParameter& p = parameters[i];
    // With duplicate names the first declaration wins, including its type.
    if (!values_.count(p.name)) {
      values_.emplace(p.name, Value{p.type, p.defaultFloat, p.defaultInt, p.defaultBool, 0, 0});
      ++valueStamp_;
      // A trigger that starts set must be counted, or ConsumeTriggers would return early and leave
      // it set.
      if (p.type == AnimatorParameterType::Trigger && p.defaultBool) ++triggersSet_;
    }
  }
  knownParameters_ = parameters.size();
  if (weights_.empty()) weights_.push_back(1.0f);
  // Slot 0 is the base layer, so layers[i] lands in weights_[i + 1]. With two layers and only the
  // base present, i runs 0 and 1 and three weights result.
  for (std::size_t i = weights_.size() - 1; i < layers.size(); ++i)
    weights_.push_back(layers[i].defaultWeight);
}

void Animator::AddParameter(const std::string& name, AnimatorParameterType type) {
  EnsureInitialised();
  // Pending declarations were taken in just above, so this check sees them too.
  if (values_.count(name)) return;
  parameters.push_back({name, type, 0.0f, 0, false});
  EnsureInitialised();
}

bool Animator::HasParameter(std::string_view name, AnimatorParameterType type) const {
  EnsureInitialised();
  auto it = values_.find(std::string(name));
  return it != values_.end() && it->second.type == type;
}

Animator::Value* Animator::Find(std::string_view name, AnimatorParameterType type) const {
  EnsureInitialised();
  auto it = values_.find(std::string(name));
  if (it != values_.end() && it->second.type == type) return &it->second;
  const std::string owner = gameObject() ? gameObject()->Path() : std::string("?");
  Debug::LogWarning(
      fmt::format("Animator of \"{}\": no {} parameter \"{}\"", owner, EnumName(type), name));
  return nullptr;
}

void Animator::Record(std::string_view name, std::string value) {
  history_.push_back({Time::frameCount(), std::string(name), std::move(value)});
  while (history_.size() > kHistorySize) history_.pop_front();
}

void Animator::SetFloat(std::string_view name, float value) {
  if (Value* v = Find(name, AnimatorParameterType::Float)) {
    // Written as a negated equality so that NaN, which equals nothing, counts as a change.
    if (!(v->f == value)) ++valueStamp_;
    v->f = value;
    ++v->changes;
    Record(name, fmt::format("{}", value));
  }
}

float Animator::GetFloat(std::string_view name) const {
  const Value* v = Find(name, AnimatorParameterType::Float);
  return v ? v->f : 0.0f;
}

void Animator::SetInteger(std::string_view name, int value) {
  if (Value* v = Find(name, AnimatorParameterType::Int)) {
    if (v->i != value) ++valueStamp_;
    v->i = value;
    ++v->changes;
    Record(name, fmt::format("{}", value));
  }
}

int Animator::GetInteger(std::string_view name) const {
  const Value* v = Find(name, AnimatorParameterType::Int);
  return v ? v->i : 0;
}

void Animator::SetBool(std::string_view name, bool value) {
  if (Value* v = Find(name, AnimatorParameterType::Bool)) {
    if (v->b != value) ++valueStamp_;
    v->b = value;
    ++v->changes;
    Record(name, value ? "true" : "false");
  }
}

bool Animator::GetBool(std::string_view name) const {
  const Value* v = Find(name, AnimatorParameterType::Bool);
  return v && v->b;
}

void Animator::SetTrigger(std::string_view name) {
  if (Value* v = Find(name, AnimatorParameterType::Trigger)) {
    // Only the step from unset to set is counted, keeping triggersSet_ equal to the number of set
    // triggers however often this is called.
    if (!v->b) {
      ++valueStamp_;
      ++triggersSet_;
    }
    v->b = true;
    ++v->changes;
    Record(name, "set");
  }
}

void Animator::ResetTrigger(std::string_view name) {
  if (Value* v = Find(name, AnimatorParameterType::Trigger)) {
    // Resetting an unset trigger leaves no history entry and must not lower the count.
    if (!v->b) return;
    v->b = false;
    ++valueStamp_;
    --triggersSet_;
    Record(name, "reset");
  }
}

bool Animator::IsTriggerSet(std::string_view name) const {
  const Value* v = Find(name, AnimatorParameterType::Trigger);
  return v && v->b;
}

void Animator::SetLayerWeight(int layer, float weight) {
  EnsureInitialised();
  if (layer < 0 || layer >= layerCount()) {
    Debug::LogWarning(fmt::format("Animator of \"{}\": no layer {} (it has {})",
                                  gameObject() ? gameObject()->Path() : "?", layer, layerCount()));
    return;
  }
  // Weights do not move valueStamp_, so a reader caching by the stamp has to compare them
  // separately.
  weights_[static_cast<std::size_t>(layer)] = weight;
  Record(fmt::format("layer {}", layer), fmt::format("{}", weight));
}

float Animator::GetLayerWeight(int layer) const {
  EnsureInitialised();
  if (layer < 0 || layer >= layerCount()) return 0.0f;
  return weights_[static_cast<std::size_t>(layer)];
}

// Ignores the type and returns 0 for an undeclared name without the warning Find gives.
int Animator::ChangeCount(std::string_view name) const {
  EnsureInitialised();
  auto it = values_.find(std::string(name));
  return it == values_.end() ? 0 : it->second.changes;
}

int Animator::TriggerPulses(std::string_view name) const {
  EnsureInitialised();
  auto it = values_.find(std::string(name));
  return it == values_.end() ? 0 : it->second.pulses;
}

void Animator::ConsumeTriggers() {
  if (triggersSet_ == 0) return;  // most frames of most animators: nothing to walk
  // Can be zeroed up front because the loop below clears every set trigger.
  triggersSet_ = 0;
  for (auto& [name, v] : values_) {
    if (v.type != AnimatorParameterType::Trigger || !v.b) continue;
    v.b = false;
    ++valueStamp_;
    // Two SetTrigger calls before one step give two changes but a single pulse.
    ++v.pulses;
  }
}

void Animator::Awake() {
  EnsureInitialised();
}

void Animator::OnEnable() {
  Runtime::Instance().GetService<AnimationSystem>().Add(this);
}

void Animator::OnDisable() {
  // Tolerates an absent animation system: there is then no list to leave.
  if (auto* s = Runtime::Instance().FindService<AnimationSystem>()) s->Remove(this);
}

}  // namespace engine
