/*
 * Finds a loop in the graph of which template copies which. The constructor numbers the distinct
 * targets as nodes and links them with edges; Run then searches depth first from each unseen node,
 * and the first edge that leads back onto the current path goes to Describe. Node numbers index
 * both nodes_ and state_, so all nodes must exist before state_ is sized.
 */
#include "engine/assets/template_cycles.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/game_object.h"

namespace engine {
namespace {

// Copying template `from` makes a copy of `use`'s component, which then copies `use.target`.
struct Edge {
  std::size_t from;
  std::size_t to;
  const TemplateUse* use;
};

class CycleSearch {
 public:
  explicit CycleSearch(const std::vector<TemplateUse>& uses) {
    for (const TemplateUse& use : uses)
      if (use.target) NodeOf(use.target);
    // A second pass, because Find can recognise an ancestor as a template only once all targets
    // are nodes. If T's child C names T, the walk from C reaches T and adds the edge T to T.
    for (const TemplateUse& use : uses) {
      if (!use.target) continue;
      // Every template that holds the naming component (its object or an ancestor of it).
      for (const GameObject* o = use.owner; o; o = o->parent())
        if (auto from = Find(o)) edges_.push_back({*from, *Find(use.target), &use});
    }
    state_.assign(nodes_.size(), State::Unseen);
  }

  std::optional<TemplateCycle> Run() {
    for (std::size_t n = 0; n < nodes_.size(); ++n)
      if (state_[n] == State::Unseen)
        if (auto cycle = Visit(n)) return cycle;
    return std::nullopt;
  }

 private:
  // Done nodes are known to lead to no loop, so Visit skips them and enters each node once.
  enum class State { Unseen, OnPath, Done };

  std::size_t NodeOf(const GameObject* object) {
    if (auto found = Find(object)) return *found;
    nodes_.push_back(object);
    return nodes_.size() - 1;
  }
  std::optional<std::size_t> Find(const GameObject* object) const {
    auto it = std::find(nodes_.begin(), nodes_.end(), object);
    if (it == nodes_.end()) return std::nullopt;
    return std::size_t(it - nodes_.begin());
  }

  // Depth first; the chain is kept on path_. Recursion depth is bounded by the templates.
  std::optional<TemplateCycle> Visit(std::size_t node) {
    state_[node] = State::OnPath;
    path_.push_back(node);
    for (const Edge& e : edges_) {
      if (e.from != node) continue;
      if (state_[e.to] == State::OnPath) return Describe(e);
      if (state_[e.to] == State::Unseen)
        if (auto cycle = Visit(e.to)) return cycle;
    }
    path_.pop_back();
    state_[node] = State::Done;
    return std::nullopt;
  }

  // Leaves out the lead-in: with X, A, B on the path and an edge back to A, the chain is "A -> B
  // -> A".
  TemplateCycle Describe(const Edge& closing) const {
    std::string chain;
    auto start = std::find(path_.begin(), path_.end(), closing.to);
    for (auto it = start; it != path_.end(); ++it) chain += nodes_[*it]->Path() + " -> ";
    chain += nodes_[closing.to]->Path();
    return {closing.use, chain};
  }

  std::vector<const GameObject*> nodes_;
  std::vector<Edge> edges_;
  std::vector<State> state_;
  std::vector<std::size_t> path_;
};

}  // namespace

// The result points into `uses`, which must outlive it.
std::optional<TemplateCycle> FindTemplateCycle(const std::vector<TemplateUse>& uses) {
  return CycleSearch(uses).Run();
}

}  // namespace engine
