#pragma once
// The backend client of one application: owns the shared transport and the master authority
// and one instance of each anonymous operation. Dropping it while calls run is safe: each call
// keeps what it needs. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "src/backend/endpoints/Utils_GetTime.h"
#include "src/backend/transport/ApiOptions.h"
#include "src/backend/transport/Authority.h"
#include "src/backend/transport/Environments.h"
#include "src/backend/transport/HttpRequestFactory.h"

namespace Tessaro {

class Api {
 public:
  class Parameters {
   public:
    Parameters(std::int32_t appID, std::int32_t skuID, std::string skuSignature)
        : AppID(appID), SkuID(skuID), SkuSignature(std::move(skuSignature)) {}
    std::int32_t AppID;
    std::int32_t SkuID;
    std::string SkuSignature;
  };

  static constexpr const char* VERSION = Config::SDK_VERSION;

  // `options` absent: a default ApiOptions. The base URL of `environment` comes from the backend
  // settings. `requestFactory` absent: the engine's web request transport (tests pass their own).
  Api(std::string noVantuID, std::int32_t appID, std::int32_t skuID, std::string skuSignature, Environments environment,
      std::optional<ApiOptions> options = std::nullopt, std::shared_ptr<HttpRequestFactory> requestFactory = nullptr);

  const Parameters& ApiParameters() const { return parameters_; }
  Environments Environment() const { return environment_; }
  const ApiOptions& Options() const { return *options_; }
  const std::string& NoVantuID() const { return masterAuthority_->NoVantuID(); }

  // The shared transport's one-shot time-out: the next request started through it, whichever.
  Quorbit::TimeSpan TimeoutForNextRequest() const { return requestFactory_->TimeoutForNextRequest(); }
  void SetTimeoutForNextRequest(Quorbit::TimeSpan value) { requestFactory_->SetTimeoutForNextRequest(value); }

  const std::shared_ptr<HttpRequestFactory>& RequestFactory() const { return requestFactory_; }
  const std::shared_ptr<Authority>& MasterAuthority() const { return masterAuthority_; }

  std::shared_ptr<Tessaro::Utils_GetTime> Utils_GetTime;

 private:
  std::shared_ptr<const ApiOptions> options_;
  Parameters parameters_;
  Environments environment_;
  std::shared_ptr<HttpRequestFactory> requestFactory_;
  std::shared_ptr<Authority> masterAuthority_;
};

}  // namespace Tessaro
