/*
 * Keeps one navigation mesh and one crowd in step with the registered surfaces, obstacles and
 * agents, and copies the crowd's motion into transforms. Changes to surfaces or carving obstacles
 * only set dirty_; the next Step, Mesh call or scene load then runs Rebuild, which gathers the
 * input, takes a baked mesh or calls the builder, makes a crowd and places the agents. Step pushes
 * changes made by game code into the crowd, advances it, then writes positions and facings back.
 * An agent's crowd id lives both in its AgentEntry and in its crowdId_, and the two must change
 * together.
 */
#include "engine/nav/navigation_world.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/system/files.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_bake.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_obstacle.h"
#include "engine/nav/nav_mesh_surface.h"

namespace engine {
namespace {

// Agent slots a crowd starts with; the factory hires a handful of workers, so this is ample.
// A crowd that fills up is replaced by one twice its size (see GrowCrowd): Detour's update
// walks every slot, used or not, so starting larger would cost each frame for nothing.
constexpr int kInitialCrowdAgents = 64;
// A transform further than this from where the world last put it was moved by game code.
constexpr float kMovedTolerance = 1e-3f;

// Set once by the program (SetMeshBuilder); null: baked meshes only.
NavMeshBuildFunction meshBuilder = nullptr;

// Heading in degrees about Y, measured from +Z towards +X: a forward of (0, 0, 1) gives 0 and (1,
// 0, 0) gives 90. The vertical part of forward is ignored.
float YawOf(const Transform& transform) {
  const glm::vec3 f = transform.forward();
  return glm::degrees(std::atan2(f.x, f.z));
}

template <class T>
void AddOnce(std::vector<Ref<T>>& list, T* item) {
  if (std::find(list.begin(), list.end(), Ref<T>(item)) == list.end()) list.emplace_back(item);
}

template <class T>
bool Erase(std::vector<Ref<T>>& list, T* item) {
  return std::erase(list, Ref<T>(item)) > 0;
}

}  // namespace

NavBox WorldBoxOf(const Transform& transform, const glm::vec3& center, const glm::vec3& size) {
  // Starts inside out, so the first corner sets both min and max.
  NavBox box{glm::vec3(INFINITY), glm::vec3(-INFINITY)};
  for (int i = 0; i < 8; ++i) {
    // Each bit of i picks a side of one axis: i = 5 (binary 101) is +x, -y, +z. All eight corners
    // are needed because a rotation can make a different one the extreme on each axis.
    const glm::vec3 sign((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
    const glm::vec3 corner = transform.TransformPoint(center + size * sign);
    box.min = glm::min(box.min, corner);
    box.max = glm::max(box.max, corner);
  }
  return box;
}

NavigationWorld::NavigationWorld(Runtime& runtime) : runtime_(runtime) {
  system_ = runtime_.AddSystem(FramePhase::AfterUpdate, kSystemOrder,
                               [this] { Step(static_cast<float>(runtime_.time().deltaTime)); });
  // Builds the mesh as soon as a scene has loaded, so it is there before the first Step.
  sceneListener_ = runtime_.scenes().sceneLoaded.AddListener([this](Scene*) {
    if (dirty_) Rebuild();
  });
}

// Both callbacks capture this, so they must be gone before the members are.
NavigationWorld::~NavigationWorld() {
  runtime_.RemoveSystem(system_);
  runtime_.scenes().sceneLoaded.RemoveListener(sceneListener_);
}

// Marks no world dirty: a world that already has its mesh uses the new builder only at its next
// rebuild.
void NavigationWorld::SetMeshBuilder(NavMeshBuildFunction build) {
  meshBuilder = build;
}

// List order matters: the front surface supplies the agent shape and slope for the whole mesh, so
// adding one that is already listed must not move it.
void NavigationWorld::AddSurface(NavMeshSurface* surface) {
  AddOnce(surfaces_, surface);
  dirty_ = true;
}

void NavigationWorld::RemoveSurface(NavMeshSurface* surface) {
  if (Erase(surfaces_, surface)) dirty_ = true;
}

void NavigationWorld::AddObstacle(NavMeshObstacle* obstacle) {
  AddOnce(obstacles_, obstacle);
  // carve decides only whether this change triggers a rebuild. An obstacle without it is still
  // registered and gets cut out by the next rebuild that something else causes.
  if (obstacle->carve) dirty_ = true;
}

void NavigationWorld::RemoveObstacle(NavMeshObstacle* obstacle) {
  if (Erase(obstacles_, obstacle) && obstacle->carve) dirty_ = true;
}

// The pointer leads into agents_, so adding or erasing an entry invalidates it.
NavigationWorld::AgentEntry* NavigationWorld::Entry(NavMeshAgent* agent) {
  for (AgentEntry& entry : agents_)
    if (entry.agent.Get() == agent) return &entry;
  return nullptr;
}

void NavigationWorld::AddAgent(NavMeshAgent* agent) {
  if (Entry(agent)) return;
  agent->placementFailed_ = false;
  agents_.push_back({Ref<NavMeshAgent>(agent), kInvalidNavAgent});
  // Placed at once when the mesh is current, so the agent is on it right after enabling.
  if (crowd_ && !dirty_) Place(agents_.back());
}

void NavigationWorld::RemoveAgent(NavMeshAgent* agent) {
  AgentEntry* entry = Entry(agent);
  if (!entry) return;
  // Must come before the erase below, which destroys the entry holding the id.
  if (crowd_) crowd_->RemoveAgent(entry->id);
  agent->crowdId_ = kInvalidNavAgent;
  agents_.erase(agents_.begin() + (entry - agents_.data()));
}

const NavMeshData* NavigationWorld::Mesh() {
  if (dirty_) Rebuild();
  return mesh_.get();
}

bool NavigationWorld::WarpAgent(NavMeshAgent* agent, const glm::vec3& position) {
  // Cleared first, because Place asks the crowd for the old destination again while this is set.
  agent->wantsDestination_ = false;
  AgentEntry* entry = Entry(agent);
  if (entry && crowd_ && entry->id != kInvalidNavAgent) {
    if (!crowd_->Warp(entry->id, position)) return false;
    // Also records the new position, so the next SyncBeforeMove does not take the warp for a move
    // by game code.
    WriteTransform(*agent);
    return true;
  }
  // Not on the mesh (yet): put the object there and try placing it from the new spot.
  agent->transform()->SetPosition(position);
  Mesh();
  if (!entry || !crowd_) return false;
  agent->placementFailed_ = false;
  Place(*entry);
  return entry->id != kInvalidNavAgent;
}

void NavigationWorld::Rebuild() {
  // Cleared up front, so a failed build is not tried again every frame; only another change sets
  // it.
  dirty_ = false;
  // Runs before the loop below, which dereferences each agent.
  Prune();
  crowd_.reset();
  mesh_.reset();
  for (AgentEntry& entry : agents_) {
    entry.id = kInvalidNavAgent;
    entry.agent->crowdId_ = kInvalidNavAgent;
    entry.agent->placementFailed_ = false;
  }
  std::optional<NavMeshBuildInput> input = CurrentBuildInput();
  if (!input) return;
  const NavMeshSurface* first = surfaces_.front().Get();
  NavMeshBuild built = BakedMesh(first->gameObject()->scene()->path(), *input);
  // BakedMesh reports "no match" as a null pointer rather than an error, so both are checked.
  meshWasBaked_ = built && *built != nullptr;
  if (!meshWasBaked_) {
    built = meshBuilder ? meshBuilder(*input)
                        : Fail("no baked mesh matches the level and this program builds none");
  }
  if (!built) {
    Debug::LogError(fmt::format("Navigation mesh could not be built from \"{}\": {}",
                                first->gameObject()->Path(), built.error()));
    return;
  }
  mesh_ = std::move(built).value();
  crowdSettings_ = NavCrowdSettings{};
  // Doubles until all registered agents fit: 150 agents take 64 to 128 to 256, while exactly 64
  // stay at 64.
  crowdSettings_.maxAgents = kInitialCrowdAgents;
  while (crowdSettings_.maxAgents < int(agents_.size())) crowdSettings_.maxAgents *= 2;
  crowdSettings_.maxAgentRadius = std::max(1.0f, first->agentRadius);
  for (const AgentEntry& entry : agents_)
    crowdSettings_.maxAgentRadius = std::max(crowdSettings_.maxAgentRadius, entry.agent->radius);
  if (!MakeCrowd()) return;
  for (AgentEntry& entry : agents_) Place(entry);
}

std::optional<NavMeshBuildInput> NavigationWorld::CurrentBuildInput() {
  Prune();
  if (surfaces_.empty()) return std::nullopt;
  NavMeshBuildInput input;
  for (const Ref<NavMeshSurface>& surface : surfaces_) input.floors.push_back(surface->WorldBox());
  const NavMeshSurface* first = surfaces_.front().Get();
  input.settings.agent = {first->agentRadius, first->agentHeight, first->agentClimb};
  input.settings.maxSlope = first->maxSlope;
  for (const Ref<NavMeshObstacle>& obstacle : obstacles_)
    input.obstacles.push_back(obstacle->WorldBox());
  return input;
}

std::shared_ptr<const NavMeshData> NavigationWorld::BakedMesh(const std::string& sceneFile,
                                                              const NavMeshBuildInput& input) {
  if (!useBaked_ || sceneFile.empty()) return nullptr;
  const std::string file = NavMeshBake::FileFor(sceneFile);
  if (file != bakedFile_) {
    // Remembered before the read, so a missing or unreadable file is not looked for again on each
    // rebuild; bakedBytes_ then stays empty.
    bakedFile_ = file;
    bakedBytes_.clear();
    if (!Files::IsRegularFile(file)) return nullptr;  // none baked: built on the spot
    const BoundedRead nav = Files::ReadAtMost(file, kMaxInputFileBytes);
    const BoundedRead scene = Files::ReadAtMost(sceneFile, kMaxInputFileBytes);
    if (!nav.bytes || !scene.bytes) return nullptr;
    bakedBytes_ = *nav.bytes;
    bakedSceneDigest_ = NavMeshBake::SceneDigest(*scene.bytes);
    Result<std::shared_ptr<const NavMeshData>> read =
        NavMeshBake::Decode(bakedBytes_, bakedSceneDigest_, NavMeshBake::InputDigest(input));
    if (!read) {
      // Reported once per file: the rebuilds that carving obstacles ask for stay quiet.
      Debug::LogError(fmt::format("{}: {}; it is not used (the level generators rebuild it)", file,
                                  read.error()));
      bakedBytes_.clear();
    }
    return std::move(read).ValueOr(nullptr);
  }
  if (bakedBytes_.empty()) return nullptr;
  // Decoded again with the digest of the present input, so the kept bytes can serve again once the
  // obstacles return to the state they were baked for.
  return NavMeshBake::Decode(bakedBytes_, bakedSceneDigest_, NavMeshBake::InputDigest(input))
      .ValueOr(nullptr);
}

// Leaves crowd_ untouched on failure, and applies the global settings because a new crowd has not
// received them yet.
bool NavigationWorld::MakeCrowd() {
  Result<std::unique_ptr<NavCrowd>> made = NavCrowd::Create(mesh_, crowdSettings_);
  if (!made) {
    Debug::LogError(fmt::format("Navigation crowd could not be made: {}", made.error()));
    return false;
  }
  crowd_ = std::move(made).value();
  ApplyGlobalSettings();
  return true;
}

bool NavigationWorld::GrowCrowd() {
  const NavCrowdSettings before = crowdSettings_;
  // The old crowd stays alive until the new one exists. On failure it is put back, and the ids in
  // agents_ still fit it because none has been changed yet.
  std::unique_ptr<NavCrowd> old = std::move(crowd_);
  crowdSettings_.maxAgents *= 2;
  if (!MakeCrowd()) {
    crowdSettings_ = before;
    crowd_ = std::move(old);
    return false;
  }
  // Where each agent stands now (its transform was last written from the old crowd), then
  // placed again: the new crowd plans the walks afresh.
  for (AgentEntry& entry : agents_) {
    // Skips agents that are not in the crowd, including the one whose Place call asked for the
    // growth; that call adds it afterwards.
    if (entry.id == kInvalidNavAgent) continue;
    entry.id = kInvalidNavAgent;
    entry.agent->crowdId_ = kInvalidNavAgent;
    Place(entry);
  }
  return true;
}

void NavigationWorld::Place(AgentEntry& entry) {
  NavMeshAgent& agent = *entry.agent;
  const Transform& transform = *agent.transform();
  const glm::vec3 at = transform.position();
  if (crowd_->AgentCount() >= crowd_->Capacity() && !GrowCrowd()) {
    Unplace(entry, "finds the navigation crowd full");
    return;
  }
  entry.id = crowd_->AddAgent(at, agent.Params(), YawOf(transform));
  // Set before WriteTransform, which looks the agent up by crowdId_.
  agent.crowdId_ = entry.id;
  if (entry.id == kInvalidNavAgent) {
    Unplace(entry, "is not on the navigation mesh");
    return;
  }
  agent.appliedParams_ = agent.Params();
  // Primed with the crowd's own yaw, so WriteTransform below moves the object but leaves its
  // rotation alone until the crowd turns it.
  agent.writtenYaw_ = crowd_->Yaw(entry.id);
  WriteTransform(agent);
  if (agent.wantsDestination_) crowd_->SetDestination(entry.id, agent.wantedDestination_);
}

void NavigationWorld::Unplace(AgentEntry& entry, const char* why) {
  NavMeshAgent& agent = *entry.agent;
  if (crowd_) crowd_->RemoveAgent(entry.id);
  entry.id = kInvalidNavAgent;
  agent.crowdId_ = kInvalidNavAgent;
  // Keeps Step from retrying and logging every frame. AddAgent, WarpAgent and Rebuild clear it;
  // wantsDestination_ is kept, so a later placement can resume the walk.
  agent.placementFailed_ = true;
  const glm::vec3 at = agent.transform()->position();
  Debug::LogError(
      fmt::format("NavMeshAgent on \"{}\" at ({:.2f}, {:.2f}, {:.2f}) {}; it stays "
                  "where it is",
                  agent.gameObject()->Path(), at.x, at.y, at.z, why));
}

void NavigationWorld::SyncBeforeMove(AgentEntry& entry) {
  NavMeshAgent& agent = *entry.agent;
  const NavAgentParams params = agent.Params();
  if (!(params == agent.appliedParams_)) {
    crowd_->SetParams(entry.id, params);
    agent.appliedParams_ = params;
  }
  const glm::vec3 now = agent.transform()->position();
  // A shift of 0.0005 is ignored and overwritten after the update; one of 0.01 counts as a move
  // and warps the agent.
  if (glm::distance(now, agent.writtenPosition_) <= kMovedTolerance) return;
  // Game code moved the object: the agent follows it there and walks on.
  if (!crowd_->Warp(entry.id, now)) {
    Unplace(entry, "was moved off the navigation mesh");
    return;
  }
  if (agent.wantsDestination_) crowd_->SetDestination(entry.id, agent.wantedDestination_);
}

void NavigationWorld::WriteTransform(NavMeshAgent& agent) {
  Transform& transform = *agent.transform();
  transform.SetPosition(crowd_->Position(agent.crowdId_));
  // Read back from the transform instead of the crowd, so any rounding in SetPosition is not
  // mistaken for a move by game code.
  agent.writtenPosition_ = transform.position();
  const float yaw = crowd_->Yaw(agent.crowdId_);
  // Written only when the crowd's yaw changes, so a rotation set by game code lasts while the
  // agent keeps its heading. The write replaces the full rotation, dropping pitch and roll.
  if (yaw != agent.writtenYaw_) {
    transform.SetRotation(glm::angleAxis(glm::radians(yaw), glm::vec3(0.0f, 1.0f, 0.0f)));
    agent.writtenYaw_ = yaw;
  }
}

// Called on every Step, so a changed NavMesh setting takes effect at the next update.
void NavigationWorld::ApplyGlobalSettings() {
  crowd_->SetAvoidancePredictionTime(NavMesh::avoidancePredictionTime());
  crowd_->SetPathfindingIterationsPerFrame(NavMesh::pathfindingIterationsPerFrame());
}

void NavigationWorld::Prune() {
  std::erase_if(surfaces_, [](const Ref<NavMeshSurface>& s) { return !s; });
  std::erase_if(obstacles_, [](const Ref<NavMeshObstacle>& o) { return !o; });
  std::erase_if(agents_, [this](const AgentEntry& entry) {
    if (entry.agent) return false;
    // The component is already gone here, so the id can only come from the entry.
    if (crowd_) crowd_->RemoveAgent(entry.id);
    return true;
  });
}

void NavigationWorld::Step(float dt) {
  Prune();
  if (dirty_) Rebuild();
  if (!crowd_) {
    // Without a crowd each agent is reported once; Unplace sets the flag that this loop tests.
    for (AgentEntry& entry : agents_)
      if (!entry.agent->placementFailed_) Unplace(entry, "has no navigation mesh to walk on");
    return;
  }
  ApplyGlobalSettings();
  // Placing and syncing come before Update, so new agents, changed parameters and moved objects
  // already count in this frame's movement.
  for (AgentEntry& entry : agents_) {
    if (entry.id == kInvalidNavAgent) {
      if (!entry.agent->placementFailed_) Place(entry);
    } else {
      SyncBeforeMove(entry);
    }
  }
  crowd_->Update(dt);
  for (AgentEntry& entry : agents_) {
    // Agents that could not be placed have no crowd position to copy.
    if (entry.id == kInvalidNavAgent) continue;
    WriteTransform(*entry.agent);
    // A finished walk is not resumed by a later rebuild or transform move.
    if (crowd_->HasArrived(entry.id) || crowd_->PathFailed(entry.id))
      entry.agent->wantsDestination_ = false;
  }
}

}  // namespace engine
