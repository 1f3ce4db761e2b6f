#pragma once
// One analytics event and the pieces every producer and service share: the event groups, the
// service filter, the per-group switch and the conversion of column values to text.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Quorbit {

enum class AnalyticsEventGroup : std::int32_t {
  global = 0,
  alwaysSend = 1,
  gameplay = 2,
  network = 3,
  account = 4,
  assert = 5,
};

enum class AnalyticsServiceFilter : std::int32_t { All = 0 };

class AnalyticsGroupSettings {
 public:
  bool Enabled = true;
};

// Untyped marker of the converters below.
struct IAnalyticsToString {};
template <class T>
struct IAnalyticsToStringOf : IAnalyticsToString {
  using ValueType = T;
};

// Floats go out as whole numbers: truncated toward zero, NaN as 0 and anything beyond a 32-bit
// integer clamped, so no value can make the conversion undefined.
std::string AnalyticsFloatText(double value);

struct AnalyticsToString_Float : IAnalyticsToStringOf<float> {
  std::string Apply(float value) const { return AnalyticsFloatText(value); }
};
struct AnalyticsToString_Double : IAnalyticsToStringOf<double> {
  std::string Apply(double value) const { return AnalyticsFloatText(value); }
};
struct AnalyticsToString_Bool : IAnalyticsToStringOf<bool> {
  std::string Apply(bool value) const { return value ? "true" : "false"; }
};

// The value's ordinary text: integers in decimal, texts as they are, an absent value empty.
template <class T>
struct AnalyticsToString_Default : IAnalyticsToStringOf<T> {
  std::string Apply(const T& value) const {
    if constexpr (std::is_integral_v<T>) {
      return std::to_string(value);
    } else if constexpr (std::is_enum_v<T>) {
      return std::to_string(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_pointer_v<T>) {
      return value ? std::string(value) : std::string();
    } else {
      return std::string(value);
    }
  }
};

template <class T>
struct AnalyticsToString_Default<std::optional<T>> : IAnalyticsToStringOf<std::optional<T>> {
  std::string Apply(const std::optional<T>& value) const;
};

class AnalyticsToStringConvert {
 public:
  template <class T>
  static std::string Apply(const T& value) {
    using V = std::decay_t<T>;
    if constexpr (std::is_pointer_v<V> && std::is_same_v<std::remove_cv_t<std::remove_pointer_t<V>>, char>)
      return AnalyticsToString_Default<const char*>{}.Apply(value);
    else if constexpr (std::is_same_v<V, float>) return AnalyticsToString_Float{}.Apply(value);
    else if constexpr (std::is_same_v<V, double>) return AnalyticsToString_Double{}.Apply(value);
    else if constexpr (std::is_same_v<V, bool>) return AnalyticsToString_Bool{}.Apply(value);
    else return AnalyticsToString_Default<V>{}.Apply(value);
  }
};

template <class T>
std::string AnalyticsToString_Default<std::optional<T>>::Apply(const std::optional<T>& value) const {
  return value ? AnalyticsToStringConvert::Apply(*value) : std::string();
}

class AnalyticsData {
 public:
  // The columns in the order they were added: the column order of the uploaded body.
  using Columns = std::vector<std::pair<std::string, std::string>>;

  // The per-shot reports build an event every shot: an event's column list and column strings
  // come from storage its thread kept from the events before it, and go back there when it ends,
  // so a steady stream of events stops allocating. What the event holds is only its name and what
  // is added.
  explicit AnalyticsData(std::string_view eventName);
  ~AnalyticsData();
  AnalyticsData(const AnalyticsData& other) : EventName(other.EventName), EventData(other.EventData) {}
  AnalyticsData& operator=(const AnalyticsData& other) {
    EventName = other.EventName;
    EventData = other.EventData;
    return *this;
  }
  AnalyticsData(AnalyticsData&& other) noexcept = default;
  AnalyticsData& operator=(AnalyticsData&& other) noexcept = default;

  std::string EventName;
  Columns EventData;

  // Adds one column; a name already present is refused (std::invalid_argument naming it).
  template <class T>
  AnalyticsData& AddPair(std::string_view parameterName, const T& parameterValue) {
    using V = std::decay_t<T>;
    if constexpr (std::is_same_v<V, std::string> || std::is_same_v<V, std::string_view> || std::is_array_v<T>) {
      AddText(parameterName, std::string_view(parameterValue));
    } else if constexpr (std::is_pointer_v<V> && std::is_same_v<std::remove_cv_t<std::remove_pointer_t<V>>, char>) {
      AddText(parameterName, parameterValue != nullptr ? std::string_view(parameterValue) : std::string_view());
    } else {
      AddText(parameterName, AnalyticsToStringConvert::Apply(parameterValue));
    }
    return *this;
  }
  void Add(std::string name, std::string value);
  // The column's value, or nullptr.
  const std::string* Find(std::string_view name) const;
  bool Contains(std::string_view name) const { return Find(name) != nullptr; }

 private:
  void AddText(std::string_view name, std::string_view value);

  // Strings of earlier events' columns, handed out again last first.
  std::vector<std::string> spare_;
};

}  // namespace Quorbit
