/*
 * Builds the texts of the backend's exceptions. Each class composes its own Message, what()
 * exposes it as a C string, and DescribeException turns a captured exception into one line that
 * InvalidResponseException embeds.
 */
#include "src/backend/transport/InternetException.h"

#include <nlohmann/json.hpp>

namespace Tessaro {

std::string InternetException::Message() const { return "Exception of type 'Tessaro.InternetException' was thrown."; }

// The text is kept in what_ because the returned pointer must outlive this call; another call
// rewrites that buffer. Building it may throw, for instance on allocation, and what() must not, so
// a failure yields an empty text.
const char* InternetException::what() const noexcept {
  try {
    what_ = Message();
  } catch (...) {
    what_.clear();
  }
  return what_.c_str();
}

std::string NetworkException::Message() const { return "NetworkException from \"" + Url() + "\" - " + baseMessage_; }

std::string InvalidRequestException::Message() const {
  std::string out = "InvalidRequestException to \"" + Url() + "\"\n - type: " + Type.value_or("") +
                    "\n - account: " + Account.value_or("");
  if (Details) out += "\n - reason: " + Details->Reason + "\n - fix: " + Details->Fix;
  if (Issues) {
    out += "\n - issues: [ ";
    for (std::size_t i = 0; i < Issues->size(); ++i) {
      if (i) out += ", ";
      out += (*Issues)[i].ToString();
    }
    out += " ]";
  }
  if (Description) out += "\n - description: " + *Description;
  return out;
}

// The description comes from the member, as the parameter has been moved from by then. Making it
// once here spares Message a rethrow.
InvalidResponseException::InvalidResponseException(std::string url, std::exception_ptr inner)
    : InternetException(std::move(url), ErrorLevel::InvalidResponse),
      inner_(std::move(inner)),
      innerDescription_(DescribeException(inner_)) {}

std::string InvalidResponseException::Message() const {
  return "InvalidResponseException from \"" + Url() + "\" - " + innerDescription_;
}

std::string NotFoundException::Message() const {
  return "NotFoundException from \"" + Url() + "\" - status " + std::to_string(statusCode_);
}

std::string DescribeException(const std::exception_ptr& error) {
  // Rethrowing a null pointer is not allowed, so it is answered first.
  if (!error) return "Exception: ";
  try {
    // Rethrowing is how the captured type is found. The JSON library's exceptions derive from
    // std::exception, so their handler must stand before the general one.
    std::rethrow_exception(error);
  } catch (const InternetException& e) {
    return e.Kind() + ": " + e.Message();
  } catch (const nlohmann::json::exception& e) {
    return std::string("JsonException: ") + e.what();
  } catch (const std::exception& e) {
    return std::string("Exception: ") + e.what();
  } catch (...) {
    return "Exception: unknown failure";
  }
}

}  // namespace Tessaro
