/*
 * Builds the small scene the display factory is tested in: a level root holding one
 * DisplayFactory, with its containers as children and its templates kept under a separate detached
 * object. SetUp runs the store fixture first, registers the display components before a view is
 * added, and then wires the factory's fields by hand, so a test can use the factory at once.
 * TearDown goes the other way, letting go of the templates while the store still stands. Tests
 * reach the scene through the protected pointers; of these only the templates' root is owned here.
 */
#pragma once
// A scene, a store over the store fixture and a pomble view good enough to pool: what the display
// factory's tests need.
#include <memory>
#include <string>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Transform.h"
#include "src/assets/ResourceLoader.h"
#include "src/presentation/display/Display.h"
#include "src/presentation/display/DisplayComponents.h"
#include "src/presentation/display/DisplayFactory.h"
#include "tests/engine/assets/StoreFixture.h"

namespace display_test {

// Records nothing; it only has to be found on a template's root and know whether it is a doze.
template <bool Doze>
class TestPombleView : public Quorbit::Display, public Quorbit::IPombleDisplay {
 public:
  bool IsDoze() const override { return Doze; }
  float Radius() const override { return radius; }
  void SetRadius(float value) override { radius = value; }
  void SetPowerUpActive(bool) override {}
  void SetPowerUpIcon(Quorbit::PowerUpType) override {}
  void SetMiniPowerUpActive(bool) override {}
  void SetMiniPowerUpIcon(Quorbit::PowerUpType) override {}
  void SetDamageBuffActive(bool) override {}
  void SetHexActive(bool) override {}
  void SetFireActive(bool) override {}
  void SetStunActive(bool) override {}
  void SetShieldActive(bool) override {}
  void SetCamoActive(bool, bool) override {}
  void SetIceActive(bool, bool) override {}
  void SetIceV2Active(bool) override {}
  void SetGlueActive(bool, bool, bool) override {}
  void SetSprite(Quorbit::IDisplayFactory*, Quorbit::PombleType, bool, bool, bool, bool, std::int32_t) override {}
  // Kept only so that Radius() returns what SetRadius was last given; the other setters leave no
  // trace.
  float radius = 0.0f;
};

class DisplayTest : public store_test::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    Quorbit::ResourceLoader::ResetForTests();
    Quorbit::RegisterDisplayComponents();
    root = engine::GameObject::Create("Level");
    // Detached and held by the unique_ptr, so the templates are no part of the level and live
    // until TearDown resets the pointer.
    templates = engine::GameObject::CreateDetached("Templates");
    pombleTemplate = Template<TestPombleView<false>>("Pomble");
    dozeTemplate = Template<TestPombleView<true>>("Doze");
    popTemplate = engine::GameObject::Create("Pop", templates->transform());
    // Two direct children share the name PopDebris and a third PopDebris sits one level deeper
    // under Nested, so a lookup by name has both a duplicate and a nested match to deal with.
    for (const char* child : {"PopDebris", "Spark", "PopDebris"})
      engine::GameObject::Create(child, popTemplate->transform())->AddComponent<engine::SpriteRenderer>();
    auto* nested = engine::GameObject::Create("Nested", popTemplate->transform());
    engine::GameObject::Create("PopDebris", nested->transform())->AddComponent<engine::SpriteRenderer>();

    auto* object = engine::GameObject::Create("DisplayFactory", root->transform());
    // Has to be set before the Container calls below, which parent their objects to the factory's
    // transform.
    factory = object->AddComponent<Quorbit::DisplayFactory>();
    factory->pomblePrefab = pombleTemplate;
    factory->dozePrefab = dozeTemplate;
    factory->popPrefab = popTemplate;
    factory->pombleContainer = Container("Pombles");
    factory->effectContainer = Container("Effects");
    factory->lineContainer = Container("Lines");
    factory->projectileContainer = Container("Projectiles");
    // Five different depths, so a layer that reads the wrong field gives a wrong number and can't
    // pass by chance.
    factory->pombleDepth = 1.0f;
    factory->frontDepth = -2.0f;
    factory->middleDepth = -1.0f;
    factory->backDepth = 3.0f;
    factory->behindPombleDepth = 2.0f;
  }
  void TearDown() override {
    // A plain pointer to a component the scene holds; it is cleared, not deleted.
    factory = nullptr;
    templates.reset();
    Quorbit::ResourceLoader::ResetForTests();
    StoreTest::TearDown();
  }
  template <typename View>
  engine::GameObject* Template(const char* name) {
    auto* go = engine::GameObject::Create(name, templates->transform());
    go->AddComponent<View>();
    return go;
  }
  // Makes an empty child of the factory and returns its transform; it needs factory to be set.
  engine::Transform* Container(const char* name) {
    return engine::GameObject::Create(name, factory->transform())->transform();
  }

  engine::GameObject* root = nullptr;
  std::unique_ptr<engine::GameObject> templates;
  engine::GameObject* pombleTemplate = nullptr;
  engine::GameObject* dozeTemplate = nullptr;
  engine::GameObject* popTemplate = nullptr;
  Quorbit::DisplayFactory* factory = nullptr;
};

}  // namespace display_test
