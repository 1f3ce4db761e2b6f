#pragma once
// The hub's edit and placement modes inside the real hub and view tree, over a small scene built
// in place of the shipped one: large slots with indexes 0, 3 and 5 (so an index is never a
// position), small slots 0 and 1, the main slot; large props L1-L3, small S1-S2 and a main
// upgrade, drawn with the shipped prop templates. Taps are scripted pointer input through the
// hub's camera.
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectLifetime.h"
#include "src/menus/EditMode.h"
#include "src/menus/PlacementMode.h"
#include "src/localization/LocalizedTexts.h"
#include "src/presentation/Sound.h"
#include "tests/menus/HubFixture.h"

namespace root_test {

class HubModesTest : public HubTest {
 protected:
  static constexpr const char* kScene = "FixtureScene";

  void SetUp() override {
    HubTest::SetUp();
    // The shipped scenes carry localized texts.
    RegisterLocalizedTextComponents();
    ThemeSlot::hookObserver = [](const ThemeSlot& slot, const char* hook) {
      Hooks().push_back(std::string(hook) + " " + slot.gameObject()->name());
    };
    Hooks().clear();
    Load(true);
    if (HasFatalFailure()) {
      for (const auto& e : log.entries())
        ADD_FAILURE() << e.message;
      return;
    }
    GoToHub();
    ASSERT_TRUE(Hub().inPlayMode);
    // The large-prop tutorial stays due (the profile cannot unsee one); the others are seen.
    for (TutorialType t : kHubTutorials)
      if (t != TutorialType::LargeSceneItem) Profile().SetTutorialAsSeen(t);
    ASSERT_TRUE(Profile().ShouldRunTutorial(TutorialType::LargeSceneItem));
    BuildScene();
    loop->SetInputHook(script.Hook());
  }
  void TearDown() override {
    if (loop) loop->SetInputHook(nullptr);
    HubTest::TearDown();
  }

  static std::vector<std::string>& Hooks() {
    static std::vector<std::string> hooks;
    return hooks;
  }

  static ThemeScenePropData Prop(const std::string& id, ThemeSlotSize size, const std::string& templateName) {
    ThemeScenePropData prop(id, size);
    const std::string address = "Prefabs/Hub/VirezeTownHall/" + templateName + ".prefab.json";
    prop.propPrefab = address;
    prop.propSelectedPrefab = address;
    // Shipped pictures stand in for the icons: L1 and S1 "Rubber", L3 "Metal", the rest none.
    prop.icon = id == "L1" || id == "S1" ? "Sprites/Obstacle/Rubber.png" : id == "L3" ? "Sprites/Obstacle/Metal.png" : "";
    return prop;
  }

  template <typename Slot>
  Slot* MakeSlot(engine::Transform* parent, const std::string& name, int index, float x, float y) {
    engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
    for (const char* child : {"Prefab", "Effects", "Marker", "PlatformOn", "PlatformOff"})
      engine::GameObject::CreateUI(child, go->transform());
    go->transform()->SetLocalPosition(engine::Vector3{x, y, 0});
    go->AddComponent<engine::BoxCollider2D>()->SetSize(engine::Vector2{100, 100});
    auto* slot = go->AddComponent<Slot>();
    slot->index = index;
    slot->Init();
    return slot;
  }

  // The hub's scene replaced by the fixture's, as LoadTheme would leave its lists.
  void BuildScene() {
    MainMenu& hub = Hub();
    engine::Transform* container = FindUtil::Child(hub.Root()->transform(), "ScenePrefab");
    ASSERT_NE(container, nullptr);
    hub.largeSlots.clear();
    hub.smallSlots.clear();
    hub.allSlots.clear();
    hub.mainSlot = nullptr;
    DestroyChildren(container);
    engine::Transform* scene = engine::GameObject::CreateUI(kScene, container)->transform();
    const int large[] = {0, 3, 5};
    for (int i = 0; i < 3; ++i) {
      auto* slot = MakeSlot<LargeThemeSlot>(scene, "Large" + std::to_string(large[i]), large[i], -150.0f + 150 * i, -150);
      hub.largeSlots.emplace_back(slot);
      hub.allSlots.emplace_back(slot);
    }
    for (int i = 0; i < 2; ++i) {
      auto* slot = MakeSlot<SmallThemeSlot>(scene, "Small" + std::to_string(i), i, -150.0f + 300 * i, 50);
      hub.smallSlots.emplace_back(slot);
      hub.allSlots.emplace_back(slot);
    }
    hub.mainSlot = MakeSlot<MainThemeSlot>(scene, "Main", 0, 0, 250);
    hub.themeId = kScene;
    hub.largeProps = {Prop("L1", ThemeSlotSize::LARGE, "Statue"), Prop("L2", ThemeSlotSize::LARGE, "Fountain"),
                      Prop("L3", ThemeSlotSize::LARGE, "Bandstand")};
    hub.smallProps = {Prop("S1", ThemeSlotSize::SMALL, "Bench"), Prop("S2", ThemeSlotSize::SMALL, "Lamp")};
    ThemeScenePropData upgrade("M1", ThemeSlotSize::MAIN);
    upgrade.upgradeObject = true;
    hub.mainProps = {upgrade};
    Profile().activeScene = kScene;
    for (auto* lists : {&Profile().savedLargeProps, &Profile().savedSmallProps, &Profile().savedMainProps})
      (*lists)[kScene].clear();
    Profile().purchasedProps[kScene] = {};
  }

  LargeThemeSlot& Large(int index) {
    for (const auto& slot : Hub().largeSlots)
      if (slot && slot->index == index) return *slot;
    throw std::runtime_error("no large slot " + std::to_string(index));
  }
  SmallThemeSlot& Small(int index) { return *Hub().smallSlots.at(static_cast<std::size_t>(index)); }
  MainThemeSlot& Main() { return *Hub().mainSlot; }
  const ThemeScenePropData& LargeProp(int n) { return Hub().largeProps.at(static_cast<std::size_t>(n - 1)); }

  engine::Vector2 ScreenPointOf(const ThemeSlot& slot) {
    const engine::Vector3 p = Hub().camera->WorldToScreenPoint(slot.transform()->position());
    return engine::Vector2{p.x, p.y};
  }
  // A press and its release on the slot, then a frame for the release to be seen.
  void TapSlot(const ThemeSlot& slot) {
    script.Click(ScreenPointOf(slot)).NextFrame(2);
    Frames(3.0 / 60.0);
  }
  void Frame() { Frames(1.0 / 60.0); }

  std::vector<ThemeScenePropSaveData>& SavedLarge() { return Profile().savedLargeProps[kScene]; }
  int Saves() const { return ui->player->SaveCount(); }
  static bool Shown(const engine::GameObject* go) { return go && go->activeSelf(); }
  static bool Shown(const RedererBallButton* button) { return button && button->gameObject()->activeSelf(); }
  static bool Highlighted(const ThemeSlot& slot) {
    return slot.highlightContainer && slot.highlightContainer->gameObject()->activeSelf() &&
           slot.highlightContainer->childCount() > 0;
  }
  static bool TriggerSet(const ThemeSlot& slot, const char* trigger) {
    engine::GameObject* object = slot.currentObject.Get();
    auto* animator = object ? object->GetComponent<engine::Animator>() : nullptr;
    return animator && animator->IsTriggerSet(trigger);
  }

  engine::ScriptedInput script;
};

}  // namespace root_test
