#pragma once
// Field-annotation records read by the authoring tools' property inspector. They carry no
// game behaviour, apart from ToLongMask, which the analytics settings use to read a
// comma-separated list of platforms. Records about an enumeration can only be made for an
// enumeration type: that is checked when the code compiles.
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "src/foundation/Exceptions.h"

namespace Quorbit {

// A text field edited as a comma-separated set of names of enumType.
class EnumAsCommaDelimitedString {
 public:
  template <class T>
  static EnumAsCommaDelimitedString For(bool representEverythingAsEmptyString = false) {
    static_assert(std::is_enum_v<T>, "T must be an enumerated type");
    return EnumAsCommaDelimitedString(typeid(T), representEverythingAsEmptyString);
  }

  // The bits named by flags, each bit number (the value of the name, or a number) taken
  // modulo 64. parseName maps a trimmed name to a value of T, or nullopt for an unknown name.
  template <class T, class NameParser>
  static std::int64_t ToLongMask(std::string_view flags, NameParser&& parseName);

  std::type_index enumType;
  bool representEverythingAsEmptyString;

 private:
  EnumAsCommaDelimitedString(std::type_index t, bool everything)
      : enumType(t), representEverythingAsEmptyString(everything) {}
};

// A text field edited as one name of enumType.
class EnumAsString {
 public:
  template <class T>
  static EnumAsString For() {
    static_assert(std::is_enum_v<T>, "T must be an enumerated type");
    return EnumAsString(typeid(T));
  }
  std::type_index enumType;

 private:
  explicit EnumAsString(std::type_index t) : enumType(t) {}
};

// An enumeration field edited as a set of flags.
struct EnumFlagsAttribute {};

// A list field shown as a reorderable list.
struct ReorderableListAttribute {
  std::string propertyName;
  bool inline_ = false;  // "inline" in the inspector's terms
};

// A SerializableDictionary field shown as a table.
struct SerializableDictionaryAttribute {};

// A number shown with a unit suffix.
struct FPD_SuffixAttribute {
  enum class SuffixMode : std::int32_t { From0to100 = 0, PercentageUnclamped = 1, FromMinToMax = 2, FromMinToMaxRounded = 3 };
  float Min = 0.0f;
  float Dod = 0.0f;
  SuffixMode Mode = SuffixMode::From0to100;
  std::string Suffix;
  bool editableValue = false;
};

// Label width of a field.
struct FPD_WidthAttribute {
  explicit FPD_WidthAttribute(std::int32_t width) : LabelWidth(static_cast<float>(width)) {}
  float LabelWidth;
};

template <class T, class NameParser>
std::int64_t EnumAsCommaDelimitedString::ToLongMask(std::string_view flags, NameParser&& parseName) {
  static_assert(std::is_enum_v<T>, "T must be an enumerated type");
  std::uint64_t mask = 0;
  std::size_t start = 0;
  while (start <= flags.size()) {
    std::size_t comma = flags.find(',', start);
    if (comma == std::string_view::npos) comma = flags.size();
    std::string_view part = flags.substr(start, comma - start);
    start = comma + 1;
    if (part.empty()) continue;
    const std::size_t first = part.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
      throw ArgumentException("Must specify valid information for parsing in the string.", "value");
    part = part.substr(first, part.find_last_not_of(" \t\r\n") - first + 1);

    std::int64_t value = 0;
    const char c0 = part.front();
    if ((c0 >= '0' && c0 <= '9') || c0 == '-' || c0 == '+') {
      std::string_view digits = c0 == '+' ? part.substr(1) : part;
      std::int64_t parsed = 0;
      auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), parsed);
      if (ec == std::errc::result_out_of_range ||
          (ec == std::errc() && (parsed < INT32_MIN || parsed > INT32_MAX)))
        throw OverflowException("Value was either too large or too small for an Int32.");
      if (ec != std::errc() || end != digits.data() + digits.size())
        throw ArgumentException("Requested value '" + std::string(part) + "' was not found.", "value");
      value = parsed;
    } else {
      std::optional<T> named = parseName(part);
      if (!named) throw ArgumentException("Requested value '" + std::string(part) + "' was not found.", "value");
      value = static_cast<std::int64_t>(*named);
    }
    mask |= std::uint64_t{1} << (static_cast<std::uint64_t>(value) & 63u);
  }
  return static_cast<std::int64_t>(mask);
}

}  // namespace Quorbit
