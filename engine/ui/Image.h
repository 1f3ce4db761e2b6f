#pragma once
// A sprite drawn in a rect transform: stretched (Simple), nine-sliced by the sprite's border
// (Sliced), or partly filled (Filled: a bar along an axis or a pie around a corner, an edge's
// middle or the centre). Sprites are referenced by asset address; their size, border and
// texture rectangle come from the sprite resolver the renderer installs (without one, or for an
// unknown address, the sprite is taken as 100×100 with no border and the whole texture).
//
// An image may name a material (scene field "material": the material asset's address, loaded
// with the scene). The canvas pass reads two of its floats: "Fill" shows the image from the
// bottom up to that fraction of its height, and "WaveAmplitude" ripples the fill's top edge (a
// still wave, 0 = flat). Images that share the asset share its values; one that sets its own
// takes a copy first (SetMaterial(Material::Copy(...))).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Rect.h"
#include "engine/math/Vector4.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Material;
class Sprite;

// What a widget needs to know of a sprite.
struct SpriteInfo {
  Vector2 size{100.0f, 100.0f};
  // Left, bottom, right, top, in sprite pixels.
  Vector4 border;
  // The sprite's part of its texture, in 0..1.
  Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
};

class Image : public Graphic, public IAnimatableSprite {
 public:
  enum class Type { Simple = 0, Sliced = 1, Filled = 3 };
  enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
  // fillOrigin values per method.
  enum class OriginHorizontal { Left = 0, Right = 1 };
  enum class OriginVertical { Bottom = 0, Top = 1 };
  enum class Origin90 { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
  enum class Origin180 { Bottom = 0, Left = 1, Top = 2, Right = 3 };
  enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

  using SpriteResolver = std::function<std::optional<SpriteInfo>(std::string_view address)>;

  Image() = default;

  const std::string& sprite() const { return sprite_; }
  void SetSprite(std::string address) { sprite_ = std::move(address); }
  // Shown instead of sprite while set (sprite-swap transitions use it).
  const std::string& overrideSprite() const { return overrideSprite_; }
  void SetOverrideSprite(std::string address) { overrideSprite_ = std::move(address); }
  const std::string& activeSprite() const { return overrideSprite_.empty() ? sprite_ : overrideSprite_; }
  // A sprite object set by code (a sprite loaded through the asset store); while set and no
  // override is shown, it is drawn in place of the address's sprite.
  const std::shared_ptr<Sprite>& spriteObject() const { return spriteObject_; }
  void SetSpriteObject(std::shared_ptr<Sprite> sprite) { spriteObject_ = std::move(sprite); }
  // The sprite object drawn now: the set object unless an override address is shown.
  const Sprite* drawnSpriteObject() const { return overrideSprite_.empty() ? spriteObject_.get() : nullptr; }

  // In scene files "imageType": "type" names the component.
  Type type() const { return type_; }
  void SetType(Type t) { type_ = t; }
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod m) { fillMethod_ = m; }
  int fillOrigin() const { return fillOrigin_; }
  // Out-of-range origins (0..1 for bars, 0..3 for pies) fall back to 0.
  void SetFillOrigin(int origin) { fillOrigin_ = origin; }
  float fillAmount() const { return fillAmount_; }
  // Clamped to [0, 1]; NaN reads as 0.
  void SetFillAmount(float amount);
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool v) { fillClockwise_ = v; }
  bool fillCenter() const { return fillCenter_; }
  void SetFillCenter(bool v) { fillCenter_ = v; }
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool v) { preserveAspect_ = v; }
  // Canvas units per sprite pixel of the border, for sliced images (values of 0 or less are refused).
  float pixelsPerUnitMultiplier() const { return pixelsPerUnitMultiplier_; }
  void SetPixelsPerUnitMultiplier(float v) {
    if (v > 0.0f) pixelsPerUnitMultiplier_ = v;
  }

  // The material it is drawn with; none by default.
  const std::shared_ptr<Material>& material() const { return material_; }
  void SetMaterial(std::shared_ptr<Material> m) { material_ = std::move(m); }
  // The scene file's address of the material (empty when none was named).
  const std::string& materialAddress() const { return materialAddress_; }

  // Clips swap the sprite itself (not the override a transition sets).
  void SetAnimatedSprite(std::string_view address) override {
    if (address != sprite_) sprite_ = std::string(address);
  }

  SpriteInfo activeSpriteInfo() const;
  void PopulateMesh(UIMesh& mesh) const override;

  static void SetSpriteResolver(SpriteResolver resolver);
  static void ResetForTests() { SetSpriteResolver(nullptr); }

  void ReadFields(FieldReader& in) override;
  void WriteFields(FieldWriter& out) const override;

 private:
  void AddSimple(UIMesh& mesh, const Rect& r, const SpriteInfo& s) const;
  void AddSliced(UIMesh& mesh, const Rect& r, const SpriteInfo& s) const;
  void AddFilled(UIMesh& mesh, const Rect& r, const SpriteInfo& s) const;

  std::string sprite_;
  std::string overrideSprite_;
  std::shared_ptr<Sprite> spriteObject_;
  std::shared_ptr<Material> material_;
  std::string materialAddress_;
  Type type_ = Type::Simple;
  FillMethod fillMethod_ = FillMethod::Radial360;
  int fillOrigin_ = 0;
  float fillAmount_ = 1.0f;
  bool fillClockwise_ = true;
  bool fillCenter_ = true;
  bool preserveAspect_ = false;
  float pixelsPerUnitMultiplier_ = 1.0f;
};

}  // namespace engine
