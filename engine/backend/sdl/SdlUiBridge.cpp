#include "engine/backend/sdl/SdlUiBridge.h"

#include <optional>
#include <string>

#include "engine/render/DrawListBuilder.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRenderer.h"

namespace engine {

namespace {
// Asked for every image every frame: the address is copied into a buffer kept between calls,
// not a new string each time. A lookup made from inside a lookup uses its own string.
std::shared_ptr<Sprite> LoadByAddress(std::string_view address) {
  thread_local std::string key;
  thread_local bool inUse = false;
  if (inUse) return Sprite::Load(std::string(address));
  inUse = true;
  struct Leave {
    ~Leave() { inUse = false; }
  } leave;
  key.assign(address);
  return Sprite::Load(key);
}

std::optional<SpriteInfo> Resolve(std::string_view address) {
  auto sprite = LoadByAddress(address);
  if (!sprite || !sprite->texture()) return std::nullopt;
  SpriteInfo info;
  info.size = {sprite->rect().width, sprite->rect().height};
  info.border = sprite->border();
  const float w = static_cast<float>(sprite->texture()->width());
  const float h = static_cast<float>(sprite->texture()->height());
  info.uv = Rect(sprite->rect().x / w, sprite->rect().y / h, sprite->rect().width / w, sprite->rect().height / h);
  return info;
}
}  // namespace

void SdlUiBridge::Install() {
  Image::SetSpriteResolver(&Resolve);
  UIRenderer::Install();
}

void SdlUiBridge::Uninstall() {
  Image::SetSpriteResolver(nullptr);
  DrawListBuilder::SetCanvasEmitter(nullptr);
}

}  // namespace engine
