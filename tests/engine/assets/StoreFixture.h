/*
 * Puts the process-wide engine state in a known condition around each test. SetUp clears the main
 * thread, scene manager and data-asset registry, then registers two types and installs a catalogue
 * built from the fixture directory. TearDown withdraws the catalogue first and resets the rest
 * after it. Nothing here runs queued work on its own: a test calls Pump to move tasks and destroys
 * forward.
 */
#pragma once
// A store over tests/fixtures/store with its own catalogue, a bound main thread and a clean scene
// manager; data-asset types TestLoadout and OtherAsset registered.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/assets/Assets.h"
#include "engine/assets/DataAssets.h"
#include "engine/async/MainThread.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneRuntime.h"

namespace store_test {

inline const std::filesystem::path kStoreFixture = std::filesystem::path(QUORBIT_FIXTURES_DIR) / "store";

struct TestLoadout : engine::ScriptableObject {
  int power = 0;
};
struct OtherAsset : engine::ScriptableObject {};

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::MainThread::Reset();
    engine::MainThread::Bind();
    engine::SceneManager::ResetForTests();
    engine::DataAssetRegistry::ResetForTests();
    engine::DataAssetRegistry::Register<TestLoadout>("TestLoadout", [](const nlohmann::json& j) {
      auto l = std::make_shared<TestLoadout>();
      auto p = j.find("power");
      // A missing "power" leaves 0, but 2.5 must throw here because get<int> would quietly turn it
      // into 2.
      if (p != j.end() && !p->is_number_integer()) throw std::invalid_argument("\"power\" must be an integer");
      if (p != j.end()) l->power = p->get<int>();
      return l;
    });
    engine::DataAssetRegistry::Register<OtherAsset>("OtherAsset",
                                                    [](const nlohmann::json&) { return std::make_shared<OtherAsset>(); });
    engine::AssetStore::SetCatalog(
        std::make_shared<const engine::AssetCatalog>(engine::AssetCatalog::Build(kStoreFixture)));
  }
  void TearDown() override {
    engine::AssetStore::SetCatalog(nullptr);
    engine::DataAssetRegistry::ResetForTests();
    engine::SceneManager::ResetForTests();
    engine::MainThread::Reset();
  }
  // One frame's worth: the task pump, then the end-of-frame destroys.
  static void Pump(int times = 1) {
    for (int i = 0; i < times; ++i) {
      // Destroys come second, so one requested by a task resumed in this pass is handled in the
      // same pass.
      engine::MainThread::Pump();
      engine::SceneRuntime::ProcessDestroys();
    }
  }
};

}  // namespace store_test
