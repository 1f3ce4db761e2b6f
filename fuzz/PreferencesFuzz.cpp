// Fuzz target: the preferences file is read or refused with std::runtime_error, never a crash;
// what it reads writes back to a document that reads the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "engine/prefs/FilePreferences.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  engine::PreferenceStore::Map values;
  try {
    values = engine::FilePreferences::Parse(text);
  } catch (const std::runtime_error&) {
    return 0;
  } catch (...) {
    std::abort();
  }
  try {
    if (engine::FilePreferences::Parse(engine::FilePreferences::Serialize(values)) != values) std::abort();
  } catch (...) {
    std::abort();
  }
  return 0;
}
