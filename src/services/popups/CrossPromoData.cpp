/*
 * Parses the promotion list and the promotion document, picks what applies to this app and
 * platform, and judges the addresses found there. Parsing reports malformed text as nullopt
 * instead of throwing. Choose works on a parsed list, PickBanner on a parsed document; neither
 * checks the addresses, so a banner's link and picture still have to pass IsAllowedStoreLink and
 * IsAllowedPictureUrl.
 */
#include "src/services/popups/CrossPromoData.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "engine/net/Url.h"

namespace Quorbit {

namespace {

using Json = nlohmann::json;

// Refuses the empty name and anything over 255 characters. Since "&", "%" and "/" are not in the
// set, nothing can be appended to a store link behind the package name.
bool IsPackageName(std::string_view name) {
  if (name.empty() || name.size() > 255) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    // The cast matters: a byte above 0x7F may be a negative char, which isalnum must not be given.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.';
  });
}

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool Contains(const std::vector<std::string>& tags, std::string_view tag) {
  return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

}  // namespace

// All or nothing: one malformed entry rejects the whole list, so a caller never sees part of it.
std::optional<CrossPromoResponse> CrossPromoRules::ParseList(std::string_view text) {
  const Json doc = Json::parse(text.begin(), text.end(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
  const auto promotions = doc.find("promotions");
  if (promotions == doc.end() || !promotions->is_object()) return std::nullopt;
  CrossPromoResponse out;
  for (const auto& [key, list] : promotions->items()) {
    if (!list.is_array()) return std::nullopt;
    std::vector<CrossPromoData> entries;
    for (const Json& entry : list) {
      if (!entry.is_object()) return std::nullopt;
      const auto appid = entry.find("appid");
      const auto start = entry.find("startTime");
      if (appid == entry.end() || !appid->is_number_integer() || start == entry.end() || !start->is_number_integer())
        return std::nullopt;
      const std::int64_t id = appid->get<std::int64_t>();
      // The id must fit 32 bits before it is narrowed: 2147483648 is refused. A start time above
      // INT64_MAX is refused too, as reading it as signed would turn it negative.
      if (id < INT32_MIN || id > INT32_MAX || (start->is_number_unsigned() && start->get<std::uint64_t>() > INT64_MAX))
        return std::nullopt;
      entries.push_back(CrossPromoData{static_cast<std::int32_t>(id), start->get<std::int64_t>()});
    }
    out.promotions.emplace_back(key, std::move(entries));
  }
  return out;
}

// More lenient than ParseList: a missing or mistyped url, name or tag is left out and the rest is
// kept. Only a wrong container, such as "assets" that is no array, rejects the document. Both
// members may be absent.
std::optional<PromoResponse> CrossPromoRules::ParseDocument(std::string_view text) {
  const Json doc = Json::parse(text.begin(), text.end(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
  PromoResponse out;
  if (const auto assets = doc.find("assets"); assets != doc.end()) {
    if (!assets->is_array()) return std::nullopt;
    for (const Json& asset : *assets) {
      if (!asset.is_object()) return std::nullopt;
      PromoData data;
      if (const auto url = asset.find("url"); url != asset.end() && url->is_string()) data.url = url->get<std::string>();
      if (const auto name = asset.find("name"); name != asset.end() && name->is_string())
        data.name = name->get<std::string>();
      if (const auto tags = asset.find("tags"); tags != asset.end() && tags->is_array())
        for (const Json& tag : *tags)
          if (tag.is_string()) data.tags.push_back(tag.get<std::string>());
      out.assets.push_back(std::move(data));
    }
  }
  if (const auto links = doc.find("links"); links != doc.end()) {
    if (!links->is_object()) return std::nullopt;
    for (const auto& [tag, link] : links->items())
      if (link.is_string()) out.links.emplace_back(tag, link.get<std::string>());
  }
  return out;
}

// Relies on entries in ascending start order. With now 100, starts 10, 50, 200, 70 give 50: the
// 200 has not started and ends the scan, so 70 is never looked at. A start equal to now has not
// started yet, and a first start of 0 or less gives no choice.
std::optional<CrossPromoData> CrossPromoRules::Choose(const std::vector<CrossPromoData>& entries, std::int64_t now) {
  std::int64_t best = 0;
  std::optional<CrossPromoData> choice;
  for (const CrossPromoData& entry : entries) {
    if (entry.startTime < now && entry.startTime > best) {
      choice = entry;
      best = entry.startTime;
    } else {
      break;
    }
  }
  return choice;
}

const char* CrossPromoRules::PlatformTag(DeployTarget target) {
  switch (target) {
    case DeployTarget::Android: return "google";
    case DeployTarget::Ios: return "iphoneos";
    case DeployTarget::None: break;
  }
  // PickBanner takes the empty tag as "no promotions on this target".
  return "";
}

std::optional<CrossPromoRules::Banner> CrossPromoRules::PickBanner(const PromoResponse& document,
                                                                   std::int32_t ownAppId, DeployTarget target) {
  const std::string platform = PlatformTag(target);
  if (platform.empty()) return std::nullopt;
  const std::string own = "appid-" + std::to_string(ownAppId);
  for (const PromoData& asset : document.assets) {
    // Both tags must match in full and in letter case: app 42 on Android needs "appid-42" and
    // "google".
    if (!Contains(asset.tags, own) || !Contains(asset.tags, platform)) continue;
    const auto link = std::find_if(document.links.begin(), document.links.end(),
                                   [&](const auto& entry) { return entry.first == platform; });
    // Without a link for the platform the picture leads nowhere: no promotion.
    if (link == document.links.end()) return std::nullopt;
    return Banner{asset.url, link->second};
  }
  return std::nullopt;
}

bool CrossPromoRules::IsAllowedStoreLink(std::string_view link, DeployTarget target) {
  auto packageAfter = [&](std::string_view prefix) {
    return link.rfind(prefix, 0) == 0 && IsPackageName(link.substr(prefix.size()));
  };
  switch (target) {
    case DeployTarget::Android:
      return packageAfter("market://details?id=") || packageAfter("https://play.google.com/store/apps/details?id=");
    case DeployTarget::Ios: {
      constexpr std::string_view prefix = "https://apps.apple.com/";
      // The slash that ends the prefix closes the host name, so a longer host that merely begins
      // the same way fails. The bare prefix without a page fails too.
      if (link.rfind(prefix, 0) != 0 || link.size() == prefix.size()) return false;
      const std::string_view rest = link.substr(prefix.size());
      return std::all_of(rest.begin(), rest.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '/' || c == '-' || c == '_' || c == '.' || c == '?' ||
               c == '=' || c == '&';
      });
    }
    case DeployTarget::None: break;
  }
  return false;
}

std::string CrossPromoRules::HostOf(std::string_view url) {
  // Read by libcurl's parser, so the host is the one a fetch connects to; an address carrying a
  // user name names no host here.
  const auto origin = engine::ParseUrlOrigin(url);
  // Callers read the empty string as "no usable host", so a failed parse and a user part end the
  // same way.
  if (!origin || origin->hasUserInfo) return std::string();
  return origin->host;
}

bool CrossPromoRules::IsAllowedPictureUrl(std::string_view url, const std::vector<std::string>& hosts) {
  const std::string host = HostOf(url);
  if (host.empty()) return false;
  // The parse cannot be empty here, because HostOf returned a host for the same address. Plain
  // http is settled by the loopback test alone; the host list is not asked.
  if (engine::ParseUrlOrigin(url)->scheme == "http") return engine::IsLoopbackHost(host);
  // Hosts are compared whole: a listed "example.com" does not admit "img.example.com". Only the
  // listed side needs lowering, as HostOf gives lower case already.
  return std::any_of(hosts.begin(), hosts.end(), [&](const std::string& allowed) { return Lower(allowed) == host; });
}

// Looks at the signature only, so a match does not promise that the picture decodes. Input shorter
// than a signature does not match it.
bool CrossPromoRules::LooksLikeImage(std::string_view bytes) {
  static constexpr std::string_view kPng("\x89PNG\r\n\x1a\n", 8);
  static constexpr std::string_view kJpeg("\xff\xd8\xff", 3);
  return bytes.rfind(kPng, 0) == 0 || bytes.rfind(kJpeg, 0) == 0;
}

std::string CrossPromoRules::ResolveResolution(std::string url) {
  static constexpr std::string_view kToken = "{{RES}}";
  // The search resumes 4 characters on, just past the inserted "HIGH". In "a{{RES}}{{RES}}" the
  // first token is at 1 and the second is then found at 5.
  for (std::size_t at = url.find(kToken); at != std::string::npos; at = url.find(kToken, at + 4))
    url.replace(at, kToken.size(), "HIGH");
  return url;
}

}  // namespace Quorbit
