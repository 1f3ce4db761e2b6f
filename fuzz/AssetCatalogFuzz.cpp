// Fuzz target: catalogue text (the shipped asset catalogue, and the bundle catalogue that names
// the downloadable bundles) is read or refused with the reader's own error, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "engine/assets/AssetCatalog.h"
#include "src/assets/bundles/AddressableBundles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    (void)engine::AssetCatalog::Parse(text, "/nonexistent-data-root", "fuzz");
  } catch (const engine::AssetCatalogException&) {
  } catch (...) {
    std::abort();
  }
  try {
    (void)Quorbit::BundleCatalogue::Parse(text, "fuzz");
  } catch (const std::runtime_error&) {
  } catch (...) {
    std::abort();
  }
  return 0;
}
