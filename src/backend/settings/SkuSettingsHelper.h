#pragma once
// Fetches the remote settings of one build from the service's content server: the app's
// branch redirect document, then the settings document of that branch, both through the keyed
// download cache and stored copies, both signed, the settings one scrambled. The helper's
// fetches keep its state alive, so it may go while one runs.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/async/Task.h"
#include "src/backend/settings/Cache.h"
#include "src/backend/transport/Environments.h"
#include "src/foundation/TimeSpan.h"

namespace Tessaro {

class LocalStorageBackedHttpDataLoader;

class SkuSettingsHelper {
 public:
  static constexpr std::string_view START = "{\"settings\":{";
  static constexpr std::string_view END = "}}";

  SkuSettingsHelper(std::int32_t appID, std::int32_t skuID, std::string skuSignature, Environments environment,
                    Quorbit::TimeSpan timeout = Quorbit::TimeSpan::Zero);

  std::int32_t AppID() const { return state_->appID; }
  std::int32_t SkuID() const { return state_->skuID; }
  Environments Environment() const { return state_->environment; }
  Quorbit::TimeSpan Timeout() const { return state_->timeout; }
  const std::shared_ptr<TaskCache>& GetCache() const { return state_->cache; }
  const std::optional<std::string>& PreviousEtag() const { return state_->previousEtag; }

  engine::Task<std::optional<std::string>> RetrieveByBuild(std::string buildName, float minutesToCache, bool checkSig,
                                                           bool returnNullIfUnchanged);
  engine::Task<std::optional<std::string>> RetrieveByBuild(std::vector<std::string> buildNames, float minutesToCache,
                                                           bool checkSig, bool returnNullIfUnchanged);
  engine::Task<std::optional<std::string>> Retrieve(std::string fileName, float minutesToCache, bool checkSig,
                                                    bool returnNullIfUnchanged);

  // "data" of the signed wrapper; "signature doesn't match" unless checkSig is off or the
  // lower-case hex HMAC-SHA1 of "data" keyed with the secret equals "sig".
  std::string DeserialiseResponseAndCheckSignature(std::string_view rawResponse, bool checkSig) const;
  static std::string GetFileNameFromBranchesInfo(std::string_view json, std::int32_t appID, std::int32_t skuID,
                                                 const std::vector<std::string>& buildNames);
  static std::string StripSettingsTag(std::string_view input);
  void SetTimeout(LocalStorageBackedHttpDataLoader& dataLoader) const;

  // The cache keys and URLs of the two documents.
  std::string RedirectKey() const;
  std::string SettingsKey(std::string_view fileName) const;
  std::string RedirectUrl() const;
  std::string SettingsUrl(std::string_view fileName) const;

  struct State {
    std::int32_t appID = 0;
    std::int32_t skuID = 0;
    std::string skuSignature;
    Environments environment = Environments::PRODUCTION;
    Quorbit::TimeSpan timeout;
    std::shared_ptr<TaskCache> cache = std::make_shared<TaskCache>();
    std::optional<std::string> previousEtag;
  };

 private:
  std::shared_ptr<State> state_;
};

}  // namespace Tessaro
