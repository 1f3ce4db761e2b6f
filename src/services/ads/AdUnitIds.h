#pragma once
// The build's ad-unit ids, read once from Data/Settings/Ads.json:
//   {"rewarded": {"<placement name>": "<ad-unit id>", ...}, "interstitial": "<ad-unit id>"}
// A placement without an entry, or a missing or malformed document (logged), uses
// "unexpected_platform", which the advertising network answers with no fill.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace Quorbit::ads {

struct AdUnitIds {
  std::map<std::int32_t, std::string> rewarded;  // by placement value
  std::string interstitial;

  // The id of a placement, "unexpected_platform" when it has none.
  std::string Rewarded(std::int32_t placement) const;

  // Parses a document; a malformed one gives every placement "unexpected_platform".
  static AdUnitIds Parse(const std::string& json);
  static const AdUnitIds& Current();
  // The ids as if the shipped document held `json`; nullopt reads the shipped one again.
  static void SetDocumentForTests(std::optional<std::string> json);
  // The placement's name in the document ("OutOfLives"), empty for an unknown value.
  static const char* PlacementName(std::int32_t placement);
};

}  // namespace Quorbit::ads
