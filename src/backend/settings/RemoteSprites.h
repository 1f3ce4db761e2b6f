#pragma once
// Images that are not shipped with the game, downloaded from the remote settings' image folder
// and kept as sprites for the rest of the run. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/async/Task.h"

namespace engine {
class Sprite;
class Texture2D;
}  // namespace engine

namespace Quorbit {

class RemoteSprites {
 public:
  using Sprite = std::shared_ptr<engine::Sprite>;
  // Turns downloaded image bytes (PNG, JPEG) into a texture; nullptr or a throw when they do not
  // decode. The start-up installs the engine's in-memory decoder; tests install a fake.
  using ImageDecoder = std::function<std::shared_ptr<engine::Texture2D>(const std::string& bytes)>;
  static void SetDecoder(ImageDecoder decoder);
  // The installed decoder (empty when none); other downloaded pictures decode through it too.
  static ImageDecoder GetDecoder();

  // By image name; an entry may hold no sprite after a failed load.
  static std::map<std::string, Sprite>& SpriteCache();
  // The cached sprite, else one download whose result is stored (none too: tried again next time).
  static engine::Task<Sprite> LoadSprite(std::string imageName);
  // The most bytes one downloaded picture may have; a longer reply counts as a failed download.
  static constexpr std::uint64_t kMaxPictureBytes = 2 * 1024 * 1024;
  // One uncached download: none on an HTTP error or network failure, with no image folder, or
  // for a folder the transport rule refuses (plain http off this device). Bytes that do not decode
  // fail the task (std::runtime_error), so LoadSprite caches nothing for them.
  static engine::Task<Sprite> LoadSpriteAsync(std::string imageName);

  // The settings' imageUrlPrefix, "/", then the name percent-encoded as one path segment, so a
  // name cannot climb out of the image folder.
  static std::string ImageUrl(const std::string& prefix, const std::string& imageName);

  static void ResetForTests();
};

}  // namespace Quorbit
