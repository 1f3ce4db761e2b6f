#include "src/backend/endpoints/Api.h"

#include "src/backend/transport/UwrHttpRequestFactory.h"

namespace Tessaro {

Api::Api(std::string noVantuID, std::int32_t appID, std::int32_t skuID, std::string skuSignature,
         Environments environment, std::optional<ApiOptions> options, std::shared_ptr<HttpRequestFactory> requestFactory)
    : options_(std::make_shared<const ApiOptions>(options.value_or(ApiOptions{}))),
      parameters_(appID, skuID, skuSignature),
      environment_(environment),
      requestFactory_(requestFactory ? std::move(requestFactory) : std::make_shared<UwrHttpRequestFactory>()) {
  requestFactory_->SetUp(ContentEncoding::JSON, ContentEncoding::JSON, true, options_->Timeout);
  masterAuthority_ = std::make_shared<Authority>(std::nullopt, std::move(noVantuID), UrlsExtensions::ApiUrl(environment),
                                                 appID, skuID, std::move(skuSignature));
  Utils_GetTime = std::make_shared<Tessaro::Utils_GetTime>(requestFactory_, masterAuthority_, options_);
}

}  // namespace Tessaro
