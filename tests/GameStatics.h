#pragma once
// Back to a fresh process between two game starts in one test binary: the scenes and every object
// in them (the root view's and the singletons' persistent objects too) go without callbacks, then
// the static state a start fills is dropped: the root view and its screen factories, the hub's
// parts, the settings, the player service, the loaded localization, the asset facade's caches and
// loaders, analytics, timers, the engine's input, time, audio and platform stand-ins and a quit
// request. The closed registries (component types, behaviour models, powerups, goal types) are
// left: a game start registers them again and a second registration replaces the first.
#include "engine/app/Application.h"
#include "engine/assets/AssetStore.h"
#include "engine/async/MainThread.h"
#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/PlatformServices.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "src/assets/AtlasManager.h"
#include "src/assets/BundleLoader.h"
#include "src/assets/ResourceLoader.h"
#include "src/backend/settings/SkuSettings.h"
#include "src/foundation/TXTimer.h"
#include "src/level/LoadoutData.h"
#include "src/level/PowerUpHandler.h"
#include "src/menus/MenuData.h"
#include "src/menus/ThemeSlot.h"
#include "src/model/ThemeData.h"
#include "src/player/service/PlayerService.h"
#include "src/presentation/RedereRpriteLoader.h"
#include "src/presentation/Sound.h"
#include "src/presentation/display/CharacterSpriteLoaders.h"
#include "src/presentation/display/ObstacleSpriteLoader.h"
#include "src/services/analytics/AnalyticsManager.h"
#include "src/services/analytics/TXAnalytics.h"
#include "src/shell/hub/HubParts.h"
#include "src/shell/hub/IDailyRewardUI.h"
#include "src/shell/hub/IPombletoniumPopup.h"
#include "src/shell/hub/IPowerupStore.h"
#include "src/shell/root/UI.h"
#include "src/shell/root/UiScreens.h"
#include "src/shell/startup/Main.h"
#include "src/shell/startup/TXSplashScreen.h"
#include "src/shell/views/OnlineUtil.h"
#include "src/shell/views/RedererBallButton.h"
#include "src/shell/views/UiUtil.h"

namespace game_statics {

inline void ResetGameStatics() {
  // The objects first, while what their destructors reach is still there.
  engine::SceneManager::ResetForTests();
  Quorbit::UI::ResetForTests();
  Quorbit::UiScreenRegistry::ResetForTests();
  Quorbit::HubParts::ResetForTests();
  Quorbit::IDailyRewardUI::ResetForTests();
  Quorbit::IPombletoniumPopup::ResetForTests();
  Quorbit::IPowerupStore::ResetForTests();
  Quorbit::RedererBallButton::ResetGroupsForTests();
  Quorbit::UiUtil::ResetForTests();
  Quorbit::OnlineUtil::ResetForTests();
  Quorbit::TXSplashScreen::ResetForTests();
  Quorbit::Main::ResetForTests();
  Quorbit::ThemeData::ResetForTests();
  Quorbit::ThemeDataAssets::ResetForTests();
  Quorbit::ThemeSlot::ResetForTests();
  Quorbit::LoadoutData::ResetForTests();
  Quorbit::PowerUpHandler::ResetForTests();
  Quorbit::RedereRpriteLoader::ResetForTests();
  Quorbit::ObstacleSpriteLoader::ResetForTests();
  Quorbit::VirezeSpriteLoader::ResetForTests();
  Quorbit::PowerupSpriteLoader::ResetForTests();
  Quorbit::Sound::ResetForTests();
  Quorbit::SkuSettings::ResetForTests();
  // The service's test reset keeps players in memory; a fresh process loads and saves the
  // player's files in the persistent data folder.
  Quorbit::PlayerService::ResetForTests();
  Quorbit::PlayerService::SetPlayerDataRootPath({});
  // Its test reset turns reporting off; a fresh process reports.
  Quorbit::AnalyticsManager::ResetForTests();
  Quorbit::AnalyticsManager::enabled = true;
  Quorbit::TXAnalytics::ResetForTests();
  Quorbit::TXTimer::ResetForTests();
  Quorbit::BundleLoader::ResetForTests();
  Quorbit::AtlasManager::ResetForTests();
  Quorbit::ResourceLoader::ResetForTests();
  engine::AssetStore::ResetForTests();
  engine::WebRequest::ResetForTests();
  engine::PlatformServices::ResetForTests();
  engine::Input::ResetForTests();
  engine::EventSystem::ResetForTests();
  engine::Audio::ResetForTests();
  engine::Time::Reset();
  engine::MainThread::Reset();
  // A game that quit would stop the next start's frame loop at its first frame.
  engine::Application::ResetQuitForTests();
}

}  // namespace game_statics
