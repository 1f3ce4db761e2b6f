#pragma once
// The error of a socket or name-resolution call: the failing step and the system's reason. Texts
// never carry the host name that was looked up, so they are safe to log.
#include <stdexcept>
#include <string>

namespace engine {

class SocketException : public std::runtime_error {
 public:
  // `errorCode` is the errno value (or the resolver's EAI_* code for name resolution).
  SocketException(const std::string& message, int errorCode)
      : std::runtime_error(message), errorCode_(errorCode) {}
  int ErrorCode() const { return errorCode_; }

  // "<what> failed: <strerror(errorCode)>".
  static SocketException FromErrno(const std::string& what, int errorCode);

 private:
  int errorCode_;
};

}  // namespace engine
