#pragma once
// The reply envelope {"error", "sig", "data"} and the check every backend reply goes through:
// the service's error, the signature, then the endpoint's own reading of the data.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "src/backend/transport/InternetException.h"

namespace Tessaro {

class Authority;

class Response {
 public:
  std::optional<InvalidRequestException> error;
  std::optional<std::string> sig;
  std::optional<std::string> data;

  // Reads the UTF-8 JSON body. A value of the wrong kind ("error" a text, "sig" a number, "data"
  // an object), a body that is not a JSON object, or bytes that are not UTF-8 throw.
  static Response Parse(std::string_view body);
};

// Status 200 or 500: parse, raise the service's error, check the signature, and give back the
// data text for the endpoint to read. Other statuses raise NetworkException ("unknown" for 0).
// Failures of reading are InvalidResponseException; see CheckReply for the endpoint's part.
std::string CheckReplyEnvelope(std::int32_t status, const std::optional<std::string>& body, const std::string& url,
                               const Authority& authority);

// The whole reply check: the envelope, then receive(data). A failure of receive becomes an
// InvalidResponseException carrying it; the service's error, an unavailable service and an
// invalid response pass through unchanged.
template <class F>
auto CheckReply(std::int32_t status, const std::optional<std::string>& body, const std::string& url,
                const Authority& authority, F&& receive) -> decltype(receive(std::string())) {
  const std::string data = CheckReplyEnvelope(status, body, url, authority);
  try {
    return receive(data);
  } catch (const InvalidRequestException&) {
    throw;
  } catch (const InvalidResponseException&) {
    throw;
  } catch (const ApiUnavailableException&) {
    throw;
  } catch (...) {
    throw InvalidResponseException(url, std::current_exception());
  }
}

}  // namespace Tessaro
