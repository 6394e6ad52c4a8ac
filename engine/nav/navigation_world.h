#pragma once
// The runtime's navigation: the mesh built from the enabled floor surfaces and obstacles, and
// the crowd that walks the agents over it. The mesh is built when a scene activates (and again
// whenever the set of surfaces or carving obstacles changed, before the next agent update);
// once per frame, in the after-Update slot, the crowd advances by the scaled frame time and
// each agent's transform is moved to its crowd position and facing.
//
// Meshes come from the files baked beside the scenes; where none matches, from the mesh builder
// the program hands in (SetMeshBuilder). A rebuild makes a new crowd: agents are put on the new mesh where their objects stand and
// walk on to the destinations they had.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/nav/nav_crowd.h"
#include "engine/nav/nav_mesh_build_input.h"
#include "engine/nav/nav_mesh_data.h"

namespace engine {

class NavMeshAgent;
class NavMeshObstacle;
class NavMeshSurface;
class Transform;

// The world axis-aligned box around a local box (center, size) under a transform.
NavBox WorldBoxOf(const Transform& transform, const glm::vec3& center, const glm::vec3& size);

class NavigationWorld : public Service {
 public:
  // Runs after the routines and delayed calls of the after-Update slot.
  static constexpr int kSystemOrder = 100;

  // Hooks the world into the runtime's after-Update slot and its scene activation. Made by
  // Runtime::GetService on first use.
  explicit NavigationWorld(Runtime& runtime);
  ~NavigationWorld() override;
  NavigationWorld(const NavigationWorld&) = delete;
  NavigationWorld& operator=(const NavigationWorld&) = delete;

  // Registration by the components' OnEnable / OnDisable. O(registered of that kind).
  void AddSurface(NavMeshSurface* surface);
  void RemoveSurface(NavMeshSurface* surface);
  void AddObstacle(NavMeshObstacle* obstacle);
  void RemoveObstacle(NavMeshObstacle* obstacle);
  void AddAgent(NavMeshAgent* agent);
  void RemoveAgent(NavMeshAgent* agent);

  // The current mesh, rebuilt first when surfaces or carving obstacles changed; null when
  // there is no floor or the build failed (the failure was logged).
  const NavMeshData* Mesh();
  // The current crowd (null without a mesh). Does not rebuild.
  NavCrowd* Crowd() { return crowd_.get(); }
  // What the mesh is built from now (registered surfaces and carving obstacles); nothing
  // without a surface. O(registered).
  std::optional<NavMeshBuildInput> CurrentBuildInput();
  // Whether rebuilds may take the mesh baked beside the surfaces' scene (nav_mesh_bake.h);
  // on by default, off for the tool that bakes them.
  void UseBakedMeshes(bool use) { useBaked_ = use; }
  // True when the current mesh came from a baked file rather than a build. O(1).
  bool MeshWasBaked() const { return meshWasBaked_; }
  // Moves an agent to the mesh point nearest to position (see NavMeshAgent::Warp).
  bool WarpAgent(NavMeshAgent* agent, const glm::vec3& position);

  // How a rebuild makes the mesh of a level that no baked file (nav_mesh_bake.h) provides, for
  // every navigation world of the process; null (the default) leaves such a level without a
  // mesh, with one error line. The build-time side's NavMeshBuilder::Build is the one to pass
  // (engine/nav/build): a program that only loads baked meshes never links it. Call it before
  // the first scene loads, not while a world rebuilds.
  static void SetMeshBuilder(NavMeshBuildFunction build);

  // One agent update of dt seconds: rebuild if needed, apply settings, move agents. The
  // runtime calls this in the after-Update slot; tests may call it directly.
  void Step(float dt);

 private:
  // The crowd id is kept here too: an agent destroyed without OnDisable (runtime teardown)
  // still has to leave the crowd.
  struct AgentEntry {
    Ref<NavMeshAgent> agent;
    NavAgentId id = kInvalidNavAgent;
  };
  AgentEntry* Entry(NavMeshAgent* agent);

  void Rebuild();
  // The mesh baked beside `sceneFile` when it was made for this input; null otherwise. A file
  // made for another version of the scene, or damaged, is reported once and never used.
  std::shared_ptr<const NavMeshData> BakedMesh(const std::string& sceneFile,
                                               const NavMeshBuildInput& input);
  // Makes the crowd over mesh_ from crowdSettings_; false (error logged) when it fails.
  bool MakeCrowd();
  // Doubles the crowd's slots and puts every placed agent into the new crowd where it stands
  // (walks are asked again). O(agents). False when no larger crowd could be made.
  bool GrowCrowd();
  void Place(AgentEntry& entry);
  void Unplace(AgentEntry& entry, const char* why);
  void SyncBeforeMove(AgentEntry& entry);
  void WriteTransform(NavMeshAgent& agent);
  void ApplyGlobalSettings();
  void Prune();

  Runtime& runtime_;
  Runtime::SystemId system_ = 0;
  std::uint32_t sceneListener_ = 0;
  std::vector<Ref<NavMeshSurface>> surfaces_;
  std::vector<Ref<NavMeshObstacle>> obstacles_;

  std::vector<AgentEntry> agents_;
  std::shared_ptr<const NavMeshData> mesh_;
  std::unique_ptr<NavCrowd> crowd_;
  NavCrowdSettings crowdSettings_;
  bool useBaked_ = true;
  bool meshWasBaked_ = false;
  // The baked file last read (kept: carving rebuilds ask again) and what its scene digests to.
  std::string bakedFile_;
  std::string bakedBytes_;
  std::uint64_t bakedSceneDigest_ = 0;
  bool dirty_ = false;
};

}  // namespace engine
