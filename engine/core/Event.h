#pragma once
// Multicast event with ordered handlers. Subscribing returns a token whose destruction (or
// Dispose) removes the handler. Raising walks a snapshot, so handlers may subscribe or
// unsubscribe while the event runs; a handler removed during a raise is not called afterwards.
// Events raised every frame must not allocate: the snapshot shares the handlers instead of
// copying them, in a list lent per raise (a raise inside a raise gets a list of its own).
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/ScratchList.h"

namespace engine {

class EventToken {
 public:
  EventToken() = default;
  explicit EventToken(std::function<void()> unsubscribe) : unsubscribe_(std::move(unsubscribe)) {}
  EventToken(const EventToken&) = delete;
  EventToken& operator=(const EventToken&) = delete;
  EventToken(EventToken&& o) noexcept : unsubscribe_(std::move(o.unsubscribe_)) { o.unsubscribe_ = nullptr; }
  EventToken& operator=(EventToken&& o) noexcept {
    if (this != &o) {
      Dispose();
      unsubscribe_ = std::move(o.unsubscribe_);
      o.unsubscribe_ = nullptr;
    }
    return *this;
  }
  ~EventToken() { Dispose(); }
  void Dispose() {
    if (unsubscribe_) {
      auto f = std::move(unsubscribe_);
      unsubscribe_ = nullptr;
      f();
    }
  }
  // Keeps the handler subscribed for the event's lifetime.
  void Detach() { unsubscribe_ = nullptr; }
  explicit operator bool() const { return static_cast<bool>(unsubscribe_); }

 private:
  std::function<void()> unsubscribe_;
};

template <typename... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() : state_(std::make_shared<State>()) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;
  Event(Event&&) noexcept = default;
  Event& operator=(Event&&) noexcept = default;

  // Adds a handler; the returned token removes it when disposed or destroyed.
  [[nodiscard]] EventToken Subscribe(Handler h) {
    auto id = AddHandler(std::move(h));
    std::weak_ptr<State> weak = state_;
    return EventToken([weak, id] {
      if (auto s = weak.lock()) s->Remove(id);
    });
  }

  // Adds a handler that stays for the lifetime of the event; returns an id for Remove.
  std::uint64_t Add(Handler h) { return AddHandler(std::move(h)); }
  void Remove(std::uint64_t id) { state_->Remove(id); }
  void Clear() { state_->entries.clear(); }
  bool Empty() const { return state_->entries.empty(); }
  std::size_t Count() const { return state_->entries.size(); }

  void Invoke(Args... args) const {
    // Shared, not copied: a handler that removes itself (or destroys the event's owner) is kept
    // alive until its call returns.
    ScratchList<std::shared_ptr<const Entry>> snapshot;
    snapshot->assign(state_->entries.begin(), state_->entries.end());
    auto state = state_;
    for (const auto& e : *snapshot) {
      if (!state->Contains(e->id)) continue;
      e->fn(args...);
    }
  }
  void operator()(Args... args) const { Invoke(args...); }

 private:
  struct Entry {
    std::uint64_t id;
    Handler fn;
  };
  struct State {
    std::vector<std::shared_ptr<const Entry>> entries;
    std::uint64_t nextId = 1;
    void Remove(std::uint64_t id) {
      entries.erase(std::remove_if(entries.begin(), entries.end(), [id](const auto& e) { return e->id == id; }),
                    entries.end());
    }
    bool Contains(std::uint64_t id) const {
      return std::any_of(entries.begin(), entries.end(), [id](const auto& e) { return e->id == id; });
    }
  };
  std::uint64_t AddHandler(Handler h) {
    auto id = state_->nextId++;
    state_->entries.push_back(std::make_shared<const Entry>(Entry{id, std::move(h)}));
    return id;
  }
  std::shared_ptr<State> state_;
};

}  // namespace engine
