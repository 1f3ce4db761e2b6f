/*
 * Turns the component's Configuration into what a player load works with: the player options, the
 * backend Api and the id parameters. Creation goes through EnsureCreated, which runs Create until
 * it has succeeded once. Values are read from Configuration at that moment, so it must be filled
 * in before then. The settings helper stands apart and reads Configuration on each call.
 */
#include "src/player/service/PlayerServiceComponent.h"

#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "src/backend/settings/Analytics.h"
#include "src/backend/settings/SkuSettingsHelper.h"
#include "src/foundation/Exceptions.h"
#include "src/player/files/PlayerSavePasswordGenerator.h"

namespace Tessaro::Players {

PlayerServiceComponent::PlayerServiceComponent() = default;
// A copy is a component of its own: the configuration, nothing created yet.
PlayerServiceComponent::PlayerServiceComponent(const PlayerServiceComponent& other)
    : engine::Behaviour(other), Configuration(other.Configuration) {}
PlayerServiceComponent::~PlayerServiceComponent() = default;

void PlayerServiceComponent::Awake() {
  // A creation step that fails here (settings missing, a bad period) must not take the scene
  // down with it: it is logged, and the first load runs it again and fails with the error.
  try {
    EnsureCreated();
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("Vantu - the player service could not be created: ") + e.what());
  }
}
void PlayerServiceComponent::OnDestroy() { Destroyed(); }

void PlayerServiceComponent::EnsureCreated() {
  // The flag is set only after Create returns, so a throw leaves it false and the next call starts
  // Create again from the top.
  if (created_) return;
  Create();
  created_ = true;
}

void PlayerServiceComponent::Create() {
  const PlayerServiceConfiguration& c = Configuration;
  // A period of 0 would check (and sync) on every frame, a negative one never wait.
  if (c.AutoCheckPlaySessionPeriodSeconds <= 0)
    throw Quorbit::ArgumentException("AutoCheckPlaySessionPeriodSeconds must be above 0", "AutoCheckPlaySessionPeriodSeconds");
  if (c.AutoSyncPeriodSeconds <= 0)
    throw Quorbit::ArgumentException("AutoSyncPeriodSeconds must be above 0", "AutoSyncPeriodSeconds");
  Logger->Log(LogLevel::INFO, "Vantu - initialising Player Service v{0}, connecting to {1} and {2}", Version(),
              UrlsExtensions::ApiUrl(c.Environment), UrlsExtensions::CdnUrl(c.Environment));
  // Members are written only from here on, so a rejected period leaves them as they were.
  environment_ = c.Environment;

  PlayerOptions options;
  options.PlayerDataFileName = c.PlayerSaveFileName;
  options.AutoCheckPlaySessionPeriodSeconds = c.AutoCheckPlaySessionPeriodSeconds;
  options.AutoSyncPeriodSeconds = c.AutoSyncPeriodSeconds;
  options.JsonSettingsForPlayerDataAndFileStorage =
      c.JsonSettingsForPlayerDataAndFileStorage.value_or(Quorbit::JsonSettings::DefaultJsonSettingsForPlayerDataAndFileStorage);
  std::shared_ptr<Files::PasswordGenerator> generator = c.PasswordGeneratorForPlayerSaves;
  if (!generator) generator = std::make_shared<Files::PlayerSavePasswordGenerator>(c.AppID);
  // The version can only be lowered: with a generator at 3, a configured 2 sets it to 2, while a
  // configured 5 leaves it at 3. A generator taken from Configuration is shared, not copied, so
  // the change also reaches other holders of it, such as a copied component.
  if (c.PasswordVersionForPlayerSaves < generator->LatestVersion()) generator->SetLatestVersion(c.PasswordVersionForPlayerSaves);
  options.PasswordGeneratorForPlayerSaves = generator;
  options.PlayerDataRootPath = c.PlayerDataRootPath.empty() ? engine::Application::persistentDataPath() : c.PlayerDataRootPath;
  options.PlayerDataSaveStrategy = c.PlayerDataSaveStrategy;
  options.IgnoreUnreadableFiles = c.IgnoreUnreadableFiles;
  options_ = options;

  ApiOptions apiOptions;
  apiOptions.Environment = c.Environment;
  apiOptions.Timeout = Quorbit::TimeSpan::FromSeconds(c.TimeoutSeconds);
  apiOptions.copySessionIDToAPI = c.copySessionIDToAPI;
  apiOptions.JsonSettingsForVantuHttp = c.JsonSettingsForVantuHttp.value_or(ApiOptions::DefaultJsonSettingsForVantuHttp);

  std::string device;
  // A non-empty override is used exactly as given, without the prefix; an empty one counts as not
  // set. Otherwise a device identifier of "abc" gives "no_vantuabc", and with neither the id stays
  // empty.
  if (c.NoVantuIDOverride && !c.NoVantuIDOverride->empty()) {
    device = *c.NoVantuIDOverride;
  } else if (const std::string& id = engine::Application::deviceUniqueIdentifier(); !id.empty()) {
    device = "no_vantu" + id;
  }
  Analytics::SetNoVantuID(device);
  const std::string secret = c.SkuSignature.value_or("");
  vantu_ = std::make_shared<Tessaro::Api>(device, c.AppID, c.SkuID, secret, c.Environment, apiOptions);
  // emplace replaces an earlier value, so running Create again after a failure is fine here.
  parameters_.emplace(c.AppID, c.SkuID, secret);
}

std::unique_ptr<SkuSettingsHelper> PlayerServiceComponent::CreateSkuSettingsHelper() const {
  // Needs no earlier Create, and sees Configuration changes made after creation, which the Api
  // built there does not.
  return std::make_unique<SkuSettingsHelper>(Configuration.AppID, Configuration.SkuID, Configuration.SkuSignature.value_or(""),
                                             Configuration.Environment, Quorbit::TimeSpan::Zero);
}

}  // namespace Tessaro::Players
