#pragma once
// What the screens' view tests share: the headless frame and start time, the golden images'
// size and tolerance (per channel 40, at most 1% of pixels), the drawn-content checks (every
// shown image has a picture that loads, no shown text is cut off) and the golden comparison.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"
#include "engine/time/Clock.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace content_views {

inline constexpr float kFrame = 1.0f / 60.0f;
inline constexpr std::int64_t kStartTicks = engine::kUnixEpochTicks + 1'767'614'400LL * engine::kTicksPerSecond;
inline constexpr int kWidth = 540, kHeight = 960;
inline constexpr int kChannelTolerance = 40;
inline constexpr double kMaxOffShare = 0.01;

inline const std::filesystem::path kGoldenDir = std::filesystem::path(QUORBIT_SOURCE_DIR) / "tests/fixtures/golden";

inline std::string PathOf(const engine::Transform* t) {
  std::string p = t->name();
  for (auto* up = t->parent(); up; up = up->parent()) p = up->name() + "/" + p;
  return p;
}

inline std::vector<std::string> DrawnProblems(engine::GameObject* root) {
  std::vector<std::string> out;
  for (auto* image : root->GetComponentsInChildren<engine::Image>()) {
    if (!image->isActiveAndEnabled() || image->color().a <= 0.0f || image->spriteObject()) continue;
    const std::string& address = image->activeSprite();
    if (address.empty()) out.push_back("image without a picture: " + PathOf(image->transform()));
    else if (!engine::Sprite::Load(address))
      out.push_back("image picture " + address + " does not load: " + PathOf(image->transform()));
  }
  for (auto* text : root->GetComponentsInChildren<engine::Text>()) {
    if (!text->isActiveAndEnabled() || text->text().empty()) continue;
    if (text->GenerateLayout().truncated)
      out.push_back("text cut off: " + PathOf(text->transform()) + " \"" + text->text() + "\"");
  }
  return out;
}

// Something drawn and where, in world space: a text's laid-out line or an image's rectangle.
struct DrawnBox {
  std::string what;
  engine::Rect box;
};

inline engine::Rect WorldBox(const engine::Transform* t, const engine::Rect& local) {
  const engine::Vector3 a = t->TransformPoint({local.xMin(), local.yMin(), 0.0f});
  const engine::Vector3 b = t->TransformPoint({local.xMax(), local.yMax(), 0.0f});
  return engine::Rect::MinMaxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

// The lines every shown text draws under `root` (only their glyphs' extent, not the text's box).
inline std::vector<DrawnBox> TextLines(engine::GameObject* root) {
  std::vector<DrawnBox> out;
  for (auto* text : root->GetComponentsInChildren<engine::Text>()) {
    if (!text->isActiveAndEnabled() || text->text().empty() || text->color().a <= 0.0f) continue;
    for (const engine::TextLine& line : text->GenerateLayout().lines) {
      if (line.rect.width <= 0.0f || line.rect.height <= 0.0f) continue;
      out.push_back({PathOf(text->transform()) + " \"" + text->text() + "\"", WorldBox(text->transform(), line.rect)});
    }
  }
  return out;
}

// The rectangles of every shown image with a picture under `root`.
inline std::vector<DrawnBox> Pictures(engine::GameObject* root) {
  std::vector<DrawnBox> out;
  for (auto* image : root->GetComponentsInChildren<engine::Image>()) {
    if (!image->isActiveAndEnabled() || image->color().a <= 0.0f || image->activeSprite().empty()) continue;
    const auto* rt = dynamic_cast<const engine::RectTransform*>(image->transform());
    if (rt) out.push_back({PathOf(image->transform()), WorldBox(rt, rt->rect())});
  }
  return out;
}

// Every pair of boxes, one from each list, that cover each other by more than `slack` units both
// ways; a box is not compared with itself nor with another line of the same text.
inline std::vector<std::string> Overlapping(const std::vector<DrawnBox>& a, const std::vector<DrawnBox>& b,
                                            float slack = 1.0f) {
  std::vector<std::string> out;
  const bool same = &a == &b;
  for (std::size_t i = 0; i < a.size(); ++i) {
    for (std::size_t j = same ? i + 1 : 0; j < b.size(); ++j) {
      if (a[i].what == b[j].what) continue;
      const float w = std::min(a[i].box.xMax(), b[j].box.xMax()) - std::max(a[i].box.xMin(), b[j].box.xMin());
      const float h = std::min(a[i].box.yMax(), b[j].box.yMax()) - std::max(a[i].box.yMin(), b[j].box.yMin());
      if (w > slack && h > slack) out.push_back(a[i].what + " overlaps " + b[j].what);
    }
  }
  return out;
}

inline std::string CompareWithGolden(const std::vector<std::uint8_t>& pixels, const std::filesystem::path& golden) {
  SDL_Surface* raw = IMG_Load(golden.string().c_str());
  if (!raw) return "no golden image at " + golden.string() + " (run with QUORBIT_UPDATE_GOLDEN=1)";
  SDL_Surface* g = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!g || g->w != kWidth || g->h != kHeight) {
    if (g) SDL_FreeSurface(g);
    return golden.string() + " is not " + std::to_string(kWidth) + "x" + std::to_string(kHeight);
  }
  std::size_t off = 0;
  for (int y = 0; y < kHeight; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(g->pixels) + static_cast<std::size_t>(y) * g->pitch;
    for (int x = 0; x < kWidth; ++x) {
      int diff = 0;
      for (int c = 0; c < 3; ++c)
        diff = std::max(diff, std::abs(pixels[(static_cast<std::size_t>(y) * kWidth + x) * 4 + c] - row[x * 4 + c]));
      if (diff > kChannelTolerance) ++off;
    }
  }
  SDL_FreeSurface(g);
  if (static_cast<double>(off) / (kWidth * kHeight) <= kMaxOffShare) return {};
  return golden.filename().string() + ": " + std::to_string(off) + " pixels differ by more than " +
         std::to_string(kChannelTolerance);
}

}  // namespace content_views
