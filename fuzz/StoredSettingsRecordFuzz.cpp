// Fuzz target: a stored copy of a downloaded document (scrambled JSON of its data and entity
// tag) unscrambles and reads, or fails with an exception the loader counts as no copy; never a
// crash. Input: one selector byte; even: the rest is the record's JSON, scrambled here first (a
// readable record must come back unchanged); odd: the rest is the stored bytes as they are.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "src/backend/settings/Cache.h"
#include "src/backend/settings/TheRealDorvekCypher.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool raw = (data[0] & 1) != 0;
  std::vector<std::uint8_t> bytes(data + 1, data + size);
  if (!raw) {
    const std::string_view json(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    try {
      const Tessaro::DataAndEtag record = Tessaro::DataAndEtag::FromJson(json);
      const Tessaro::Bytes stored = Tessaro::TheRealDorvekCypher::Encrypt(std::string_view(record.ToJson()));
      std::vector<std::uint8_t> copy(stored.begin(), stored.end());
      const auto back = Tessaro::DataAndEtag::FromJson(Tessaro::TheRealDorvekCypher::Decrypt(std::span<std::uint8_t>(copy), true));
      if (back.Data != record.Data || back.Etag != record.Etag) std::abort();
    } catch (const std::exception&) {
    }
    return 0;
  }
  try {
    (void)Tessaro::DataAndEtag::FromJson(Tessaro::TheRealDorvekCypher::Decrypt(std::span<std::uint8_t>(bytes), true));
  } catch (const std::exception&) {
    // a damaged copy: none
  } catch (...) {
    std::abort();
  }
  return 0;
}
