#pragma once
// A list of handlers raised in the order they were added. Raising works on a copy, so a handler
// may add or remove handlers (or clear the list) while it runs; a removed handler that has not
// had its turn yet is still called in that round.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Tessaro::Players {

template <class... Args>
class Notification {
 public:
  using Handler = std::function<void(Args...)>;

  std::uint64_t Add(Handler handler) {
    const std::uint64_t id = next_++;
    handlers_.emplace_back(id, std::move(handler));
    return id;
  }
  void Remove(std::uint64_t id) {
    std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
  }
  void Clear() { handlers_.clear(); }
  bool HasHandlers() const { return !handlers_.empty(); }

  // Every handler in order; an exception stops the round and reaches the caller.
  void Raise(Args... args) const {
    const auto round = handlers_;
    for (const auto& entry : round) entry.second(args...);
  }

 private:
  std::vector<std::pair<std::uint64_t, Handler>> handlers_;
  std::uint64_t next_ = 1;
};

}  // namespace Tessaro::Players
