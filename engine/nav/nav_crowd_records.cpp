// The questions about an agent that its record alone answers, the same for every crowd backend:
// each backend keeps the record (nav_rules::AgentState) and says where it is (NavCrowd::Record).
#include "engine/nav/nav_agent_rules.h"
#include "engine/nav/nav_crowd.h"

namespace engine {
namespace {

bool InMotion(const nav_rules::AgentState* rec, nav_rules::Motion motion) {
  return rec && rec->motion == motion;
}

}  // namespace

bool NavCrowd::IsValid(NavAgentId id) const {
  return Record(id) != nullptr;
}

NavAgentParams NavCrowd::Params(NavAgentId id) const {
  const nav_rules::AgentState* rec = Record(id);
  return rec ? rec->params : NavAgentParams{};
}

bool NavCrowd::IsStopped(NavAgentId id) const {
  const nav_rules::AgentState* rec = Record(id);
  return rec && rec->halted;
}

float NavCrowd::Yaw(NavAgentId id) const {
  const nav_rules::AgentState* rec = Record(id);
  return rec ? rec->yaw : 0.0f;
}

glm::vec3 NavCrowd::Destination(NavAgentId id) const {
  const nav_rules::AgentState* rec = Record(id);
  return rec ? rec->destination : glm::vec3(0.0f);
}

bool NavCrowd::PathPending(NavAgentId id) const {
  return InMotion(Record(id), nav_rules::Motion::Pending);
}

bool NavCrowd::HasPath(NavAgentId id) const {
  return InMotion(Record(id), nav_rules::Motion::Moving);
}

bool NavCrowd::HasArrived(NavAgentId id) const {
  return InMotion(Record(id), nav_rules::Motion::Arrived);
}

bool NavCrowd::PathFailed(NavAgentId id) const {
  return InMotion(Record(id), nav_rules::Motion::Failed);
}

}  // namespace engine
