#pragma once
// The analytics singleton: a settings asset ("Data/Analytics/TXAnalytics.asset") listing the
// analytics services and the switches that decide which events go out. Producers call the
// static operations; each forwards to the loaded singleton and does nothing while none is
// loaded. Initialise resets and initialises the services of the running platform and drives
// them once per frame, at the frame's end, on the routine runner. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/async/Routine.h"
#include "engine/core/Event.h"
#include "src/foundation/ScriptableObjectSingleton.h"
#include "src/services/analytics/AnalyticsData.h"
#include "src/services/analytics/AnalyticsService.h"

namespace Quorbit {

class TXAnalytics : public ScriptableObjectSingleton<TXAnalytics> {
 public:
  static constexpr std::string_view TYPE_NAME = "TXAnalytics";
  static constexpr std::string_view kAddress = "Data/Analytics/TXAnalytics.asset";

  using SendHookDelegate = std::function<void(const AnalyticsData&)>;

  struct AnalyticsServiceDescriptor {
    std::shared_ptr<AnalyticsService> service;
    // Comma-separated platform names; empty serves every platform.
    std::string platforms;
    // One bit per named platform (its number modulo 64); 0 stands for every platform.
    std::int64_t PlatformMask = 0;
  };
  struct AnalyticsServicesContainer {
    std::vector<AnalyticsServiceDescriptor> items;
  };

  TXAnalytics() : ScriptableObjectSingleton<TXAnalytics>("TXAnalytics") {}
  ~TXAnalytics() override;

  // ---- configured ----
  bool eventsEnabled = false;
  bool forceSendAll = false;
  AnalyticsServicesContainer analyticsServices;

  // ---- run time ----
  std::optional<std::string> userVantuId;
  std::int64_t platformMask = 0;
  std::map<AnalyticsEventGroup, AnalyticsGroupSettings> groupSettings;
  SendHookDelegate sendHook;

  // ---- static operations (nothing without a loaded singleton) ----
  static void Initialise(bool isStaging, std::optional<std::string> buildId);
  static void Send(AnalyticsData data, AnalyticsEventGroup eventGroup, std::int32_t eventFilter);
  static void OnPlayerLoaded(std::optional<std::string> playerId);
  static std::optional<std::string> UserId();
  // "no_vantu" and this device's id; needs no singleton.
  static std::string NonVantuId();
  static void SetSendHook(SendHookDelegate hook);
  static void SetDoNotTrack(std::int32_t age);
  static bool EventsEnabled();
  static void SetEventsEnabled(bool value);
  // The first listed service that is a T, whatever its platform.
  template <class T>
  static T* GetService() {
    TXAnalytics* self = Instance();
    if (!self) return nullptr;
    for (const auto& d : self->analyticsServices.items)
      if (auto* s = dynamic_cast<T*>(d.service.get())) return s;
    return nullptr;
  }

  // ---- notifications of the singleton object ----
  void DidReceiveMemoryWarning();
  void OnApplicationPause(bool pauseStatus);
  void OnApplicationQuit();

  // Whether the singleton in use has been initialised, and with what.
  static bool IsInitialised();
  static bool IsStaging();
  static const std::string& BuildId();

  // ---- the asset ----
  // Throws std::invalid_argument naming the member (and the service asset it refers to).
  static std::shared_ptr<TXAnalytics> FromJson(const nlohmann::json& j);
  // The readers of this asset and of the shipped service.
  static void RegisterDataAssets();
  // Loads the singleton asset and keeps it for the run. A missing or bad asset is logged as an
  // error naming the asset and member, and leaves no singleton (analytics then does nothing).
  static bool LoadShipped(std::string_view address = kAddress);
  // Keeps a singleton made in code (the tools, tests) for the run.
  static void Keep(std::shared_ptr<TXAnalytics> analytics);
  // Drops the kept singletons and every recorded state.
  static void ResetForTests();

 private:
  void _Initialise(bool isStaging, const std::optional<std::string>& buildId);
  void _Send(AnalyticsData& data, AnalyticsEventGroup eventGroup, std::int32_t eventFilter);
  std::optional<std::string> _UserId() const;
  bool ServesThisPlatform(const AnalyticsServiceDescriptor& descriptor) const;
  // The initialised services of this platform that take the filter (-1: any), in list order.
  std::vector<std::shared_ptr<AnalyticsService>> Targets(std::int32_t eventFilter) const;
  static engine::Routine FrameRoutine(engine::Ref<TXAnalytics> self);

  engine::EventToken lowMemoryToken_;
  bool initialised_ = false;
  bool isStaging_ = false;
  std::string buildId_;
};

}  // namespace Quorbit
