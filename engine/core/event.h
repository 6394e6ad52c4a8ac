#pragma once
// A small ordered callback list: handlers run in the order they were added. Handlers added or
// removed while the event is being invoked take effect from the next invocation.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  using HandlerId = std::uint32_t;

  // Appends a handler; returns an id for RemoveListener. O(1) amortised; O(handlers) while
  // the event is being invoked (the running invocation keeps the list it started with).
  HandlerId AddListener(Handler handler) {
    Writable().push_back({++nextId_, std::move(handler)});
    return nextId_;
  }
  // Removes one handler by id; unknown ids are ignored. O(n).
  void RemoveListener(HandlerId id) {
    if (!handlers_) return;
    for (std::size_t i = 0; i < handlers_->size(); ++i) {
      if ((*handlers_)[i].id == id) {
        List& list = Writable();
        list.erase(list.begin() + std::ptrdiff_t(i));
        return;
      }
    }
  }
  // Removes every handler.
  void RemoveAllListeners() { handlers_.reset(); }
  // Calls every handler in order. A handler may change the list or destroy the event's owner:
  // the invocation holds the list it started with, and a change made meanwhile goes to a copy.
  // O(handlers), no allocation.
  void Invoke(Args... args) const {
    if (!handlers_) return;
    const std::shared_ptr<const List> running = handlers_;
    for (const Entry& entry : *running) entry.handler(args...);
  }
  // Number of handlers.
  std::size_t Count() const { return handlers_ ? handlers_->size() : 0; }
  bool Empty() const { return Count() == 0; }

  HandlerId operator+=(Handler handler) { return AddListener(std::move(handler)); }

 private:
  struct Entry {
    HandlerId id;
    Handler handler;
  };
  using List = std::vector<Entry>;

  // The list to change: made on first use, copied first while an invocation (or a copy of
  // this event) still reads the current one.
  List& Writable() {
    if (!handlers_) {
      handlers_ = std::make_shared<List>();
      handlers_->reserve(4);  // events mostly get a few handlers
    } else if (handlers_.use_count() > 1) {
      handlers_ = std::make_shared<List>(*handlers_);
    }
    return *handlers_;
  }

  std::shared_ptr<List> handlers_;
  HandlerId nextId_ = 0;
};

}  // namespace engine
