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

// The object is not in a state that allows the call (a login result that belongs to another
// account, for example).
class InvalidOperationException : public std::logic_error {
 public:
  explicit InvalidOperationException(const std::string& message = "Operation is not valid due to the current state of the object.")
      : std::logic_error(message) {}
};

// The operation has no implementation for this case (a login provider that cannot be linked).
class NotImplementedException : public std::logic_error {
 public:
  explicit NotImplementedException(const std::string& message = "The method or operation is not implemented.")
      : std::logic_error(message) {}
};

}  // namespace Quorbit
