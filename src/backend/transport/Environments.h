#pragma once
// The service's environments and their base URLs (each without a trailing "/"). The values are
// deployment settings read from the backend settings file; an empty URL means "no service there":
// requests to it are refused before anything is sent.
#include <cstdint>
#include <string>

namespace Tessaro {

enum class Environments : std::int32_t { STAGING = 0, PRODUCTION = 1 };

struct UrlsDefinitionAttribute {
  std::string Api;       // request URLs are this followed by the endpoint path
  std::string Cdn;       // static documents (the remote sku settings)
  std::string Webview;   // account web pages
  std::string Priority;  // static storage, ending in "/storage/static"; read by nothing
};

class UrlsExtensions {
 public:
  // std::out_of_range for a value that is not a member of Environments.
  static const UrlsDefinitionAttribute& Urls(Environments environment);
  static std::string ApiUrl(Environments environment) { return Urls(environment).Api; }
  static std::string CdnUrl(Environments environment) { return Urls(environment).Cdn; }
  static std::string WebviewUrl(Environments environment) { return Urls(environment).Webview; }
  static std::string CdnPriorityUrl(Environments environment) { return Urls(environment).Priority; }
};

const char* EnvironmentName(Environments environment);

}  // namespace Tessaro
