#pragma once
// The game's logging facade: every call goes straight to the engine log at one of four
// levels, with an optional context object and, for the Tag variants, a tag printed in front
// of the message (areas keep theirs as a constant, e.g. "<color=#99FFA7>[LocManager]</color>").
// Assertion messages are accepted and dropped. Messages may be text, numbers or any type with
// ToString(); Format variants use the composite format ("{0}", "{1:N0}", ...).
#include <exception>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/log/Log.h"
#include "src/foundation/StringFormat.h"

namespace engine {
class Object;
}

namespace Quorbit {

class DebugLog {
 public:
  template <class M>
  static void Log(const M& message, const engine::Object* context = nullptr) {
    engine::Debug::Log(Text(message), context);
  }
  template <class... Args>
  static void LogFormat(std::string_view format, const Args&... args) {
    engine::Debug::Log(Format(format, args...));
  }
  template <class... Args>
  static void LogFormat(const engine::Object* context, std::string_view format, const Args&... args) {
    engine::Debug::Log(Format(format, args...), context);
  }
  template <class M>
  static void LogTag(std::string_view tag, const M& message, const engine::Object* context = nullptr) {
    engine::Debug::Log(Tagged(tag, Text(message)), context);
  }

  template <class M>
  static void LogWarning(const M& message, const engine::Object* context = nullptr) {
    engine::Debug::LogWarning(Text(message), context);
  }
  template <class... Args>
  static void LogWarningFormat(std::string_view format, const Args&... args) {
    engine::Debug::LogWarning(Format(format, args...));
  }
  template <class... Args>
  static void LogWarningFormat(const engine::Object* context, std::string_view format, const Args&... args) {
    engine::Debug::LogWarning(Format(format, args...), context);
  }
  template <class M>
  static void LogWarningTag(std::string_view tag, const M& message, const engine::Object* context = nullptr) {
    engine::Debug::LogWarning(Tagged(tag, Text(message)), context);
  }

  template <class M>
  static void LogError(const M& message, const engine::Object* context = nullptr) {
    engine::Debug::LogError(Text(message), context);
  }
  template <class... Args>
  static void LogErrorFormat(std::string_view format, const Args&... args) {
    engine::Debug::LogError(Format(format, args...));
  }
  template <class... Args>
  static void LogErrorFormat(const engine::Object* context, std::string_view format, const Args&... args) {
    engine::Debug::LogError(Format(format, args...), context);
  }
  template <class M>
  static void LogErrorTag(std::string_view tag, const M& message, const engine::Object* context = nullptr) {
    engine::Debug::LogError(Tagged(tag, Text(message)), context);
  }

  static void LogException(const std::exception& exception, const engine::Object* context = nullptr) {
    engine::Debug::LogException(exception, context);
  }
  static void LogException(std::exception_ptr exception, const engine::Object* context = nullptr) {
    engine::Debug::LogException(exception, context);
  }

  // Accepted and dropped: assertions do not reach the log.
  template <class M>
  static void LogAssertion(const M&, const engine::Object* = nullptr) {}
  template <class... Args>
  static void LogAssertionFormat(std::string_view, const Args&...) {}
  template <class... Args>
  static void LogAssertionFormat(const engine::Object*, std::string_view, const Args&...) {}

  // The text of a tagged message: the tag, then the message.
  static std::string Tagged(std::string_view tag, std::string_view message);

 private:
  template <class M>
  static std::string Text(const M& message) {
    if constexpr (std::is_same_v<M, const char*> || std::is_same_v<M, char*>) {
      return message != nullptr ? std::string(message) : std::string("Null");
    } else if constexpr (std::is_convertible_v<const M&, std::string_view>) {
      return std::string(std::string_view(message));
    } else {
      return StringFormat::FormatValue(MakeFormatArg(message), "");
    }
  }
};

}  // namespace Quorbit
