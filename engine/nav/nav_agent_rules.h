#pragma once
// The agent rules of the crowd (private to engine/nav, the same on every backend): the record
// of one agent, what counts as walking, the settings a crowd refuses, how agent settings are
// clamped before a backend sees them, and how an agent turns toward where it goes.
#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <string>

#include "engine/nav/nav_crowd.h"

namespace engine::nav_rules {

enum class Motion { Idle, Pending, Moving, Arrived, Failed };

// What the crowd keeps of one agent; what a backend needs besides, it keeps by slot itself.
struct AgentState {
  bool active = false;
  NavAgentParams params;
  Motion motion = Motion::Idle;
  bool halted = false;
  glm::vec3 destination{0.0f};
  float yaw = 0.0f;
};

// Moving, or still on the old path while a new one is planned. O(1).
inline bool IsWalking(const AgentState& rec) {
  return !rec.halted && (rec.motion == Motion::Moving || rec.motion == Motion::Pending);
}

// Fails with the reason a crowd cannot be made with `settings` on `mesh`. O(1).
inline Status CheckCrowdSettings(bool hasMesh, const NavCrowdSettings& settings) {
  if (!hasMesh) return Fail("no navigation mesh");
  if (settings.maxAgents < 1 || !(settings.maxAgentRadius > 0.0f))
    return Fail("crowd needs at least one agent slot and a positive agent radius");
  return Ok();
}

// Agent settings as the crowd takes them: sizes at least 0.01, no negative acceleration or
// speed, top speed 0 while halted. O(1).
struct ClampedParams {
  float radius, height, acceleration, speed;
};
inline ClampedParams Clamp(const NavAgentParams& p, bool halted) {
  return {std::max(p.radius, 0.01f), std::max(p.height, 0.01f), std::max(p.acceleration, 0.0f),
          halted ? 0.0f : std::max(p.speed, 0.0f)};
}

// Shortest signed turn from one yaw to another, in degrees within [-180, 180). O(1).
inline float YawDelta(float from, float to) {
  float delta = std::fmod(to - from + 180.0f, 360.0f);
  if (delta < 0.0f) delta += 360.0f;
  return delta - 180.0f;
}

// Turns `rec.yaw` toward the ground direction of `velocity` by at most the agent's angular
// speed times `dt`; a standing agent keeps its yaw. O(1).
inline void TurnToward(AgentState& rec, const glm::vec3& velocity, float dt) {
  if (velocity.x * velocity.x + velocity.z * velocity.z < 1e-8f) return;
  const float wanted = glm::degrees(std::atan2(velocity.x, velocity.z));
  const float delta = YawDelta(rec.yaw, wanted);
  const float step = std::max(rec.params.angularSpeed, 0.0f) * dt;
  rec.yaw += std::clamp(delta, -step, step);
}

}  // namespace engine::nav_rules
