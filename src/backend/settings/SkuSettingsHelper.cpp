/*
 * Fetches the settings in two steps: a redirect document maps the build name to a file name, and
 * that file holds the settings. Both are a JSON wrapper whose data text can be checked against a
 * keyed hash; the settings file is also scrambled as a whole, the redirect is not. Each loader
 * gets a validator that makes the same checks as the read that follows. The cache and the last
 * seen etag sit in one State shared by copies of the helper, and the coroutines hold their own
 * copies or pointers, so they do not depend on the caller's object.
 */
#include "src/backend/settings/SkuSettingsHelper.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>

#include "engine/app/Application.h"
#include "src/backend/settings/DataLoaders.h"
#include "src/backend/settings/TheRealDorvekCypher.h"
#include "src/backend/transport/HashUtilities.h"

namespace Tessaro {

namespace {

// Throws when the wrapper is not an object or data is not a text, whatever checkSig says. The hash
// is taken over the unescaped data text, not the raw wrapper, so spacing and escaping in the
// wrapper do not affect it. With checkSig false, sig is not looked at and may be missing.
std::string CheckedData(const SkuSettingsHelper::State& s, std::string_view raw, bool checkSig) {
  const auto wrapper = nlohmann::json::parse(raw);
  if (!wrapper.is_object()) throw std::runtime_error("signed wrapper: expected an object");
  const auto data = wrapper.find("data");
  if (data == wrapper.end() || !data->is_string()) throw std::runtime_error("signed wrapper: \"data\" must be a text");
  std::string text = data->get<std::string>();
  if (!checkSig) return text;
  const auto sig = wrapper.find("sig");
  const std::string expected = HashUtilities::HexHmacSha1(s.skuSignature, text);
  if (sig == wrapper.end() || !sig->is_string() || sig->get<std::string>() != expected)
    throw std::runtime_error("signature doesn't match");
  return text;
}

// Takes the bytes by value because the cypher gets a writable span over them. The order is fixed:
// the wrapper can be parsed only once unscrambled, and the tag is part of the signed text, so it
// comes off after the signature check.
std::string UnscrambleAndCheck(const SkuSettingsHelper::State& s, Bytes bytes, bool checkSig) {
  const std::string wrapper = TheRealDorvekCypher::Decrypt(std::span<std::uint8_t>(bytes), true);
  return SkuSettingsHelper::StripSettingsTag(CheckedData(s, wrapper, checkSig));
}

std::string Text(const Bytes& b) { return std::string(b.begin(), b.end()); }

std::shared_ptr<LocalStorageBackedHttpDataLoader> MakeLoader(const SkuSettingsHelper& helper, const std::string& url) {
  auto loader = std::make_shared<LocalStorageBackedHttpDataLoader>(url, engine::Application::persistentDataPath());
  helper.SetTimeout(*loader);
  return loader;
}

engine::Task<std::optional<std::string>> RetrieveFile(std::shared_ptr<SkuSettingsHelper::State> s,
                                                      std::shared_ptr<LocalStorageBackedHttpDataLoader> loader, std::string key,
                                                      float minutesToCache, bool checkSig, bool returnNullIfUnchanged) {
  // A new stored copy must pass the same checks the caller will run. The last copy the checks
  // passed is kept with its text, so the entry that copy became is not unscrambled and checked a
  // second time (the document is large and this runs at start-up).
  struct Checked {
    Bytes bytes;
    std::string text;
  };
  auto checked = std::make_shared<std::optional<Checked>>();
  loader->SetValidator([s, checkSig, checked](const DataAndEtag& d) {
    // Cleared first, so that a copy failing the check below, which throws, leaves no earlier text
    // behind.
    checked->reset();
    Bytes bytes = d.Data.value_or(Bytes{});
    // Works on a copy, so the bytes kept next to the text are still the scrambled ones and can be
    // compared with the cache entry.
    std::string text = UnscrambleAndCheck(*s, bytes, checkSig);
    *checked = Checked{std::move(bytes), std::move(text)};
  });
  auto lookup = s->cache->GetCacheEntry(key, minutesToCache, loader);  // named first: see Task.h
  const std::shared_ptr<const CacheEntry> entry = co_await lookup;
  // A missing or empty etag never counts as unchanged. After a previous etag "a", an entry with
  // "a" ends the call without a text if returnNullIfUnchanged is set, while "b" goes on to the
  // text.
  const bool unchanged = entry->Etag && !entry->Etag->empty() && entry->Etag == s->previousEtag;
  s->previousEtag = entry->Etag;
  if (returnNullIfUnchanged && unchanged) co_return std::nullopt;
  // The kept text is used only when its bytes equal the entry's. Otherwise, as when the validator
  // did not run, the entry is unscrambled and checked here, and a failure throws to the caller.
  if (*checked && (*checked)->bytes == entry->PeekValue()) co_return std::move((*checked)->text);
  co_return UnscrambleAndCheck(*s, entry->Value(), checkSig);
}

}  // namespace

SkuSettingsHelper::SkuSettingsHelper(std::int32_t appID, std::int32_t skuID, std::string skuSignature,
                                     Environments environment, Quorbit::TimeSpan timeout)
    : state_(std::make_shared<State>()) {
  // Copies of the helper point to this same State, so a change made through one is seen by all.
  state_->appID = appID;
  state_->skuID = skuID;
  state_->skuSignature = std::move(skuSignature);
  state_->environment = environment;
  state_->timeout = timeout;
}

std::string SkuSettingsHelper::RedirectKey() const { return std::string("skuRedirects-") + EnvironmentName(state_->environment); }

std::string SkuSettingsHelper::SettingsKey(std::string_view fileName) const {
  return "skuSettings-" + std::string(fileName) + "-" + EnvironmentName(state_->environment);
}

std::string SkuSettingsHelper::RedirectUrl() const {
  return UrlsExtensions::CdnUrl(state_->environment) + "/appdocs/" + std::to_string(state_->appID) + "/appdocs/skuBranch";
}

std::string SkuSettingsHelper::SettingsUrl(std::string_view fileName) const {
  return UrlsExtensions::CdnUrl(state_->environment) + "/txapi/skusettings/" + std::string(fileName);
}

std::string SkuSettingsHelper::DeserialiseResponseAndCheckSignature(std::string_view rawResponse, bool checkSig) const {
  return CheckedData(*state_, rawResponse, checkSig);
}

// The order of buildNames is the priority: the first name found in the document wins, even if its
// value is null, and "Default" is tried only when none is found. Throws when that is missing too.
std::string SkuSettingsHelper::GetFileNameFromBranchesInfo(std::string_view json, std::int32_t appID, std::int32_t skuID,
                                                           const std::vector<std::string>& buildNames) {
  const auto doc = nlohmann::json::parse(json);
  if (!doc.is_object()) throw std::runtime_error("branch redirect: expected an object");
  const nlohmann::json* member = nullptr;
  for (const auto& name : buildNames) {
    if (const auto it = doc.find(name); it != doc.end()) {
      member = &*it;
      break;
    }
  }
  if (!member) {
    if (const auto it = doc.find("Default"); it != doc.end()) member = &*it;
  }
  if (!member) throw std::runtime_error("no build matches " + (buildNames.empty() ? std::string() : buildNames.front()));
  std::string branch;
  if (member->is_object()) {
    if (const auto b = member->find("branch"); b != member->end() && !b->is_null()) {
      if (!b->is_string()) throw std::runtime_error("branch redirect: \"branch\" must be a text");
      branch = b->get<std::string>();
    }
  } else if (!member->is_null()) {
    throw std::runtime_error("branch redirect: a build member must be an object");
  }
  // With appID 7, skuID 3 and branch "beta" the hashed text is "7_3beta". A null member, or one
  // whose branch is missing or null, leaves the branch empty and gives "7_3".
  return HashUtilities::HexMD5(std::to_string(appID) + "_" + std::to_string(skuID) + branch) + ".json";
}

// With both tags present, drops the first 12 characters and the last one: 20 characters in give 7
// out, those at index 12 to 18. Any other input comes back whole.
std::string SkuSettingsHelper::StripSettingsTag(std::string_view input) {
  if (input.starts_with(START) && input.ends_with(END))
    return std::string(input.substr(12, input.size() - 13));
  return std::string(input);
}

void SkuSettingsHelper::SetTimeout(LocalStorageBackedHttpDataLoader& dataLoader) const {
  dataLoader.SetUp(ContentEncoding::ANY, ContentEncoding::ANY, true, state_->timeout);
}

engine::Task<std::optional<std::string>> SkuSettingsHelper::RetrieveByBuild(std::string buildName, float minutesToCache,
                                                                            bool checkSig, bool returnNullIfUnchanged) {
  return RetrieveByBuild(std::vector<std::string>{std::move(buildName)}, minutesToCache, checkSig, returnNullIfUnchanged);
}

engine::Task<std::optional<std::string>> SkuSettingsHelper::Retrieve(std::string fileName, float minutesToCache, bool checkSig,
                                                                     bool returnNullIfUnchanged) {
  auto loader = MakeLoader(*this, SettingsUrl(fileName));
  return RetrieveFile(state_, loader, SettingsKey(fileName), minutesToCache, checkSig, returnNullIfUnchanged);
}

namespace {

// Takes the helper and the names by value so that the coroutine owns them across its suspensions;
// the caller's helper may be gone by then.
engine::Task<std::optional<std::string>> ByBuild(SkuSettingsHelper helper, std::vector<std::string> buildNames,
                                                 float minutesToCache, bool checkSig, bool returnNullIfUnchanged) {
  auto loader = MakeLoader(helper, helper.RedirectUrl());
  loader->SetValidator([helper, checkSig, buildNames](const DataAndEtag& d) {
    const std::string payload = helper.DeserialiseResponseAndCheckSignature(Text(d.Data.value_or(Bytes{})), checkSig);
    // Called only for its exceptions: a redirect that leads to no file name for these builds is
    // rejected as well as one with a bad signature.
    SkuSettingsHelper::GetFileNameFromBranchesInfo(payload, helper.AppID(), helper.SkuID(), buildNames);
  });
  auto lookup = helper.GetCache()->Get(helper.RedirectKey(), minutesToCache, loader);  // named first: see Task.h
  const Bytes bytes = co_await lookup;
  const std::string payload = helper.DeserialiseResponseAndCheckSignature(Text(bytes), checkSig);
  // The validator keeps no result, so the name is worked out again from the bytes the cache
  // returned.
  const std::string fileName = SkuSettingsHelper::GetFileNameFromBranchesInfo(payload, helper.AppID(), helper.SkuID(), buildNames);
  // returnNullIfUnchanged applies to the settings file alone; the redirect is read in full each
  // time.
  auto settings = helper.Retrieve(fileName, minutesToCache, checkSig, returnNullIfUnchanged);
  auto result = co_await settings;
  co_return result;
}

}  // namespace

engine::Task<std::optional<std::string>> SkuSettingsHelper::RetrieveByBuild(std::vector<std::string> buildNames,
                                                                            float minutesToCache, bool checkSig,
                                                                            bool returnNullIfUnchanged) {
  return ByBuild(*this, std::move(buildNames), minutesToCache, checkSig, returnNullIfUnchanged);
}

}  // namespace Tessaro
