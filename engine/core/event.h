#pragma once
// A small ordered callback list: handlers run in the order they were added. Handlers added or
// removed while the event is being invoked take effect from the next invocation.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  using HandlerId = std::uint32_t;

  // Appends a handler; returns an id for RemoveListener. O(1) amortised.
  HandlerId AddListener(Handler handler) {
    if (handlers_.capacity() == 0) handlers_.reserve(4);  // events mostly get a few handlers
    handlers_.push_back({++nextId_, std::move(handler)});
    return nextId_;
  }
  // Removes one handler by id; unknown ids are ignored. O(n).
  void RemoveListener(HandlerId id) {
    for (auto it = handlers_.begin(); it != handlers_.end(); ++it) {
      if (it->id == id) {
        handlers_.erase(it);
        return;
      }
    }
  }
  // Removes every handler.
  void RemoveAllListeners() { handlers_.clear(); }
  // Calls every handler in order, on a snapshot so handlers may change the list.
  void Invoke(Args... args) const {
    auto snapshot = handlers_;
    for (auto& entry : snapshot) entry.handler(args...);
  }
  // Number of handlers.
  std::size_t Count() const { return handlers_.size(); }
  bool Empty() const { return handlers_.empty(); }

  HandlerId operator+=(Handler handler) { return AddListener(std::move(handler)); }

 private:
  struct Entry {
    HandlerId id;
    Handler handler;
  };
  std::vector<Entry> handlers_;
  HandlerId nextId_ = 0;
};

}  // namespace engine
