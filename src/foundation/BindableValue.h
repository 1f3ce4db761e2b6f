#pragma once
// One number held as a double and read back as a float, an int (truncated toward zero) or a
// bool (the truncated int is not 0); built from any number, a bool or a text.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Quorbit {

class BindableValue {
 public:
  BindableValue(double initialValue) : boundValue(initialValue) {}  // NOLINT: a conversion by design
  BindableValue(float v) : boundValue(v) {}                         // NOLINT
  BindableValue(std::int32_t v) : boundValue(v) {}                  // NOLINT
  BindableValue(std::int64_t v) : boundValue(static_cast<double>(v)) {}  // NOLINT
  BindableValue(bool v) : boundValue(v ? 1.0 : 0.0) {}              // NOLINT
  // The text read as a float of the invariant culture (surrounding white space, a sign,
  // group commas, an exponent, "Infinity" and "NaN" allowed), widened to double.
  // FormatException when it is not a number.
  BindableValue(std::string_view text);   // NOLINT
  BindableValue(const char* text) : BindableValue(std::string_view(text == nullptr ? "" : text)) {}  // NOLINT
  BindableValue(const std::string& text) : BindableValue(std::string_view(text)) {}                 // NOLINT

  double Value() const { return boundValue; }
  void SetValue(double v) { boundValue = v; }
  float ValueFloat() const { return static_cast<float>(boundValue); }
  // Truncated toward zero; NaN and values beyond the int range give the defined conversion's
  // result rather than undefined behaviour.
  std::int32_t ValueInt() const;
  bool ValueBool() const { return ValueInt() != 0; }

  bool Equals(const BindableValue& other) const { return this == &other || boundValue == other.boundValue; }
  std::int32_t GetHashCode() const { return ValueInt(); }
  bool operator==(const BindableValue& other) const { return Equals(other); }

  static std::vector<std::int32_t> ConvertToIntArray(std::span<const BindableValue> a);
  static std::vector<float> ConvertToFloatArray(std::span<const BindableValue> a);

  // The shortest text that reads back to the same double.
  std::string ToString() const;

 private:
  double boundValue;
};

}  // namespace Quorbit
