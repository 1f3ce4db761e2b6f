#pragma once
// The scene view of a doze: a model per damage stage instead of a sprite. The stage models are
// templates loaded by address when the view is made ("Doze", then "DozeDamage1" to "DozeDamage4");
// the stage change swaps the model under "DozeContainer". Status effects are named children of the
// view's template; the powerup icons and the camouflage do not apply to a doze. Doze views are made
// and destroyed one per doze, never pooled.
//
// The "mesh" renderers are plain engine renderers: the body of each stage model ("Body") and the
// first renderer of the second-strength ice overlay both take the freeze blend.
#include <array>
#include <cstdint>
#include <string>

#include "engine/async/Task.h"
#include "engine/core/Object.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "src/presentation/IPombleDisplay.h"
#include "src/presentation/ObjectTemplate.h"
#include "src/presentation/display/Display.h"

namespace engine {
class Renderer;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace Quorbit {

class DozeDisplay : public Display, public IPombleDisplay {
 public:
  static constexpr std::size_t STAGE_COUNT = 5;
  // The blend moves at this fraction per second and stops within LERP_STOP of its target.
  static constexpr float LERP_SPEED = 6.0f;
  static constexpr float LERP_STOP = 0.01f;

  DozeDisplay() = default;
  DozeDisplay(const DozeDisplay& other) : IDisplay(), Display(other), IPombleDisplay() {}

  // "Doze" for stage 0, "DozeDamage<stage>" for 1 to 4.
  static std::string StageAddress(std::size_t stage);

  bool IsDoze() const override { return true; }
  float Radius() const override { return radius_; }
  void SetRadius(float value) override { radius_ = value; }
  void SetPowerUpActive(bool) override {}
  void SetPowerUpIcon(PowerUpType) override {}
  void SetMiniPowerUpActive(bool) override {}
  void SetMiniPowerUpIcon(PowerUpType) override {}
  void SetDamageBuffActive(bool active) override;
  void SetHexActive(bool active) override;
  void SetFireActive(bool active) override;
  void SetStunActive(bool active) override;
  void SetShieldActive(bool active) override;
  void SetCamoActive(bool, bool) override {}
  void SetIceActive(bool active, bool immediate) override;
  void SetIceV2Active(bool active) override;
  // Regrow does not change a doze's glue.
  void SetGlueActive(bool active, bool isV2, bool regrow) override;
  // Only the shield and the stage are used. A stage asked for before the stage models have loaded
  // is shown when they arrive.
  void SetSprite(IDisplayFactory* factory, PombleType type, bool regrow, bool fortified, bool camo, bool shielded,
                 std::int32_t damageStage) override;

  void SetIceCoverV1(float cover);
  void SetIceCoverV2(float cover);
  void Step(float deltaTime);

  bool StagesLoaded() const { return stagesLoaded_; }
  std::int32_t currentDamage() const { return currentDamage_; }
  float currentIceV1() const { return currentIceV1_; }
  float currentIceV2() const { return currentIceV2_; }
  engine::Transform* modelContainer() const { return modelContainer_.Get(); }
  engine::Renderer* bodyMesh() const { return bodyMesh_.Get(); }
  engine::Renderer* iceV2Mesh() const { return iceV2Mesh_.Get(); }
  // How many times the model was swapped.
  int rebuilds() const { return rebuilds_; }

  // Forgets which failed stage addresses were logged.
  static void ResetForTests();

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Prepare();
  // Started when the view is made, not awaited; the loads are kept for the process's life.
  void LoadDamageStates();
  static engine::Task<> LoadStages(engine::Ref<DozeDisplay> self);
  void ShowStage(std::int32_t stage);
  void WriteFreeze(engine::Renderer* renderer, float cover);

  bool prepared_ = false;
  float radius_ = 0.0f;
  engine::Ref<engine::Transform> modelContainer_;
  engine::Ref<engine::SpriteRenderer> damageBuffImage_, hexImage_, fireImage_, shieldEffect_;
  engine::Ref<engine::Transform> iceV2Image_, glueV1Image_, glueV2Image_, stunEffect_;
  engine::Ref<engine::Renderer> bodyMesh_, iceV2Mesh_;
  std::array<ObjectTemplate, STAGE_COUNT> damageStatesPrefab_;
  bool stagesLoaded_ = false;
  std::int32_t currentDamage_ = 0;
  std::int32_t requestedDamage_ = 0;
  engine::MaterialPropertyBlock materialPropertyBlock_;
  bool isIceV1Active_ = false, isIceV2Active_ = false;
  float currentIceV1_ = 0.0f, currentIceV2_ = 0.0f;
  int rebuilds_ = 0;
};

}  // namespace Quorbit
