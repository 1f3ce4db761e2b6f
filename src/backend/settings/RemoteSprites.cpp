#include "src/backend/settings/RemoteSprites.h"

#include <stdexcept>

#include "engine/async/Delay.h"
#include "engine/log/Log.h"
#include "engine/math/Rect.h"
#include "engine/net/WebRequest.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "src/backend/settings/SkuSettings.h"
#include "src/backend/transport/HttpRequestFactory.h"

namespace Quorbit {

namespace {

RemoteSprites::ImageDecoder& Decoder() {
  static RemoteSprites::ImageDecoder decoder;
  return decoder;
}

// Unreserved characters stay; every other byte (including "/", "%" and ".." dots' neighbours) is
// %XX, so the name is exactly one segment.
std::string EncodeSegment(const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                            c == '_' || c == '.' || c == '~';
    if (unreserved) {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    }
  }
  // "." and ".." alone would still be dot segments.
  if (out == "." || out == "..") {
    std::string dots;
    for (std::size_t i = 0; i < out.size(); ++i) dots += "%2E";
    return dots;
  }
  return out;
}

}  // namespace

void RemoteSprites::SetDecoder(ImageDecoder decoder) { Decoder() = std::move(decoder); }
RemoteSprites::ImageDecoder RemoteSprites::GetDecoder() { return Decoder(); }

std::map<std::string, RemoteSprites::Sprite>& RemoteSprites::SpriteCache() {
  static std::map<std::string, Sprite> cache;
  return cache;
}

void RemoteSprites::ResetForTests() {
  SpriteCache().clear();
  Decoder() = nullptr;
}

std::string RemoteSprites::ImageUrl(const std::string& prefix, const std::string& imageName) {
  return prefix + "/" + EncodeSegment(imageName);
}

engine::Task<RemoteSprites::Sprite> RemoteSprites::LoadSprite(std::string imageName) {
  if (auto it = SpriteCache().find(imageName); it != SpriteCache().end() && it->second) co_return it->second;
  auto load = LoadSpriteAsync(imageName);
  Sprite sprite = co_await load;  // named first: see Task.h
  SpriteCache()[imageName] = sprite;
  co_return sprite;
}

engine::Task<RemoteSprites::Sprite> RemoteSprites::LoadSpriteAsync(std::string imageName) {
  const auto sku = SkuSettings::Instance();
  const std::string prefix = sku ? sku->settings.imageUrlPrefix : std::string();
  // No image folder configured: there is nothing to fetch.
  if (prefix.empty()) co_return nullptr;
  const std::string url = ImageUrl(prefix, imageName);
  // Held by this frame only: released whichever way the load ends.
  std::shared_ptr<engine::WebRequest> request;
  std::shared_ptr<engine::WebRequestAsyncOperation> operation;
  try {
    // The settings name the folder: the same transport rule as every other request holds.
    Tessaro::HttpRequestFactory::CheckTransportAllowed(url);
    request = engine::WebRequest::Get(url);
    request->SetMaxReplyBytes(kMaxPictureBytes);
    operation = request->SendWebRequest();
  } catch (const std::invalid_argument& e) {
    engine::Debug::LogWarning("RemoteSprites: \"" + imageName + "\" not fetched: " + e.what());
    co_return nullptr;
  }
  while (!request->isDone()) {
    auto frame = engine::Yield();  // named first: see Task.h
    co_await frame;
  }
  if (request->result() != engine::WebRequest::Result::Success) co_return nullptr;
  const ImageDecoder decoder = Decoder();
  if (!decoder) throw std::runtime_error("RemoteSprites:: no image decoder installed");
  const auto texture = decoder(request->downloadedText());
  if (!texture) throw std::runtime_error("RemoteSprites:: \"" + imageName + "\" does not decode");
  const engine::Rect rect(0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
  co_return engine::Sprite::Create(texture, rect, engine::Vector2(0.0f, 0.0f));
}

}  // namespace Quorbit
