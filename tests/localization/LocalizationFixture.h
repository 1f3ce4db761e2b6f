/*
 * Gives each test a fresh localization manager and resets the process-wide engine state around it.
 * SetUp prepares the main thread, culture, preferences, log and asset catalog first, then creates
 * the manager, registers its languages and initialises it; TearDown starts with the manager. Tests
 * start a task and drive it with Finish or Switch, which pump frames until it completes.
 */
#pragma once
// A manager over tests/fixtures/localization: English, German, Arabic (addressable tables and
// fonts), French (built-in resources), Spanish (a broken XML table) and Portuguese_Brazil (no
// table). Preferences in memory, a bound main thread, a pump that runs one frame of loads.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/app/Application.h"
#include "engine/assets/AssetStore.h"
#include "engine/async/MainThread.h"
#include "engine/i18n/CultureInfo.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/ui/FontAsset.h"
#include "src/localization/LocalizationManager.h"

namespace loc_test {

inline const std::filesystem::path kFixture = std::filesystem::path(QUORBIT_FIXTURES_DIR) / "localization";

class LocalizationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::MainThread::Reset();
    engine::MainThread::Bind();
    engine::SceneManager::ResetForTests();
    engine::FontAsset::ResetForTests();
    engine::Application::ResetForTests();
    // Starts from the invariant culture, so that formatting does not begin with the locale of the
    // machine running the tests.
    engine::CultureInfo::SetCurrentCulture(engine::CultureInfo::InvariantCulture());
    prefs = engine::PlayerPrefs::UseMemory();
    log = std::make_shared<engine::CapturingLogSink>();
    // The sink in use before is kept for TearDown to put back; the capturing one stays reachable
    // through log, where tests search the messages.
    previousSink = engine::Debug::SetSink(log);
    engine::AssetStore::SetCatalog(std::make_shared<const engine::AssetCatalog>(engine::AssetCatalog::Build(kFixture)));
    manager = std::make_shared<Quorbit::LocalizationManager>();
    using Quorbit::Language;
    Add(Language::English, "Loc/English.csv", "Fonts/English");
    Add(Language::German, "Loc/German.csv", "Fonts/German");
    Add(Language::Arabic, "Loc/Arabic.csv", "Fonts/Arabic");
    Add(Language::French, "Assets/Resources/Loc/French.xml", "Assets/Resources/Fonts/French");
    Add(Language::Spanish, "Loc/Broken.xml", "Fonts/Spanish");
    Add(Language::Portuguese_Brazil, "", "Fonts/Portuguese");
    manager->Initialise(false);
  }
  void TearDown() override {
    // The manager goes first, while the catalog, log sink and preferences it works with are still
    // installed.
    manager.reset();
    engine::SceneManager::ResetForTests();
    engine::AssetStore::SetCatalog(nullptr);
    engine::Debug::SetSink(previousSink);
    engine::PlayerPrefs::SetBackend(nullptr);
    engine::FontAsset::ResetForTests();
    engine::CultureInfo::SetCurrentCulture(nullptr);
    engine::MainThread::Reset();
  }
  void Add(Quorbit::Language l, const char* table, const char* fonts) {
    manager->supportedLanguages.Add(l, Quorbit::LanguageResource{table, fonts});
  }
  static void Pump(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      engine::MainThread::Pump();
      // Destroys are processed after the posted work, so an object that a callback marks for
      // destruction goes in the same frame.
      engine::SceneRuntime::ProcessDestroys();
    }
  }
  // Pumps until the task is done (at most 50 frames).
  template <typename T>
  static void Finish(const engine::Task<T>& task) {
    // The limit turns a task that never completes into a failed assertion instead of a hanging
    // run. ASSERT_TRUE leaves only this function: the result of an unfinished task is not read,
    // but the calling test goes on.
    for (int i = 0; i < 50 && !task.IsCompleted(); ++i) Pump();
    ASSERT_TRUE(task.IsCompleted());
    task.Result();
  }
  // Runs the switch to its end, so the lines after a call see the final state.
  void Switch(Quorbit::Language l) { Finish(manager->UpdateLanguageAsync(l)); }

  std::shared_ptr<engine::MemoryPreferences> prefs;
  std::shared_ptr<engine::CapturingLogSink> log;
  std::shared_ptr<engine::ILogSink> previousSink;
  std::shared_ptr<Quorbit::LocalizationManager> manager;
};

}  // namespace loc_test
