/*
 * Builds the hanging figure from a loadout under one scene object and passes the screen's calls on
 * to its animators. Init finds that root and Reveal empties it for a level; ShowVirezePortrait
 * then builds the vine, the character, the weapon and the face link in that order, because each
 * part is looked up in or hung from the one before. The three optional animator wrappers are the
 * shared state: the other calls go through ForEachAnimator, which skips the empty ones, so they do
 * nothing while no figure is built.
 */
#include "src/playscreen/VirezePortraitHandler.h"

#include <exception>

#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/Transform.h"
#include "src/assets/ResourceLoader.h"
#include "src/foundation/FindUtil.h"
#include "src/level/VirezeLoadout.h"

namespace Quorbit {

namespace {

// Null gives null, so a part that failed to build passes through here and Wrap and ends as an
// empty optional.
engine::Animator* FirstAnimator(engine::GameObject* go) {
  return go ? go->GetComponentInChildren<engine::Animator>(true) : nullptr;
}

std::optional<AnimatorWrapper> Wrap(engine::Animator* a) {
  if (!a) return std::nullopt;
  return AnimatorWrapper(a);
}

// Goes from the last child to the first: with three children the order is 2, 1, 0, so removing one
// does not shift the indices still to visit.
void DestroyChildren(engine::GameObject* go) {
  if (!go) return;
  engine::Transform* t = go->transform();
  for (int i = t->childCount() - 1; i >= 0; --i) engine::DestroyImmediate(t->GetChild(i)->gameObject());
}

}  // namespace

// The flag is set after the await, so a load that throws leaves Loaded() false. The template is
// static and shared by all handlers.
engine::Task<> VirezePortraitHandler::LoadPrefabs() {
  auto handle = ResourceLoader::LoadAsync<engine::GameObject>("BeachVine");
  auto waiting = handle.Task();  // named first: see Task.h
  beachVinePrefab = co_await waiting;
  loaded_ = true;
}

// If either lookup gives null, vireze stays null and ShowVirezePortrait returns before building
// anything.
void VirezePortraitHandler::Init() {
  engine::GameObject* selected = FindUtil::FindInScenes("SelectedVireze");
  engine::Transform* threeD = selected ? FindUtil::Child(selected->transform(), "3D") : nullptr;
  vireze = threeD ? threeD->gameObject() : nullptr;
  initialized = false;
}

// The references and wrappers are dropped together with the objects they point into. The root, the
// speed and the aiming flag are left to the callers.
void VirezePortraitHandler::ClearFigure() {
  DestroyChildren(vireze.Get());
  portrait = nullptr;
  virezeContainer = nullptr;
  animator.reset();
  faceAnimator.reset();
  vineAnimator.reset();
}

// The theme is only stored here; the next ShowVirezePortrait uses it to choose the vine. Speed
// returns to 1 here and not in ShowVirezePortrait, so a speed set during a level carries over to
// each new figure.
void VirezePortraitHandler::Reveal(const std::string& theme) {
  activeTheme = theme;
  aiming = false;
  ClearFigure();
  if (engine::GameObject* go = vireze.Get(); go && go->activeSelf()) go->SetActive(false);
  initialized = false;
  animSpeed = 1.0f;
}

void VirezePortraitHandler::ShowVirezePortrait(const VirezeLoadout& loadout) {
  aiming = false;
  hideAfterFire = loadout.hideSelectionOnFire;
  engine::GameObject* root = vireze.Get();
  if (!root) return;
  root->SetActive(true);
  root->transform()->SetRotation(engine::Quaternion::identity());
  ClearFigure();

  // A missing vine or character is logged, and the rest is still built with what there is.
  engine::GameObject* vine = loadout.vineAsset ? engine::Instantiate(loadout.vineAsset.Get(), root->transform()) : nullptr;
  if (!vine) engine::Debug::LogError("VirezePortraitHandler: the loadout \"" + loadout.address + "\" has no vine");
  // The swap needs the theme, the loaded template and both named parts of the vine; otherwise the
  // loadout's own vine stays.
  if (vine && activeTheme == "Beach" && beachVinePrefab) {
    engine::Transform* jungle = FindUtil::Child(vine->transform(), "JungleVine", false);
    engine::Animator* jungleAnimator = jungle ? jungle->gameObject()->GetComponent<engine::Animator>() : nullptr;
    engine::Transform* holder = FindUtil::Child(vine->transform(), "VineContainer", false);
    if (jungleAnimator && holder) {
      engine::GameObject* beach = engine::Instantiate(beachVinePrefab.Get(), holder);
      beach->transform()->SetAsFirstSibling();
      engine::Animator* beachAnimator = beach->GetComponent<engine::Animator>();
      if (!beachAnimator) beachAnimator = beach->AddComponent<engine::Animator>();
      // The beach vine takes over the jungle vine's controller, so it answers the same parameters.
      // This must come before the jungle vine is destroyed.
      beachAnimator->SetRuntimeAnimatorController(jungleAnimator->runtimeAnimatorController());
      // Destroyed at once, so that the animator search below cannot return the one being replaced.
      engine::DestroyImmediate(jungle->gameObject());
    }
  }
  vineAnimator = Wrap(FirstAnimator(vine));
  virezeContainer = vine ? FindUtil::Child(vine->transform(), "VirezeContainer", false) : nullptr;

  // Falls back from the container to the vine to the root. All three lie under the root, so
  // ClearFigure removes the character in each case.
  engine::Transform* holder = virezeContainer ? virezeContainer.Get() : (vine ? vine->transform() : root->transform());
  portrait = loadout.virezeAsset ? engine::Instantiate(loadout.virezeAsset.Get(), holder) : nullptr;
  if (!portrait) engine::Debug::LogError("VirezePortraitHandler: the loadout \"" + loadout.address + "\" has no character");
  engine::Animator* figure = FirstAnimator(portrait.Get());
  animator = Wrap(figure);

  if (portrait && loadout.weaponAsset) {
    if (engine::Transform* hand = FindUtil::Child(portrait->transform(), loadout.weaponParentName)) {
      engine::GameObject* weapon = engine::Instantiate(loadout.weaponAsset.Get(), hand);
      // Clears the local offset, turn and scale so that the weapon sits exactly on the hand.
      weapon->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
      weapon->transform()->SetLocalRotation(engine::Quaternion::identity());
      weapon->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    }
  }

  faceAnimator.reset();
  if (figure) {
    const std::string& bodyName = figure->gameObject()->name();
    constexpr std::string_view kBody = "Body";
    // The length is tested first because the unsigned subtraction would wrap for names shorter
    // than four letters. "FrogBody" passes: its last four letters match, "Frog" remains, and the
    // child looked for is "FrogFace".
    if (bodyName.size() >= kBody.size() && bodyName.compare(bodyName.size() - kBody.size(), kBody.size(), kBody) == 0) {
      const std::string faceName = bodyName.substr(0, bodyName.size() - kBody.size()) + "Face";
      if (engine::Transform* face = FindUtil::Child(figure->transform(), faceName, false)) {
        faceAnimator = Wrap(face->gameObject()->GetComponent<engine::Animator>());
      }
    }
  }
  // The animators are new, so the current aiming flag and speed have to be sent to them again.
  ForEachAnimator([this](AnimatorWrapper& w) { w.SetBool("Aiming", aiming); });
  UpdateSpeeds();
  initialized = true;
}

// The figure stays in the scene to play its exit; the next ShowVirezePortrait or Reveal destroys
// it. Clearing the flag keeps a second call from triggering the exit again.
void VirezePortraitHandler::HideVirezePortrait() {
  if (!initialized) return;
  ForEachAnimator([](AnimatorWrapper& w) { w.SetTrigger("Leave"); });
  initialized = false;
}

// The search starts at the character, so it covers the weapon in its hand but not the vine.
engine::Vector3 VirezePortraitHandler::GetVirezeEject(const std::string& s) const {
  engine::Transform* part = portrait ? FindUtil::Child(portrait->transform(), s) : nullptr;
  return part ? part->position() : engine::Vector3{0.0f, 0.0f, 0.0f};
}

void VirezePortraitHandler::StartAiming() {
  aiming = true;
  ForEachAnimator([](AnimatorWrapper& w) { w.SetBool("Aiming", true); });
}

void VirezePortraitHandler::StopAiming() {
  aiming = false;
  ForEachAnimator([](AnimatorWrapper& w) { w.SetBool("Aiming", false); });
}

// Scales degrees so that 90 becomes 1: 45 gives 0.5 and -90 gives -1. Nothing is clamped.
void VirezePortraitHandler::SetAimingAngle(float angle) {
  ForEachAnimator([angle](AnimatorWrapper& w) { w.SetFloat("ShotAngle", angle / 90.0f); });
}

void VirezePortraitHandler::FireShot() {
  ForEachAnimator([](AnimatorWrapper& w) { w.SetTrigger("Fire"); });
}

// Hides the character with its container while the vine stays visible. Nothing switches the
// container back on, since the next ShowVirezePortrait builds a new one.
void VirezePortraitHandler::ThrowProjectile() {
  if (!hideAfterFire) return;
  if (engine::Transform* container = virezeContainer.Get()) container->gameObject()->SetActive(false);
}

// The tier is the end of the trigger name: "Big" would set "IdleCelebrateBig".
void VirezePortraitHandler::Celebrate(const std::string& tier) {
  const std::string trigger = "IdleCelebrate" + tier;
  ForEachAnimator([&trigger](AnimatorWrapper& w) { w.SetTrigger(trigger); });
}

void VirezePortraitHandler::SetSpeed(float speed) {
  animSpeed = speed;
  UpdateSpeeds();
}

void VirezePortraitHandler::UpdateSpeeds() {
  ForEachAnimator([this](AnimatorWrapper& w) { w.SetFloat("Speed", animSpeed); });
}

}  // namespace Quorbit
