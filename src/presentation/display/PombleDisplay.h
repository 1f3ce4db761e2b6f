#pragma once
// The scene view of one ordinary pomble: its sprite from the pomble atlas, overlays for its status
// effects, the icons of the powerups it carries and two blends it runs by itself every frame, the
// camouflage and the first-strength freeze (the second-strength freeze is an overlay with its own
// blend). The simulation only sets targets; the view compares with what it shows before touching
// the scene.
//
// The shader values "_CamoLerp", "_FreezeLerp" and "_TextureRect" are written as the material
// expects them; this backend has no such shader, so the view also shows them with the property
// block's tints: camo c as "_Alpha" 1 - 0.5c, freeze f as a blend towards pale blue by 0.7f.
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "src/presentation/IPombleDisplay.h"
#include "src/presentation/display/Display.h"

namespace engine {
class FieldReader;
class FieldWriter;
class ObjectRemap;
class Renderer;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace Quorbit {

// Shader property ids and the looks this backend draws for them; shared with the doze view.
struct PombleShaderLook {
  static int CamoControl();
  static int IceControl();
  static int TextureRectControl();
  // Writes "_CamoLerp" = camo and its visible stand-in into the block.
  static void WriteCamo(engine::MaterialPropertyBlock& block, float camo);
  // Writes "_FreezeLerp" = freeze and its visible stand-in into the block.
  static void WriteFreeze(engine::MaterialPropertyBlock& block, float freeze);
};

class PombleDisplay : public Display, public IPombleDisplay {
 public:
  // The speed of the blends is (offset + 6) per second; the offset is a whole number in [-2, 1].
  static constexpr float BASE_LERP_SPEED = 6.0f;
  // A blend stops once the squared distance to its target is this or less.
  static constexpr float LERP_STOP_SQUARED = 0.001f;
  static constexpr engine::Color POWERUP_CAMO_COLOUR{0.565f, 0.565f, 0.565f, 0.5f};

  PombleDisplay() = default;
  PombleDisplay(const PombleDisplay& other);

  // Set on the template.
  engine::Ref<engine::SpriteRenderer> powerUpEffect, miniPowerUpEffect;
  engine::Ref<engine::Transform> damageBuffEffect, hexEffect, fireEffect, stunEffect, shieldEffect;
  engine::Ref<engine::Renderer> iceV2Image;
  engine::Ref<engine::Transform> smallV1GlueEffect, bigV1GlueEffect, smallV2GlueEffect, bigV2GlueEffect;

  bool IsDoze() const override { return false; }
  float Radius() const override { return radius_; }
  void SetRadius(float value) override { radius_ = value; }
  void SetPowerUpActive(bool active) override;
  void SetPowerUpIcon(PowerUpType type) override;
  void SetMiniPowerUpActive(bool active) override;
  void SetMiniPowerUpIcon(PowerUpType type) override;
  void SetDamageBuffActive(bool active) override;
  void SetHexActive(bool active) override;
  void SetFireActive(bool active) override;
  void SetStunActive(bool active) override;
  void SetShieldActive(bool active) override;
  void SetCamoActive(bool active, bool immediate) override;
  void SetIceActive(bool active, bool immediate) override;
  void SetIceV2Active(bool active) override;
  void SetGlueActive(bool active, bool isV2, bool regrow) override;
  // The factory is not used by this view.
  void SetSprite(IDisplayFactory* factory, PombleType type, bool regrow, bool fortified, bool camo, bool shielded,
                 std::int32_t damageStage) override;

  void SetIceCoverV1(float cover);
  void SetIceCoverV2(float cover);
  // One blend step, as every frame runs it.
  void Step(float deltaTime);

  float currentCamo() const { return currentCamo_; }
  float currentIceV1() const { return currentIceV1_; }
  float currentIceV2() const { return currentIceV2_; }
  float targetCamo() const { return isCamoActive_ ? 1.0f : 0.0f; }
  float targetIceV1() const { return isIceV1Active_ ? 1.0f : 0.0f; }
  float targetIceV2() const { return isIceV2Active_ ? 1.0f : 0.0f; }
  float glueScale() const { return glueScale_; }
  float effectLerpSpeedOffset() const { return effectLerpSpeedOffset_; }
  engine::SpriteRenderer* image() const { return image_.Get(); }

  void ReadFields(engine::FieldReader& in) override;
  void WriteFields(engine::FieldWriter& out) const override;
  void RemapReferences(const engine::ObjectRemap& map) override;

 protected:
  void Awake() override;
  void Update() override;

 private:
  // The creation step; a view used before it woke (a detached copy) runs it on first use.
  void Prepare();
  void WriteCamo();
  void UpdateGlueImages();

  bool prepared_ = false;
  float radius_ = 0.0f;
  engine::Ref<engine::SpriteRenderer> image_;
  engine::MaterialPropertyBlock materialPropertyBlock_;
  bool isCamoActive_ = false, isIceV1Active_ = false, isIceV2Active_ = false;
  float currentCamo_ = 0.0f, currentIceV1_ = 0.0f, currentIceV2_ = 0.0f;
  float effectLerpSpeedOffset_ = 0.0f;
  float glueScale_ = 1.0f;
  bool regrowGlue_ = false;
};

}  // namespace Quorbit
