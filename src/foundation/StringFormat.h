#pragma once
// Composite formatting ("{0} of {1}", "{1:N0}", "{0,5}", "{0:F2}", "{{" and "}}") and the
// number formats of the invariant culture. Culture-specific formats go through the
// localization manager; this is the one helper for everything else.
//
// Numbers take the standard formats D, E, F, G, N, P, R and X (with an optional precision)
// or a custom pattern of "0", "#", ".", ",", "%", quoted literals and ";" sections. Fixed
// decimals are the correctly rounded decimal of the exact binary value (as printf does; a
// tie of whole-number digits goes to the even digit too). A type with
// ToString(std::string_view format) gets the item's format, and ToString() when the item has
// none; enumerations are written as their number. A bad format string throws FormatException.
#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {
struct NumberFormatInfo;
}

namespace Quorbit {

struct FormatArg {
  enum class Kind : std::uint8_t { Int, UInt, Double, Float, Bool, Char, Text, Object };

  Kind kind = Kind::Text;
  std::uint8_t bits = 64;  // width of an integer, for hexadecimal of negative values
  std::int64_t i = 0;
  std::uint64_t u = 0;
  double d = 0.0;
  float f = 0.0f;
  bool b = false;
  char c = 0;
  std::string_view text;
  const void* object = nullptr;
  std::string (*write)(const void* object, std::string_view format) = nullptr;
};

namespace detail {

template <typename T>
concept FormattableObject = requires(const T& v, std::string_view f) {
  { v.ToString(f) } -> std::convertible_to<std::string>;
};
template <typename T>
concept PrintableObject = requires(const T& v) {
  { v.ToString() } -> std::convertible_to<std::string>;
};

}  // namespace detail

template <typename T>
FormatArg MakeFormatArg(const T& v) {
  using U = std::remove_cvref_t<T>;
  FormatArg a;
  if constexpr (std::is_same_v<U, bool>) {
    a.kind = FormatArg::Kind::Bool;
    a.b = v;
  } else if constexpr (std::is_same_v<U, char>) {
    a.kind = FormatArg::Kind::Char;
    a.c = v;
  } else if constexpr (std::is_enum_v<U>) {
    return MakeFormatArg(static_cast<std::underlying_type_t<U>>(v));
  } else if constexpr (std::is_integral_v<U> && std::is_signed_v<U>) {
    a.kind = FormatArg::Kind::Int;
    a.i = v;
    a.bits = sizeof(U) * 8;
  } else if constexpr (std::is_integral_v<U>) {
    a.kind = FormatArg::Kind::UInt;
    a.u = v;
    a.bits = sizeof(U) * 8;
  } else if constexpr (std::is_same_v<U, float>) {
    a.kind = FormatArg::Kind::Float;
    a.f = v;
  } else if constexpr (std::is_floating_point_v<U>) {
    a.kind = FormatArg::Kind::Double;
    a.d = static_cast<double>(v);
  } else if constexpr (std::is_same_v<U, const char*> || std::is_same_v<U, char*>) {
    a.kind = FormatArg::Kind::Text;
    a.text = v != nullptr ? std::string_view(v) : std::string_view();
  } else if constexpr (std::is_convertible_v<const U&, std::string_view>) {
    a.kind = FormatArg::Kind::Text;
    a.text = std::string_view(v);
  } else if constexpr (detail::FormattableObject<U> && detail::PrintableObject<U>) {
    // An item without a format takes the plain text form.
    a.kind = FormatArg::Kind::Object;
    a.object = &v;
    a.write = [](const void* o, std::string_view f) -> std::string {
      return f.empty() ? static_cast<const U*>(o)->ToString() : static_cast<const U*>(o)->ToString(f);
    };
  } else if constexpr (detail::FormattableObject<U>) {
    a.kind = FormatArg::Kind::Object;
    a.object = &v;
    a.write = [](const void* o, std::string_view f) -> std::string { return static_cast<const U*>(o)->ToString(f); };
  } else if constexpr (detail::PrintableObject<U>) {
    a.kind = FormatArg::Kind::Object;
    a.object = &v;
    a.write = [](const void* o, std::string_view) -> std::string { return static_cast<const U*>(o)->ToString(); };
  } else {
    static_assert(sizeof(U) == 0, "this type cannot be an argument of a composite format");
  }
  return a;
}

class StringFormat {
 public:
  // Fills the format items of format with the arguments.
  static std::string FormatArgs(std::string_view format, std::span<const FormatArg> args);
  static std::string FormatArgs(std::string_view format, std::span<const FormatArg> args,
                                const engine::NumberFormatInfo& culture);

  // One value with a standard or custom format ("" is the default form).
  static std::string FormatValue(const FormatArg& arg, std::string_view format);
  static std::string FormatNumber(std::int64_t value, std::string_view format, int bits = 64);
  static std::string FormatNumber(std::uint64_t value, std::string_view format);
  static std::string FormatNumber(double value, std::string_view format);
  static std::string FormatNumber(float value, std::string_view format);
  // In a culture's symbols (StringFormatCulture.cpp).
  static std::string FormatValue(const FormatArg& arg, std::string_view format, const engine::NumberFormatInfo& culture);
  static std::string FormatNumber(std::int64_t value, std::string_view format, const engine::NumberFormatInfo& culture);
  static std::string FormatNumber(double value, std::string_view format, const engine::NumberFormatInfo& culture);
  static std::string FormatNumber(float value, std::string_view format, const engine::NumberFormatInfo& culture);

  // The default text of a number: the shortest text that reads back to the same value,
  // switching to exponent form beyond 15 digits (7 for floats) or below 0.0001.
  static std::string ToString(double value) { return FormatNumber(value, ""); }
  static std::string ToString(float value) { return FormatNumber(value, ""); }

 private:
  static std::string FormatArgsIn(std::string_view format, std::span<const FormatArg> args,
                                  const engine::NumberFormatInfo* culture);
};

// Format("{0} of {1}", a, b)
template <typename... Args>
std::string Format(std::string_view format, const Args&... args) {
  const std::array<FormatArg, sizeof...(Args)> list{MakeFormatArg(args)...};
  return StringFormat::FormatArgs(format, list);
}

// FormatCulture(culture, "{0:N0}", 12345) -> "12.345" in de-DE
template <typename... Args>
std::string FormatCulture(const engine::NumberFormatInfo& culture, std::string_view format, const Args&... args) {
  const std::array<FormatArg, sizeof...(Args)> list{MakeFormatArg(args)...};
  return StringFormat::FormatArgs(format, list, culture);
}

}  // namespace Quorbit
