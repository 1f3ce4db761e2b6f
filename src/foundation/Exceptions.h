#pragma once
// The argument and format error family raised by the value types and helpers. An argument
// error carries the name of the offending parameter so callers and tests can tell which
// input was rejected.
#include <stdexcept>
#include <string>
#include <utility>

namespace Quorbit {

class ArgumentException : public std::invalid_argument {
 public:
  explicit ArgumentException(const std::string& message, std::string paramName = {})
      : std::invalid_argument(Compose(message, paramName)), paramName_(std::move(paramName)) {}

  // The parameter that was rejected; empty when the error is not about one parameter.
  const std::string& ParamName() const { return paramName_; }

 private:
  static std::string Compose(const std::string& message, const std::string& paramName) {
    if (paramName.empty()) return message;
    return message + " (Parameter '" + paramName + "')";
  }

  std::string paramName_;
};

// A required argument was missing.
class ArgumentNullException : public ArgumentException {
 public:
  explicit ArgumentNullException(std::string paramName,
                                 const std::string& message = "Value cannot be null.")
      : ArgumentException(message, std::move(paramName)) {}
};

// An argument lies outside the values the operation accepts.
class ArgumentOutOfRangeException : public ArgumentException {
 public:
  explicit ArgumentOutOfRangeException(
      std::string paramName,
      const std::string& message = "Specified argument was out of the range of valid values.")
      : ArgumentException(message, std::move(paramName)) {}
};

// A text (a format string, a number, a date, a GUID) does not have the expected form.
class FormatException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An arithmetic result does not fit its type (time spans).
class OverflowException : public std::overflow_error {
 public:
  using std::overflow_error::overflow_error;
};

}  // namespace Quorbit
