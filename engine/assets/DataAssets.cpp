/*
 * Turns the JSON text of a data asset into a ScriptableObject by looking up its "$type" in one
 * process-wide table of readers. ReadDataAsset parses the source and hands the object to Read,
 * which picks and runs the reader, so a type must be registered before its first file is read.
 */
#include "engine/assets/DataAssets.h"

#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/assets/Assets.h"

namespace engine {

namespace {
// Built on first use, so registering during static initialization works too. The transparent
// std::less<> lets a string_view be looked up without building a string.
std::map<std::string, DataAssetRegistry::Reader, std::less<>>& Readers() {
  static std::map<std::string, DataAssetRegistry::Reader, std::less<>> r;
  return r;
}
}  // namespace

void DataAssetRegistry::Register(std::string typeName, Reader reader) {
  if (typeName.empty()) throw std::invalid_argument("DataAssetRegistry: a data asset type needs a name");
  if (!reader) throw std::invalid_argument("DataAssetRegistry: no reader given for \"" + typeName + "\"");
  // The name is copied, not moved, because the message below still needs it; emplace leaves an
  // existing reader in place.
  auto [it, added] = Readers().emplace(typeName, std::move(reader));
  if (!added) throw std::logic_error("DataAssetRegistry: \"" + typeName + "\" is already registered");
}

bool DataAssetRegistry::IsRegistered(std::string_view typeName) { return Readers().count(typeName) != 0; }

std::vector<std::string> DataAssetRegistry::RegisteredTypes() {
  std::vector<std::string> out;
  for (const auto& [name, reader] : Readers()) out.push_back(name);
  return out;
}

std::shared_ptr<ScriptableObject> DataAssetRegistry::Read(const nlohmann::json& object, std::string_view source) {
  const std::string where(source);
  if (!object.is_object()) throw std::invalid_argument(where + ": a data asset must be a JSON object");
  auto type = object.find("$type");
  if (type == object.end() || !type->is_string()) throw std::invalid_argument(where + ": member \"$type\" is missing or not a string");
  const auto& name = type->get_ref<const std::string&>();
  auto it = Readers().find(name);
  if (it == Readers().end()) throw std::invalid_argument(where + ": member \"$type\": unknown data asset type \"" + name + "\"");
  std::shared_ptr<ScriptableObject> asset;
  try {
    // `it` stays valid if the reader registers further types, since map insertion keeps iterators.
    asset = it->second(object);
  } catch (const std::exception& e) {
    throw std::invalid_argument(where + ": " + name + ": " + e.what());
  }
  if (!asset) throw std::invalid_argument(where + ": the reader of \"" + name + "\" returned nothing");
  return asset;
}

void DataAssetRegistry::ResetForTests() { Readers().clear(); }

namespace detail {
std::shared_ptr<Object> ReadDataAsset(const AssetSource& source) {
  const std::string text = source.ReadText();
  const std::string where = "data asset \"" + source.key + "\" (\"" + source.file.string() + "\")";
  // With exceptions off, bad syntax yields a discarded value, tested next.
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded()) throw AssetLoadException(where + ": malformed JSON");
  auto asset = DataAssetRegistry::Read(j, where);
  // Only a nameless record takes the file's name, less its last extension: "Basic.asset" gives
  // "Basic".
  if (asset->name().empty()) asset->SetName(source.file.stem().string());
  return asset;
}
}  // namespace detail

}  // namespace engine
