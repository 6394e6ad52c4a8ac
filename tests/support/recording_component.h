#pragma once
// A component that writes every hook it receives into a shared journal, for order tests.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace testing_support {

class Journal {
 public:
  static std::vector<std::string>& Lines();
  static void Clear() { Lines().clear(); }
  static void Add(const std::string& line) { Lines().push_back(line); }
};

class Recorder : public engine::Component {
 public:
  std::string label = "r";
  engine::Ref<engine::GameObject> other;
  engine::Ref<Recorder> peer;

  template <class F>
  static void Describe(F& f) {
    // The update counter and its logging switch are not described here, so code that goes through
    // Describe does not see them.
    f.Field("label", &Recorder::label).Field("other", &Recorder::other).Field("peer", &Recorder::peer);
  }

  void Awake() override { Journal::Add(label + ".Awake"); }
  void OnEnable() override { Journal::Add(label + ".OnEnable"); }
  void Start() override { Journal::Add(label + ".Start"); }
  void Update() override {
    // Counts even while logging is off, so a test can check frames without filling the journal.
    ++updates;
    if (logUpdates) Journal::Add(label + ".Update");
  }
  void LateUpdate() override {
    if (logUpdates) Journal::Add(label + ".LateUpdate");
  }
  void OnDisable() override { Journal::Add(label + ".OnDisable"); }
  void OnDestroy() override { Journal::Add(label + ".OnDestroy"); }
  // With label "a", true writes "a.Pause" and false writes "a.Resume".
  void OnApplicationPause(bool paused) override { Journal::Add(label + (paused ? ".Pause" : ".Resume")); }
  void OnApplicationQuit() override { Journal::Add(label + ".Quit"); }

  int updates = 0;
  bool logUpdates = false;
};

// Names a template, as a machine names its good (no copying here: only the loader's checks).
class Copier : public engine::Component {
 public:
  engine::Ref<engine::GameObject> templ;
  int count = 0;

  template <class F>
  static void Describe(F& f) {
    f.Template("templ", &Copier::templ).Field("count", &Copier::count);
  }
};

// Registers the test component types with the registry (idempotent).
void RegisterTestComponents();

}  // namespace testing_support
