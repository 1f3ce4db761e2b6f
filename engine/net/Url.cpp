/*
 * Splits, resolves and classifies web addresses through libcurl's URL handle. ParseUrlOrigin is
 * the base: it yields the lower-case origin that IsSecureOrLoopbackUrl then judges with
 * IsLoopbackHost. ResolveUrl works alone and returns a full address, which a caller can parse in
 * turn.
 */
#include "engine/net/Url.h"

#include <curl/curl.h>

#include <memory>

namespace engine {

namespace {

struct UrlDeleter {
  void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
using UrlHandle = std::unique_ptr<CURLU, UrlDeleter>;

std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// The parser gets C strings, which end at the first NUL, so text holding one would be judged by
// its front part only.
bool HasNul(std::string_view text) { return text.find('\0') != std::string_view::npos; }

// Copies the component out, because curl allocates the text and it must go back through curl_free.
std::optional<std::string> Part(CURLU* u, CURLUPart part, unsigned flags) {
  char* text = nullptr;
  if (curl_url_get(u, part, &text, flags) != CURLUE_OK || !text) return std::nullopt;
  std::string out(text);
  curl_free(text);
  return out;
}

}  // namespace

std::optional<UrlOrigin> ParseUrlOrigin(std::string_view url) {
  if (HasNul(url)) return std::nullopt;
  UrlHandle u(curl_url());
  if (!u || curl_url_set(u.get(), CURLUPART_URL, std::string(url).c_str(), 0) != CURLUE_OK) return std::nullopt;
  auto scheme = Part(u.get(), CURLUPART_SCHEME, 0);
  auto host = Part(u.get(), CURLUPART_HOST, 0);
  auto port = Part(u.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT);
  if (!scheme || !host || host->empty() || !port) return std::nullopt;
  UrlOrigin out{Lower(*scheme), Lower(*host), 0};
  if (out.scheme != "http" && out.scheme != "https") return std::nullopt;
  out.hasUserInfo = Part(u.get(), CURLUPART_USER, 0).has_value() || Part(u.get(), CURLUPART_PASSWORD, 0).has_value();
  try {
    out.port = std::stol(*port);
  } catch (const std::exception&) {
    return std::nullopt;
  }
  return out;
}

std::optional<std::string> ResolveUrl(std::string_view base, std::string_view reference) {
  if (HasNul(base) || HasNul(reference)) return std::nullopt;
  UrlHandle u(curl_url());
  if (!u || curl_url_set(u.get(), CURLUPART_URL, std::string(base).c_str(), 0) != CURLUE_OK) return std::nullopt;
  if (curl_url_set(u.get(), CURLUPART_URL, std::string(reference).c_str(), 0) != CURLUE_OK) return std::nullopt;
  return Part(u.get(), CURLUPART_URL, 0);
}

bool IsLoopbackHost(std::string_view host) {
  const std::string lower = Lower(std::string(host));
  return lower == "127.0.0.1" || lower == "[::1]" || lower == "localhost";
}

bool IsSecureOrLoopbackUrl(std::string_view url) {
  const auto origin = ParseUrlOrigin(url);
  if (!origin) return false;
  return origin->scheme == "https" || IsLoopbackHost(origin->host);
}

}  // namespace engine
