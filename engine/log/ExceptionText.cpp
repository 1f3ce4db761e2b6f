#include "engine/log/ExceptionText.h"

namespace engine {

std::string ExceptionText(const std::exception_ptr& failure, const char* otherwise) {
  // Rethrowing an empty pointer is undefined: it is answered without a throw.
  if (!failure) return otherwise;
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return otherwise;
  }
}

}  // namespace engine
