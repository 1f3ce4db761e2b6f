/*
 * Turns the state set on a pomble into sprite changes, overlay switches and shader values. The
 * camo and freeze setters store a target and, if asked for an immediate change, write the value at
 * once; otherwise Update calls Step, which eases the current values towards their targets. Methods
 * that use image_ run Prepare first. One property block member serves both the body and
 * iceV2Image, so each write reads the renderer's own block, changes its values and puts it back.
 */
#include "src/presentation/display/PombleDisplay.h"

#include <exception>

#include "src/presentation/display/ViewRandom.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector4.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/FieldWriter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRemap.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "src/assets/ResourceLoader.h"
#include "src/foundation/GameObjectExtensions.h"
#include "src/presentation/RedereRpriteLoader.h"
#include "src/presentation/display/CharacterSpriteLoaders.h"

namespace Quorbit {

namespace {

// The colour a fully frozen pomble is tinted towards, and how far.
constexpr engine::Color FROZEN_TINT{0.6f, 0.85f, 1.0f, 1.0f};
constexpr float FROZEN_TINT_STRENGTH = 0.7f;

// A part that is not set on the template is skipped.
void Show(const engine::Ref<engine::Transform>& part, bool active) {
  if (auto* t = part.Get()) GameObjectExtensions::SetActiveIfNotAlready(t->gameObject(), active);
}

// Looks at the part's own active flag, not its parents', so glue still counts as shown while the
// whole view is hidden.
bool Shown(const engine::Ref<engine::Transform>& part) {
  auto* t = part.Get();
  return t != nullptr && t->gameObject()->activeSelf();
}

void LoadIcon(engine::SpriteRenderer* renderer, PowerUpType type) {
  if (renderer == nullptr) return;
  const auto key = PowerupSpriteLoader::GetPowerupSpriteKey(type, false);
  // No address clears the icon.
  ResourceLoader::LoadSpriteAsync(key ? std::string_view(*key) : std::string_view(), renderer);
}

}  // namespace

// The name is turned into an id once, on the first call, and the id is reused from then on.
int PombleShaderLook::CamoControl() {
  static const int id = engine::Shader::PropertyToID("_CamoLerp");
  return id;
}
int PombleShaderLook::IceControl() {
  static const int id = engine::Shader::PropertyToID("_FreezeLerp");
  return id;
}
int PombleShaderLook::TextureRectControl() {
  static const int id = engine::Shader::PropertyToID("_TextureRect");
  return id;
}

// Full camo (1) gives an alpha of 0.5, so the pomble stays half visible; camo 0 restores 1.
void PombleShaderLook::WriteCamo(engine::MaterialPropertyBlock& block, float camo) {
  static const int alpha = engine::Shader::PropertyToID("_Alpha");
  block.SetFloat(CamoControl(), camo);
  block.SetFloat(alpha, 1.0f - 0.5f * camo);
}

// The tint colour is the same at any strength and only the amount varies: freeze 0.5 gives 0.35,
// and freeze 0 gives 0, which leaves the sprite untinted.
void PombleShaderLook::WriteFreeze(engine::MaterialPropertyBlock& block, float freeze) {
  static const int colour = engine::Shader::PropertyToID("_BlendColor");
  static const int amount = engine::Shader::PropertyToID("_BlendAmount");
  block.SetFloat(IceControl(), freeze);
  block.SetColor(colour, FROZEN_TINT);
  block.SetFloat(amount, FROZEN_TINT_STRENGTH * freeze);
}

// A copy takes the template's references (remapped afterwards); its own state starts fresh.
PombleDisplay::PombleDisplay(const PombleDisplay& other)
    : IDisplay(),
      Display(other),
      IPombleDisplay(),
      powerUpEffect(other.powerUpEffect),
      miniPowerUpEffect(other.miniPowerUpEffect),
      damageBuffEffect(other.damageBuffEffect),
      hexEffect(other.hexEffect),
      fireEffect(other.fireEffect),
      stunEffect(other.stunEffect),
      shieldEffect(other.shieldEffect),
      iceV2Image(other.iceV2Image),
      smallV1GlueEffect(other.smallV1GlueEffect),
      bigV1GlueEffect(other.bigV1GlueEffect),
      smallV2GlueEffect(other.smallV2GlueEffect),
      bigV2GlueEffect(other.bigV2GlueEffect) {}

void PombleDisplay::Awake() {
  Display::Awake();
  Prepare();
}

// Runs its body once, from Awake or from the first method that needs it. It must come before any
// change to currentCamo_, since it overwrites that value with the one read from the renderer.
void PombleDisplay::Prepare() {
  if (prepared_) return;
  prepared_ = true;
  EnsureCached();
  image_ = GetComponent<engine::SpriteRenderer>();
  // The whole-number offset makes pombles blend at different rates, between 4 and 7 per second
  // once the base speed is added.
  effectLerpSpeedOffset_ = static_cast<float>(ViewRandom::Range(-2, 2));
  if (auto* img = image_.Get()) {
    img->GetPropertyBlock(materialPropertyBlock_);
    // Starting from the value already on the renderer lets the first blend continue from what is
    // shown.
    currentCamo_ = materialPropertyBlock_.GetFloat(PombleShaderLook::CamoControl());
  }
}

void PombleDisplay::SetPowerUpActive(bool active) {
  if (auto* r = powerUpEffect.Get()) GameObjectExtensions::SetActiveIfNotAlready(r->gameObject(), active);
}
void PombleDisplay::SetMiniPowerUpActive(bool active) {
  if (auto* r = miniPowerUpEffect.Get()) GameObjectExtensions::SetActiveIfNotAlready(r->gameObject(), active);
}
void PombleDisplay::SetPowerUpIcon(PowerUpType type) { LoadIcon(powerUpEffect.Get(), type); }
void PombleDisplay::SetMiniPowerUpIcon(PowerUpType type) { LoadIcon(miniPowerUpEffect.Get(), type); }
void PombleDisplay::SetDamageBuffActive(bool active) { Show(damageBuffEffect, active); }
void PombleDisplay::SetHexActive(bool active) { Show(hexEffect, active); }
void PombleDisplay::SetFireActive(bool active) { Show(fireEffect, active); }
void PombleDisplay::SetStunActive(bool active) { Show(stunEffect, active); }
void PombleDisplay::SetShieldActive(bool active) { Show(shieldEffect, active); }

// Without immediate only the target changes, and Step does the fade over the next frames.
void PombleDisplay::SetCamoActive(bool active, bool immediate) {
  Prepare();
  isCamoActive_ = active;
  if (!immediate) return;
  currentCamo_ = active ? 1.0f : 0.0f;
  WriteCamo();
}

void PombleDisplay::WriteCamo() {
  auto* img = image_.Get();
  if (img == nullptr) return;
  // Reading the block back first keeps the freeze and texture rect values, which would otherwise
  // be lost when the block is set again.
  img->GetPropertyBlock(materialPropertyBlock_);
  PombleShaderLook::WriteCamo(materialPropertyBlock_, currentCamo_);
  img->SetPropertyBlock(materialPropertyBlock_);
}

void PombleDisplay::SetIceActive(bool active, bool immediate) {
  Prepare();
  isIceV1Active_ = active;
  // A gradual change leaves the cover alone here; Step sees the new target and calls SetIceCoverV1
  // itself.
  if (immediate) SetIceCoverV1(active ? 1.0f : 0.0f);
}

void PombleDisplay::SetIceCoverV1(float cover) {
  Prepare();
  // Stored even when there is no sprite renderer, so the blend in Step still reaches its end
  // instead of running on.
  currentIceV1_ = cover;
  auto* img = image_.Get();
  if (img == nullptr) return;
  img->GetPropertyBlock(materialPropertyBlock_);
  PombleShaderLook::WriteFreeze(materialPropertyBlock_, cover);
  img->SetPropertyBlock(materialPropertyBlock_);
}

// Switching off hides the overlay at once, while currentIceV2_ still eases to 0 in Step. A new
// freeze soon after therefore starts from the cover that is left.
void PombleDisplay::SetIceV2Active(bool active) {
  isIceV2Active_ = active;
  if (auto* r = iceV2Image.Get()) GameObjectExtensions::SetActiveIfNotAlready(r->gameObject(), active);
}

// Works on the overlay's renderer, not on image_, so it does not need Prepare.
void PombleDisplay::SetIceCoverV2(float cover) {
  currentIceV2_ = cover;
  auto* r = iceV2Image.Get();
  if (r == nullptr) return;
  r->GetPropertyBlock(materialPropertyBlock_);
  PombleShaderLook::WriteFreeze(materialPropertyBlock_, cover);
  r->SetPropertyBlock(materialPropertyBlock_);
}

// The conditions exclude each other, so at most one of the four overlays is switched on: active,
// isV2 and regrow together pick bigV2GlueEffect, and active false hides them all.
void PombleDisplay::SetGlueActive(bool active, bool isV2, bool regrow) {
  Show(smallV1GlueEffect, active && !isV2 && !regrow);
  Show(bigV1GlueEffect, active && !isV2 && regrow);
  Show(smallV2GlueEffect, active && isV2 && !regrow);
  Show(bigV2GlueEffect, active && isV2 && regrow);
  // Applies the current scale. This call goes by regrowGlue_ from the last SetSprite, not by the
  // regrow argument.
  UpdateGlueImages();
}

void PombleDisplay::SetSprite(IDisplayFactory*, PombleType type, bool regrow, bool fortified, bool camo,
                              bool shielded, std::int32_t damageStage) {
  Prepare();
  auto* img = image_.Get();
  // Here camo only selects the picture; the camo blend follows SetCamoActive alone.
  if (img != nullptr) img->SetSprite(RedereRpriteLoader::GetSprite(type, damageStage, regrow, fortified, camo));
  SetShieldActive(shielded);
  if (img != nullptr && img->sprite()) {
    const engine::Rect& rect = img->sprite()->textureRect();
    img->GetPropertyBlock(materialPropertyBlock_);
    // Has to follow the sprite change, as the rect belongs to the new sprite. Position is stored
    // as it is and size as its reciprocal: a 64 by 32 rect at (128, 0) becomes (128, 0, 0.015625,
    // 0.03125).
    materialPropertyBlock_.SetVector(PombleShaderLook::TextureRectControl(),
                                     engine::Vector4(rect.x, rect.y, 1.0f / rect.width, 1.0f / rect.height));
    img->SetPropertyBlock(materialPropertyBlock_);
  }
  glueScale_ = RedereRpriteLoader::GetGlueScale(type);
  regrowGlue_ = regrow;
  // Glue may already be on when the type changes, so its size and shape are brought in line with
  // the new sprite.
  UpdateGlueImages();
}

void PombleDisplay::UpdateGlueImages() {
  // Exchanges the overlays of one strength when the shown one does not fit regrowGlue_: small
  // shown with regrowGlue_ true becomes big. If neither is shown nothing happens, so this never
  // switches glue on by itself.
  const auto swap = [this](const engine::Ref<engine::Transform>& small, const engine::Ref<engine::Transform>& big) {
    if (Shown(small) && regrowGlue_) {
      Show(small, false);
      Show(big, true);
    } else if (Shown(big) && !regrowGlue_) {
      Show(small, true);
      Show(big, false);
    }
  };
  swap(smallV1GlueEffect, bigV1GlueEffect);
  swap(smallV2GlueEffect, bigV2GlueEffect);
  const engine::Vector3 scale(glueScale_, glueScale_, glueScale_);
  // Hidden overlays are scaled too, so they have the right size when they are shown later.
  for (const auto* glue : {&smallV1GlueEffect, &bigV1GlueEffect, &smallV2GlueEffect, &bigV2GlueEffect})
    if (auto* t = glue->Get()) t->SetLocalScale(scale);
}

void PombleDisplay::Step(float deltaTime) {
  Prepare();
  // The share of the remaining distance covered in this step. Offset -1 and 0.02 seconds give 0.1,
  // so a blend from 0 towards 1 passes 0.1, 0.19 and 0.271.
  const float speed = deltaTime * (effectLerpSpeedOffset_ + BASE_LERP_SPEED);
  // Squaring makes the test work in both directions. The limit is a distance of about 0.032, so a
  // blend towards 1 comes to rest near 0.97 and is not snapped to its target.
  const auto moving = [](float target, float current) {
    return (target - current) * (target - current) > LERP_STOP_SQUARED;
  };
  if (moving(targetCamo(), currentCamo_)) {
    currentCamo_ = engine::Mathf::Lerp(currentCamo_, targetCamo(), speed);
    WriteCamo();
    // The icons are separate renderers, so the body's property block does not reach them and they
    // fade by colour. At camo 0.5 the tint is 0.7825 grey with alpha 0.75.
    const engine::Color tint = engine::Color::Lerp(engine::Color::white(), POWERUP_CAMO_COLOUR, currentCamo_);
    if (auto* icon = powerUpEffect.Get()) icon->SetColor(tint);
    if (auto* icon = miniPowerUpEffect.Get()) icon->SetColor(tint);
  }
  // Both freezes use the same speed but keep their own value and target, so they can run at the
  // same time.
  if (moving(targetIceV1(), currentIceV1_)) SetIceCoverV1(engine::Mathf::Lerp(currentIceV1_, targetIceV1(), speed));
  if (moving(targetIceV2(), currentIceV2_)) SetIceCoverV2(engine::Mathf::Lerp(currentIceV2_, targetIceV2(), speed));
}

void PombleDisplay::Update() {
  try {
    Step(engine::Time::deltaTime());
  } catch (const std::exception& e) {
    // An exception costs this view one frame's blend and goes no further; the next frame tries
    // again.
    engine::Debug::LogException(e, this);
  }
}

// The names must match those in WriteFields, or a written reference is not found again. A new
// reference also belongs in the copy constructor and in RemapReferences.
void PombleDisplay::ReadFields(engine::FieldReader& in) {
  Display::ReadFields(in);
  in.ReadComponent("powerUpEffect", powerUpEffect);
  in.ReadComponent("miniPowerUpEffect", miniPowerUpEffect);
  in.ReadComponent("damageBuffEffect", damageBuffEffect);
  in.ReadComponent("hexEffect", hexEffect);
  in.ReadComponent("fireEffect", fireEffect);
  in.ReadComponent("stunEffect", stunEffect);
  in.ReadComponent("shieldEffect", shieldEffect);
  in.ReadComponent("iceV2Image", iceV2Image);
  in.ReadComponent("smallV1GlueEffect", smallV1GlueEffect);
  in.ReadComponent("bigV1GlueEffect", bigV1GlueEffect);
  in.ReadComponent("smallV2GlueEffect", smallV2GlueEffect);
  in.ReadComponent("bigV2GlueEffect", bigV2GlueEffect);
}

// Only the template's references are written; blend values, targets and glue state are not.
void PombleDisplay::WriteFields(engine::FieldWriter& out) const {
  Display::WriteFields(out);
  out.WriteComponent("powerUpEffect", powerUpEffect);
  out.WriteComponent("miniPowerUpEffect", miniPowerUpEffect);
  out.WriteComponent("damageBuffEffect", damageBuffEffect);
  out.WriteComponent("hexEffect", hexEffect);
  out.WriteComponent("fireEffect", fireEffect);
  out.WriteComponent("stunEffect", stunEffect);
  out.WriteComponent("shieldEffect", shieldEffect);
  out.WriteComponent("iceV2Image", iceV2Image);
  out.WriteComponent("smallV1GlueEffect", smallV1GlueEffect);
  out.WriteComponent("bigV1GlueEffect", bigV1GlueEffect);
  out.WriteComponent("smallV2GlueEffect", smallV2GlueEffect);
  out.WriteComponent("bigV2GlueEffect", bigV2GlueEffect);
}

// A copy's references point into the copy.
void PombleDisplay::RemapReferences(const engine::ObjectRemap& map) {
  Display::RemapReferences(map);
  map.Remap(powerUpEffect);
  map.Remap(miniPowerUpEffect);
  // The plain transform references share one type and can go through a single loop; the renderer
  // references differ in type and are remapped one by one.
  for (auto* t : {&damageBuffEffect, &hexEffect, &fireEffect, &stunEffect, &shieldEffect, &smallV1GlueEffect,
                  &bigV1GlueEffect, &smallV2GlueEffect, &bigV2GlueEffect})
    map.Remap(*t);
  map.Remap(iceV2Image);
}

}  // namespace Quorbit
