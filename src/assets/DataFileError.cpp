/*
 * Builds an error that names one file, with one text for the log and another for the player.
 * ForAddress picks the file to blame by asking the catalogue first and then the disk: a file that
 * is present is reported as damaged, an absent one as missing.
 */
#include "src/assets/DataFileError.h"

#include <filesystem>
#include <system_error>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/Assets.h"

namespace Quorbit {

namespace {

std::string Describe(const std::string& file, bool missing, const std::string& detail) {
  std::string what = "data file \"" + file + "\" is " + (missing ? "missing" : "damaged");
  if (!detail.empty()) what += ": " + detail;
  return what;
}

}  // namespace

// The base class is initialised before the members, so Describe reads the name before it is moved
// into file_.
DataFileError::DataFileError(std::string file, bool missing, const std::string& detail)
    : std::runtime_error(Describe(file, missing, detail)), file_(std::move(file)), missing_(missing) {}

std::string DataFileError::PlayerMessage() const {
  return "The game cannot start: its file \"" + file_ + "\" is " + (missing_ ? "missing" : "damaged") +
         ". Please reinstall the game.";
}

DataFileError DataFileError::ForAddress(std::string_view address, const std::string& detail) {
  const auto catalog = engine::Assets::Catalog();
  const engine::AssetEntry* entry = catalog->Resolve(address);
  // With an error code, a failed disk check counts as not there instead of throwing while an error
  // is being built.
  std::error_code ec;
  // A slash and a dot together mark an address as a path: "text/en.json" is looked up on disk,
  // while "MainScreen" falls through to blaming the catalogue.
  if (!entry && address.find('/') != std::string_view::npos && address.find('.') != std::string_view::npos) {
    // A file the catalogue does not list is found by its path, as its address.
    const bool there = std::filesystem::is_regular_file(catalog->dataRoot() / address, ec);
    return DataFileError(std::string(address), !there, detail);
  }
  if (!entry) {
    // The catalogue does not list it: the catalogue is the file at fault.
    const bool there = std::filesystem::is_regular_file(catalog->dataRoot() / engine::AssetCatalog::kFileName, ec);
    return DataFileError(std::string(engine::AssetCatalog::kFileName), !there,
                         "it has no entry \"" + std::string(address) + "\"" + (detail.empty() ? "" : "; " + detail));
  }
  const bool there = std::filesystem::is_regular_file(catalog->FullPath(*entry), ec);
  return DataFileError(entry->path, !there, detail);
}

}  // namespace Quorbit
