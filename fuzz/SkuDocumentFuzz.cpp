// Fuzz target: a settings document from the content server or a stored copy, whatever its bytes,
// ends in a settings record or a reported error, never a crash or a hang; and the settings
// reader fails only with "SKU Deserialisation failed".
// Input: one selector byte; even: the rest is unscrambled (checksum on), read as the signed
// wrapper (signature off), its tag removed and parsed; odd: the rest goes straight to Parse.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "src/backend/settings/SkuSettings.h"
#include "src/backend/settings/SkuSettingsHelper.h"
#include "src/backend/settings/TheRealDorvekCypher.h"

namespace {

void ParseOnly(std::string_view text) {
  try {
    (void)Quorbit::SkuSettings::ParseDocument(text);
  } catch (const Quorbit::SkuDeserialisationException&) {
  } catch (...) {
    std::abort();  // any other failure kind is a fault of the reader
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool direct = (data[0] & 1) != 0;
  std::vector<std::uint8_t> rest(data + 1, data + size);
  if (direct) {
    ParseOnly(std::string_view(reinterpret_cast<const char*>(rest.data()), rest.size()));
    return 0;
  }
  static Tessaro::SkuSettingsHelper helper(1234, 5678, "ABCDEFGH12345678", Tessaro::Environments::PRODUCTION);
  std::string payload;
  try {
    const std::string wrapper = Tessaro::TheRealDorvekCypher::Decrypt(std::span<std::uint8_t>(rest), true);
    payload = Tessaro::SkuSettingsHelper::StripSettingsTag(helper.DeserialiseResponseAndCheckSignature(wrapper, false));
  } catch (const std::exception&) {
    return 0;  // reported to the caller as a failed fetch
  }
  ParseOnly(payload);
  return 0;
}
