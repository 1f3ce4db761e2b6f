#pragma once
// The engine component through which the game gets its one current player: the configuration,
// and, at the component's creation step (Awake, or the first load of a component never placed in
// a scene), the per-player options, the device-level anonymous id and the backend client.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/scene/Behaviour.h"
#include "src/backend/endpoints/Api.h"
#include "src/backend/transport/Environments.h"
#include "src/backend/transport/Logger.h"
#include "src/foundation/JsonSettings.h"
#include "src/player/files/PasswordGenerator.h"
#include "src/player/files/SaveStrategy.h"
#include "src/player/sdk/PlayerOptions.h"

namespace Tessaro {
class SkuSettingsHelper;
}

namespace Tessaro::Players {

struct PlayerServiceConfiguration {
  std::int32_t AppID = 0;
  std::int32_t SkuID = 0;
  // The sku signing secret; never logged.
  std::optional<std::string> SkuSignature;
  std::string PlayerSaveFileName = "Profile.Save";
  std::int32_t AutoCheckPlaySessionPeriodSeconds = 30;
  std::int32_t AutoSyncPeriodSeconds = 600;
  std::int32_t TimeoutSeconds = 10;
  Environments Environment = Environments::STAGING;
  bool copySessionIDToAPI = true;
  std::optional<Quorbit::JsonSettings> JsonSettingsForVantuHttp;
  std::optional<Quorbit::JsonSettings> JsonSettingsForPlayerDataAndFileStorage;
  // Absent: a PlayerSavePasswordGenerator for AppID.
  std::shared_ptr<Files::PasswordGenerator> PasswordGeneratorForPlayerSaves;
  std::int32_t PasswordVersionForPlayerSaves = 255;
  // Empty: the engine's persistent data folder.
  std::string PlayerDataRootPath;
  Files::SaveStrategy PlayerDataSaveStrategy = Files::SaveStrategy::ReplaceOnDispose;
  bool IgnoreUnreadableFiles = false;
  std::optional<std::string> NoVantuIDOverride;
};

class PlayerServiceComponent : public engine::Behaviour {
 public:
  PlayerServiceComponent();
  PlayerServiceComponent(const PlayerServiceComponent& other);
  PlayerServiceComponent& operator=(const PlayerServiceComponent&) = delete;
  ~PlayerServiceComponent() override;

  const std::shared_ptr<MultiLevelLogger> Logger = std::make_shared<MultiLevelLogger>();
  const std::shared_ptr<Tessaro::Api>& Vantu() const { return vantu_; }
  const std::optional<Api::Parameters>& ApiParameters() const { return parameters_; }
  Environments Environment() const { return environment_; }
  const PlayerOptions& Options() const { return options_; }
  PlayerServiceConfiguration Configuration;
  static std::string Version() { return Api::VERSION; }

  // A remote-settings fetcher over the configuration's ids, secret and environment.
  std::unique_ptr<SkuSettingsHelper> CreateSkuSettingsHelper() const;

  // Runs the creation step once; a failure leaves it to be run again. ArgumentException naming
  // the field for a period of 0 or less.
  void EnsureCreated();
  bool Created() const { return created_; }

  void Awake() override;
  void OnDestroy() override;

 protected:
  // The creation step; a derived service adds its own part after calling this one.
  virtual void Create();
  // The destruction step.
  virtual void Destroyed() {}

 private:
  std::shared_ptr<Tessaro::Api> vantu_;
  std::optional<Api::Parameters> parameters_;
  Environments environment_ = Environments::STAGING;
  PlayerOptions options_;
  bool created_ = false;
};

}  // namespace Tessaro::Players
