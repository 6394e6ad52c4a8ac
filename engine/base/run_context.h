#pragma once
// The run the calling code belongs to: the runtime, and the two parts of it that folders below
// the runtime reach without knowing it (the object id table, the routine scheduler). One
// pointer for the three, so they always name the same run; the runtime installs its context
// when it is made and removes it when it goes (engine/core/runtime.cpp), and nothing else does.
// Between runtimes there is no run: look-ups find nothing and nothing can be scheduled.

namespace engine {

class ObjectIdTable;
class RoutineScheduler;
class Runtime;

struct RunContext {
  Runtime* runtime = nullptr;
  ObjectIdTable* ids = nullptr;
  RoutineScheduler* routines = nullptr;

  // The living run's context, or null while no runtime lives. One load (inline: handles and
  // id look-ups reach it on every access); main thread.
  static const RunContext* Current() { return installed_; }

 private:
  friend class Runtime;
  // Makes `run` the living one (null: none). Only the runtime calls it. O(1).
  static void Install(const RunContext* run) { installed_ = run; }

  static inline const RunContext* installed_ = nullptr;
};

}  // namespace engine
