// Fuzz target: whatever status and body come back, the reply check with the time endpoint's
// reading ends in a result or one of the backend's exceptions, never a crash, a hang or another
// kind of failure. Input: the status in decimal, a line break, then the body.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "src/backend/endpoints/Utils_GetTime.h"
#include "src/backend/transport/Authority.h"
#include "src/backend/transport/InternetException.h"
#include "src/backend/transport/RecordingHttpRequestFactory.h"
#include "src/backend/transport/Response.h"

namespace {

class ExposedTime final : public Tessaro::Utils_GetTime {
 public:
  using Utils_GetTime::Utils_GetTime;
  using Utils_GetTime::Receive;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const auto authority = std::make_shared<Tessaro::Authority>(std::nullopt, "no_vantu0123456789abcdef", "https://h",
                                                                     1234, 5678, "ABCDEFGH12345678");
  static const auto endpoint = std::make_shared<ExposedTime>(std::make_shared<Tessaro::RecordingHttpRequestFactory>(),
                                                             authority, std::make_shared<Tessaro::ApiOptions>());
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::size_t nl = input.find('\n');
  std::int32_t status = 200;
  std::optional<std::string> body;
  if (nl == std::string::npos) {
    body = input;
  } else {
    std::from_chars(input.data(), input.data() + nl, status);
    body = input.substr(nl + 1);
  }
  try {
    (void)Tessaro::CheckReply(status, body, "https://h/utility/time", *authority,
                              [](const std::string& d) { return endpoint->Receive(d); });
  } catch (const Tessaro::InternetException& e) {
    (void)e.what();
  } catch (...) {
    std::abort();  // any other kind escaping the check is a fault
  }
  return 0;
}
