#pragma once
// The cross-promotion documents and the rules that judge what a downloaded document may make the
// game do: which promotion of the list is on, which picture and store link of a promotion apply
// to this app and platform, and whether a link may be opened or a picture fetched at all. A link
// or picture outside the rules counts as no promotion. Main thread only; no state.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quorbit {

enum class DeployTarget : std::int32_t { Android = 0, Ios = 1, None = 2 };

struct CrossPromoData {
  std::int32_t appid = 0;
  std::int64_t startTime = 0;
};

// "promotions": the decimal id of the showing app -> its promotions.
struct CrossPromoResponse {
  std::vector<std::pair<std::string, std::vector<CrossPromoData>>> promotions;
};

struct PromoData {
  std::string name;
  std::string url;
  std::vector<std::string> tags;
};

struct PromoResponse {
  std::vector<PromoData> assets;
  std::vector<std::pair<std::string, std::string>> links;  // platform tag -> store link
};

class CrossPromoRules {
 public:
  static constexpr std::size_t kMaxDocumentBytes = 256 * 1024;
  static constexpr std::size_t kMaxPictureBytes = 2 * 1024 * 1024;
  static constexpr int kMaxPictureSide = 2048;

  // None when the text is not the document (not JSON, wrong member kinds).
  static std::optional<CrossPromoResponse> ParseList(std::string_view text);
  static std::optional<PromoResponse> ParseDocument(std::string_view text);

  // The latest started promotion: scanning from the first entry with best 0, an entry that
  // started (startTime < now) after the best becomes the choice; any other entry ends the scan.
  static std::optional<CrossPromoData> Choose(const std::vector<CrossPromoData>& entries, std::int64_t now);

  // "google" for Android, "iphoneos" for iOS, empty for None.
  static const char* PlatformTag(DeployTarget target);
  // The picture address and store link of the first asset tagged "appid-<ownAppId>" and with the
  // platform's tag, when the links name that platform; none otherwise.
  struct Banner {
    std::string url;
    std::string link;
  };
  static std::optional<Banner> PickBanner(const PromoResponse& document, std::int32_t ownAppId, DeployTarget target);

  // Only store pages open: market://details?id=<pkg> or
  // https://play.google.com/store/apps/details?id=<pkg> (Android), https://apps.apple.com/...
  // (iOS); <pkg> of letters, digits, "_" and "." only.
  static bool IsAllowedStoreLink(std::string_view link, DeployTarget target);
  // https to one of `hosts` (letter case ignored), or http to this device; no user part.
  static bool IsAllowedPictureUrl(std::string_view url, const std::vector<std::string>& hosts);
  // The lower-cased host of an http(s) address; empty when there is none or it carries a user part.
  static std::string HostOf(std::string_view url);
  // A PNG or JPEG by its first bytes.
  static bool LooksLikeImage(std::string_view bytes);
  // Every "{{RES}}" replaced with "HIGH".
  static std::string ResolveResolution(std::string url);
};

}  // namespace Quorbit
