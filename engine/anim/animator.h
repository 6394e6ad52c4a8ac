#pragma once
// Animator: the parameters and layer weights of an animation controller, as values only (this
// runtime plays no skeletal animation; the renderer may pose figures from the values).
//
// Parameters are declared in the scene file (`parameters`, with their types and defaults) or by
// AddParameter. Setting an undeclared name, or a name through the wrong type, logs a warning
// and changes nothing, so a typo in game code shows in the log instead of passing silently.
// A trigger stays set until the animation system consumes it in the frame's after-Update slot
// (one pulse of its animation); ResetTrigger clears it before that.
// Layer 0 is the base layer; `layers` declares the others with their starting weights.
// Every change is kept in a short history (the last 16) and counted per parameter.
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/enum_traits.h"
#include "engine/core/component.h"

namespace engine {

enum class AnimatorParameterType : std::int32_t { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultFloat = 0.0f;
  int defaultInt = 0;
  bool defaultBool = false;

  template <class F>
  static void Describe(F& f) {
    f.Field("name", &AnimatorParameter::name)
        .Field("type", &AnimatorParameter::type)
        .Field("defaultFloat", &AnimatorParameter::defaultFloat)
        .Field("defaultInt", &AnimatorParameter::defaultInt)
        .Field("defaultBool", &AnimatorParameter::defaultBool);
  }
};

struct AnimatorLayer {
  std::string name;
  float defaultWeight = 0.0f;

  template <class F>
  static void Describe(F& f) {
    f.Field("name", &AnimatorLayer::name).Field("defaultWeight", &AnimatorLayer::defaultWeight);
  }
};

// One recorded change: frame, parameter (or "layer N"), and the new value as text.
struct AnimatorChange {
  std::uint64_t frame = 0;
  std::string name;
  std::string value;
  friend bool operator==(const AnimatorChange&, const AnimatorChange&) = default;
};

class Animator final : public Component {
 public:
  std::string controller;  // the controller asset's name (for the renderer)
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorLayer> layers;  // layers 1.. (layer 0, the base, is implicit)
  float speed = 1.0f;

  template <class F>
  static void Describe(F& f) {
    f.Field("controller", &Animator::controller)
        .Field("parameters", &Animator::parameters)
        .Field("layers", &Animator::layers)
        .Field("speed", &Animator::speed);
  }

  // Declares a parameter at run time (no effect if the name exists). O(parameters).
  void AddParameter(const std::string& name, AnimatorParameterType type);
  // True when `name` is declared with `type`. O(1).
  bool HasParameter(std::string_view name, AnimatorParameterType type) const;

  // Parameter access by name; O(1). Getters of undeclared names return 0 / false and warn.
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  // True while a trigger is set and not yet consumed.
  bool IsTriggerSet(std::string_view name) const;

  // Layers: 1 + the declared ones. Out-of-range indices warn and change nothing. O(1).
  int layerCount() const {
    EnsureInitialised();
    return static_cast<int>(weights_.size());
  }
  void SetLayerWeight(int layer, float weight);
  // The weight of a layer (1 for the base layer unless set; 0 out of range).
  float GetLayerWeight(int layer) const;

  // Changes whenever a parameter's value or the set of parameters does (a value set again to
  // what it was leaves it): readers that keep what they derived from the values compare it.
  // O(1).
  std::uint64_t valueStamp() const {
    EnsureInitialised();
    return valueStamp_;
  }

  // The last changes, oldest first (at most kHistorySize).
  const std::deque<AnimatorChange>& history() const { return history_; }
  // How many times a parameter was changed (for triggers: set), since the start. O(1).
  int ChangeCount(std::string_view name) const;
  // How many times a trigger was consumed (its animation pulsed). O(1).
  int TriggerPulses(std::string_view name) const;
  static constexpr std::size_t kHistorySize = 16;

  // Consumes set triggers; run by the animation system after the frame's Updates. O(1) when
  // none is set, O(parameters) otherwise.
  void ConsumeTriggers();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  bool WantsUpdates() const override { return false; }

 private:
  struct Value {
    AnimatorParameterType type;
    float f = 0.0f;
    int i = 0;
    bool b = false;
    int changes = 0;
    int pulses = 0;
  };

  // The value of a declared parameter of that type, else null after a warning.
  Value* Find(std::string_view name, AnimatorParameterType type) const;
  void Record(std::string_view name, std::string value);
  // Builds the value table from the declarations on first use (getters may come first), and
  // takes in declarations added since. Inline: every parameter access asks it.
  void EnsureInitialised() const {
    if (knownParameters_ == parameters.size() && weights_.size() == layers.size() + 1) return;
    TakeDeclarations();
  }
  void TakeDeclarations() const;

  mutable std::unordered_map<std::string, Value> values_;
  mutable std::vector<float> weights_;
  mutable std::size_t knownParameters_ = 0;
  mutable std::uint64_t valueStamp_ = 0;
  mutable int triggersSet_ = 0;  // triggers set and not yet consumed
  std::deque<AnimatorChange> history_;
};

template <>
struct EnumTraits<AnimatorParameterType> {
  static constexpr std::array<std::pair<std::string_view, AnimatorParameterType>, 4> entries{{
      {"Float", AnimatorParameterType::Float},
      {"Int", AnimatorParameterType::Int},
      {"Bool", AnimatorParameterType::Bool},
      {"Trigger", AnimatorParameterType::Trigger},
  }};
};

}  // namespace engine
