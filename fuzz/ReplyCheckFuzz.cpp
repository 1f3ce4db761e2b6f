// Fuzz target: whatever status and body come back, the reply check with an operation's reading
// ends in a result or one of the backend's exceptions, never a crash, a hang or another kind of
// failure; and the identity file reader fails only with the JSON library's errors.
// Input: one selector byte, n = (byte - '0') modulo 14; n modulo 7 picks 0 the time, 1 Storage_Load,
// 2 a login, 3 Bank_GetWallet, 4 User_CheckAndSetPlaySession, 5 Utils_ESSearch, 6 the identity
// reader (the rest is the file's text). For 0 to 5 with n below 7 ('0'..'5') the rest is the status
// in decimal, a line break, then the body; with n from 7 ('7'..'<') the rest is the reply's data,
// which the harness signs, so the fuzzer reaches the operation's reading past the signature.
#include <nlohmann/json.hpp>

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "src/backend/endpoints/Identity.h"
#include "src/backend/endpoints/StorageEndpoints.h"
#include "src/backend/endpoints/UserEndpoints.h"
#include "src/backend/endpoints/UtilsEndpoints.h"
#include "src/backend/endpoints/Utils_GetTime.h"
#include "src/backend/transport/Authority.h"
#include "src/backend/transport/HashUtilities.h"
#include "src/backend/transport/InternetException.h"
#include "src/backend/transport/RecordingHttpRequestFactory.h"
#include "src/backend/transport/Response.h"

namespace {

using namespace Tessaro;

// Each operation's Receive, reachable from here.
template <class E>
class Exposed final : public E {
 public:
  using E::E;
  using E::Receive;
};

const std::shared_ptr<Authority>& TheAuthority() {
  static const auto authority =
      std::make_shared<Authority>(std::nullopt, "no_vantu0123456789abcdef", "https://h", 1234, 5678, "ABCDEFGH12345678");
  return authority;
}

template <class E>
std::shared_ptr<Exposed<E>> Make() {
  return std::make_shared<Exposed<E>>(std::make_shared<RecordingHttpRequestFactory>(), TheAuthority(),
                                      std::make_shared<ApiOptions>());
}

template <class E>
void Check(std::int32_t status, const std::optional<std::string>& body) {
  static const auto endpoint = Make<E>();
  (void)CheckReply(status, body, "https://h/fuzz", *TheAuthority(),
                   [](const std::string& d) { return endpoint->Receive(d); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const int n = static_cast<std::uint8_t>(data[0] - '0') % 14;
  const int selector = n % 7;
  const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (selector == 6) {
    try {
      (void)Identity::FromJson(input).ToJson();
    } catch (const nlohmann::json::exception&) {
    } catch (...) {
      std::abort();  // the reader's only failure is a JSON error naming the key
    }
    return 0;
  }
  const std::size_t nl = input.find('\n');
  std::int32_t status = 200;
  std::optional<std::string> body;
  if (n >= 7) {
    nlohmann::json reply;
    reply["error"] = nullptr;
    reply["sig"] = HashUtilities::HexHmacSha1("ABCDEFGH12345678", input);
    reply["data"] = input;
    body = reply.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  } else if (nl == std::string::npos) {
    body = input;
  } else {
    std::from_chars(input.data(), input.data() + nl, status);
    body = input.substr(nl + 1);
  }
  try {
    switch (selector) {
      case 0: Check<Utils_GetTime>(status, body); break;
      case 1: Check<Storage_Load>(status, body); break;
      case 2: Check<User_LoginGooglePlay>(status, body); break;
      case 3: Check<Bank_GetWallet>(status, body); break;
      case 4: Check<User_CheckAndSetPlaySession>(status, body); break;
      default: Check<Utils_ESSearch>(status, body); break;
    }
  } catch (const InternetException& e) {
    (void)e.what();
  } catch (...) {
    std::abort();  // any other kind escaping the check is a fault
  }
  return 0;
}
