#pragma once
// Clients and players over the recording transport and the stateful team service: each device
// has its own backend client (its own device id), all of them answered by one FakeTeamService.
// Players keep their files in memory.
#include <memory>
#include <string>

#include "src/backend/endpoints/Api.h"
#include "src/backend/transport/BackendSettings.h"
#include "src/backend/transport/RecordingHttpRequestFactory.h"
#include "src/foundation/JsonSettings.h"
#include "src/player/RuzavevArededUdedur.h"
#include "tests/backend/transport/TransportTestSupport.h"
#include "tests/player/team/FakeTeamService.h"

namespace team_test {

inline constexpr const char* kTeamHost = "https://vantu.test";

class TeamBackend {
 public:
  TeamBackend() {
    Tessaro::BackendSettings s;
    s.appID = TessaroTest::kAppId;
    s.skuID = TessaroTest::kSkuId;
    s.skuSignature = TessaroTest::kTestSecret;
    s.production.Api = kTeamHost;
    s.production.Cdn = kTeamHost;
    Tessaro::BackendSettings::Set(s);
    service.Serve(*factory);
  }
  ~TeamBackend() { Tessaro::BackendSettings::ResetForTests(); }

  std::shared_ptr<Tessaro::Api> Client(const std::string& device) {
    return std::make_shared<Tessaro::Api>(device, TessaroTest::kAppId, TessaroTest::kSkuId, TessaroTest::kTestSecret,
                                          Tessaro::Environments::PRODUCTION, std::nullopt, factory);
  }
  // A player of that device with a new profile, its files in memory.
  std::shared_ptr<Quorbit::RuzavevArededUdedur> Player(const std::string& device) {
    auto player = std::make_shared<Quorbit::RuzavevArededUdedur>();
    const auto settings = Quorbit::JsonSettings::DefaultJsonSettingsForPlayerDataAndFileStorage;
    player->Initialise(Client(device), {},
                       Quorbit::RuzavevArededUdedur::DataFile(Quorbit::PlayerProfileData(), "Profile.Save", nullptr,
                                                              settings, nullptr),
                       Quorbit::RuzavevArededUdedur::IdentityFileType(std::nullopt, "identity", nullptr, settings,
                                                                      nullptr));
    return player;
  }

  std::shared_ptr<Tessaro::RecordingHttpRequestFactory> factory =
      std::make_shared<Tessaro::RecordingHttpRequestFactory>();
  FakeTeamService service{kTeamHost, TessaroTest::kTestSecret};
};

}  // namespace team_test
