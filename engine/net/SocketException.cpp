/*
 * Builds the exception text from the failing step and the errno value's description.
 */
#include "engine/net/SocketException.h"

#include <cstring>

namespace engine {

SocketException SocketException::FromErrno(const std::string& what, int errorCode) {
  return SocketException(what + " failed: " + std::strerror(errorCode), errorCode);
}

}  // namespace engine
