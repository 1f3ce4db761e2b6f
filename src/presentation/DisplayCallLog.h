#pragma once
// What a headless view or factory was asked to do, in order, for tests and tools that check a
// headless run. Each entry is the operation's name and its arguments as text ("true, false",
// "(3, 4)"). Recording is off unless the factory was made with it, so long automated runs keep
// no history.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/math/Vector2.h"

namespace Quorbit {

struct DisplayCall {
  std::string name;
  std::string args;
};

class DisplayCallLog {
 public:
  void Add(std::string name, std::string args) { calls_.push_back({std::move(name), std::move(args)}); }
  const std::vector<DisplayCall>& Calls() const { return calls_; }
  std::size_t Count(std::string_view name) const;
  // The arguments of the latest call of that name; nothing when there was none.
  std::optional<std::string> Last(std::string_view name) const;
  // Every call's arguments for that name, in order.
  std::vector<std::string> All(std::string_view name) const;
  void Clear() { calls_.clear(); }

  // Argument text: bools as true/false, numbers in their shortest form, vectors as (x, y),
  // enumerations as their number.
  static std::string Text(bool v) { return v ? "true" : "false"; }
  static std::string Text(float v);
  static std::string Text(std::int32_t v) { return std::to_string(v); }
  static std::string Text(const std::string& v) { return v; }
  static std::string Text(const char* v) { return v; }
  static std::string Text(engine::Vector2 v) { return "(" + Text(v.x) + ", " + Text(v.y) + ")"; }
  template <class E>
    requires std::is_enum_v<E>
  static std::string Text(E v) {
    return std::to_string(static_cast<std::int64_t>(v));
  }

  template <class... A>
  static std::string Join(const A&... args) {
    std::string out;
    ((out += (out.empty() ? "" : ", ") + Text(args)), ...);
    return out;
  }

 private:
  std::vector<DisplayCall> calls_;
};

}  // namespace Quorbit
