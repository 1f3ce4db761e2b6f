/*
 * Runs the view of a doze: it swaps the model for the damage stage, switches the status overlays
 * and fades two ice covers. Prepare finds the named parts once and starts the coroutine that loads
 * the stage templates. SetSprite records the wanted stage, and ShowStage is reached from there
 * once loading is over, or from the end of the coroutine if the request came earlier. Step moves
 * the covers toward their on/off flags every frame, and their values are kept in the view so that
 * a new model can take them over.
 */
#include "src/presentation/display/DozeDisplay.h"

#include <cmath>
#include <exception>
#include <set>

#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "src/assets/ResourceLoader.h"
#include "src/foundation/FindUtil.h"
#include "src/foundation/GameObjectExtensions.h"
#include "src/presentation/display/PombleDisplay.h"

namespace Quorbit {

namespace {

// Every doze view loads the same five addresses; a failing one is reported once, not per doze.
std::set<std::string>& LoggedFailures() {
  static std::set<std::string> logged;
  return logged;
}

void LogStageFailure(const std::string& address, const std::string& why) {
  // The insert tests and marks in one step. The address alone is the key, so a later failure of
  // the same stage for another reason is not logged.
  if (!LoggedFailures().insert(address).second) return;
  engine::Debug::LogError("The doze stage \"" + address + "\" could not be loaded" +
                          (why.empty() ? std::string() : ": " + why));
}

template <typename T>
void Show(const engine::Ref<T>& part, bool active) {
  // A part missing from the template leaves an empty reference and is skipped, so a view without
  // some overlay still works.
  if (auto* p = part.Get()) GameObjectExtensions::SetActiveIfNotAlready(p->gameObject(), active);
}

// Null when the model has no "Body" child or that child has no renderer; WriteFreeze accepts null,
// so such a model just shows no freeze.
engine::Renderer* BodyOf(engine::Transform* model) {
  if (model == nullptr) return nullptr;
  engine::Transform* body = FindUtil::Child(model, "Body", true);
  return body != nullptr ? body->gameObject()->GetComponent<engine::Renderer>() : nullptr;
}

}  // namespace

std::string DozeDisplay::StageAddress(std::size_t stage) {
  return stage == 0 ? std::string("Doze") : "DozeDamage" + std::to_string(stage);
}

void DozeDisplay::ResetForTests() { LoggedFailures().clear(); }

void DozeDisplay::Awake() {
  Display::Awake();
  Prepare();
}

void DozeDisplay::Prepare() {
  // Awake, Step and several setters all call this, so whichever runs first does the lookups. The
  // flag is set before the work, which keeps the loads to one start per view.
  if (prepared_) return;
  prepared_ = true;
  EnsureCached();
  modelContainer_ = FindUtil::Child(transform(), "DozeContainer", true);
  damageBuffImage_ = FindUtil::Child<engine::SpriteRenderer>(this, "DamageBuffEffect");
  hexImage_ = FindUtil::Child<engine::SpriteRenderer>(this, "HexEffect");
  iceV2Image_ = FindUtil::Child(transform(), "IceV2Effect", true);
  glueV1Image_ = FindUtil::Child(transform(), "AcidV1Effect", true);
  glueV2Image_ = FindUtil::Child(transform(), "AcidV2Effect", true);
  stunEffect_ = FindUtil::Child(transform(), "StunEffect", true);
  fireImage_ = FindUtil::Child<engine::SpriteRenderer>(this, "FireEffect");
  shieldEffect_ = FindUtil::Child<engine::SpriteRenderer>(this, "ShieldEffect");
  // The container's first child is the model shown until the first swap. It counts as stage 0, the
  // initial value of currentDamage_.
  if (auto* container = modelContainer_.Get(); container != nullptr && container->childCount() > 0)
    bodyMesh_ = BodyOf(container->GetChild(0));
  if (auto* ice = iceV2Image_.Get()) iceV2Mesh_ = ice->gameObject()->GetComponentInChildren<engine::Renderer>(true);
  // Kept last: if the loads finish without suspending, ShowStage may run inside this call, and it
  // needs the container and renderers found above.
  LoadDamageStates();
}

void DozeDisplay::LoadDamageStates() { LoadStages(engine::Ref<DozeDisplay>(this)).Forget(); }

// Static, with the view passed as a reference by value: the coroutine's own copy can be tested
// after each wait, whereas a captured this could dangle.
engine::Task<> DozeDisplay::LoadStages(engine::Ref<DozeDisplay> self) {
  std::array<ObjectTemplate, STAGE_COUNT> loaded;
  // The stages load one after another, and a failed one leaves its slot empty without stopping the
  // rest. stagesLoaded_ therefore means that all five were tried, not that all five are there.
  for (std::size_t stage = 0; stage < STAGE_COUNT; ++stage) {
    const std::string address = StageAddress(stage);
    auto handle = ResourceLoader::LoadAsync<engine::GameObject>(address);
    try {
      auto wait = handle.Task();  // named first: see Task.h
      loaded[stage] = co_await wait;
      if (!loaded[stage]) LogStageFailure(address, "");
    } catch (const std::exception& e) {
      LogStageFailure(address, e.what());
    }
    if (!self) co_return;  // the doze went while its models loaded
  }
  DozeDisplay* view = self.Get();
  view->damageStatesPrefab_ = loaded;
  view->stagesLoaded_ = true;
  // A stage asked for while loading shows now rather than at the next change.
  if (view->requestedDamage_ != view->currentDamage_) view->ShowStage(view->requestedDamage_);
}

void DozeDisplay::SetDamageBuffActive(bool active) { Show(damageBuffImage_, active); }
void DozeDisplay::SetHexActive(bool active) { Show(hexImage_, active); }
void DozeDisplay::SetFireActive(bool active) { Show(fireImage_, active); }
void DozeDisplay::SetStunActive(bool active) { Show(stunEffect_, active); }
void DozeDisplay::SetShieldActive(bool active) { Show(shieldEffect_, active); }

void DozeDisplay::SetIceActive(bool active, bool immediate) {
  Prepare();
  isIceV1Active_ = active;
  // Without immediate, only the flag changes and Step fades the cover; with it, the cover jumps to
  // the end value and Step finds nothing left to do.
  if (immediate) SetIceCoverV1(active ? 1.0f : 0.0f);
}

void DozeDisplay::SetIceCoverV1(float cover) {
  currentIceV1_ = cover;
  WriteFreeze(bodyMesh_.Get(), cover);
}

void DozeDisplay::SetIceV2Active(bool active) {
  Prepare();
  isIceV2Active_ = active;
  // The overlay object appears or vanishes at once, while its cover still fades in Step. Switched
  // on again early, it resumes from the value the fade had reached.
  Show(iceV2Image_, active);
}

void DozeDisplay::SetIceCoverV2(float cover) {
  currentIceV2_ = cover;
  WriteFreeze(iceV2Mesh_.Get(), cover);
}

void DozeDisplay::WriteFreeze(engine::Renderer* renderer, float cover) {
  if (renderer == nullptr) return;
  // The one block member serves both renderers, so it is first refilled from the renderer at hand;
  // otherwise values read from the body could be carried over to the ice overlay.
  renderer->GetPropertyBlock(materialPropertyBlock_);
  PombleShaderLook::WriteFreeze(materialPropertyBlock_, cover);
  renderer->SetPropertyBlock(materialPropertyBlock_);
}

void DozeDisplay::SetGlueActive(bool active, bool isV2, bool) {
  Prepare();
  // At most one overlay shows: a change of strength hides the other, and inactive hides both.
  Show(glueV1Image_, active && !isV2);
  Show(glueV2Image_, active && isV2);
}

void DozeDisplay::SetSprite(IDisplayFactory*, PombleType, bool, bool, bool, bool shielded, std::int32_t damageStage) {
  Prepare();
  SetShieldActive(shielded);
  // Recorded before the early return, because LoadStages compares it with currentDamage_ when the
  // loads end. A request for stage 3 during loading is thus shown then, and one for stage 0 keeps
  // the initial model.
  requestedDamage_ = damageStage;
  if (!stagesLoaded_ || damageStage == currentDamage_) return;
  ShowStage(damageStage);
}

void DozeDisplay::ShowStage(std::int32_t stage) {
  if (stage < 0 || stage >= static_cast<std::int32_t>(STAGE_COUNT)) return;  // the level passes 0 to 4
  const ObjectTemplate& model = damageStatesPrefab_[static_cast<std::size_t>(stage)];
  engine::Transform* container = modelContainer_.Get();
  // A stage whose model failed keeps the model shown (the failure was logged).
  if (!model || container == nullptr) return;
  currentDamage_ = stage;
  ++rebuilds_;
  // Counts down so that the remaining indices stay valid even if a destroyed child leaves the
  // container at once.
  for (int i = container->childCount() - 1; i >= 0; --i) engine::Destroy(container->GetChild(i)->gameObject());
  engine::GameObject* instance = engine::Instantiate(model.Get(), container);
  if (instance == nullptr) return;
  engine::Transform* t = instance->transform();
  t->SetLocalPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
  t->SetLocalRotation(engine::Quaternion::identity());
  t->SetLocalScale(engine::Vector3(1.0f, 1.0f, 1.0f));
  bodyMesh_ = BodyOf(t);
  // The new renderers know nothing of the current freeze, and Step would not supply it: with the
  // cover at 1 and ice active the difference is 0, so Step writes nothing and the doze would look
  // thawed.
  SetIceCoverV1(currentIceV1_);
  SetIceCoverV2(currentIceV2_);
}

void DozeDisplay::Step(float deltaTime) {
  Prepare();
  // Each step covers a share of the remaining distance, so the fade slows toward its end. With
  // deltaTime 0.05 the fraction is 0.3, and a cover starting at 0 goes to 0.3, then 0.51. It comes
  // to rest within LERP_STOP of the target, not exactly on it.
  const float fraction = deltaTime * LERP_SPEED;
  const float v1 = isIceV1Active_ ? 1.0f : 0.0f;
  const float v2 = isIceV2Active_ ? 1.0f : 0.0f;
  if (std::fabs(v1 - currentIceV1_) > LERP_STOP) SetIceCoverV1(engine::Mathf::Lerp(currentIceV1_, v1, fraction));
  if (std::fabs(v2 - currentIceV2_) > LERP_STOP) SetIceCoverV2(engine::Mathf::Lerp(currentIceV2_, v2, fraction));
}

void DozeDisplay::Update() {
  try {
    Step(engine::Time::deltaTime());
  } catch (const std::exception& e) {
    engine::Debug::LogException(e, this);
  }
}

}  // namespace Quorbit
