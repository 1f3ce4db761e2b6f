// Fuzz target: a downloaded content bundle (a tar archive), whatever its bytes, yields its files
// or a BundleFormatException, never a crash, a hang or another failure kind; every file taken
// has a safe relative path.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/assets/AssetCatalog.h"
#include "src/assets/bundles/BundleArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const auto files = Quorbit::ReadBundleArchive(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const auto& f : files)
      if (!engine::AssetCatalog::IsSafeRelativePath(f.path)) std::abort();
  } catch (const Quorbit::BundleFormatException&) {
  } catch (...) {
    std::abort();
  }
  return 0;
}
