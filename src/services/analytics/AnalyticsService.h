#pragma once
// The base of every analytics back end. The singleton (TXAnalytics) resets and initialises the
// services of this platform, offers them events and drives them once per frame.
#include <cstdint>
#include <string>

#include "engine/assets/AssetReader.h"
#include "src/services/analytics/AnalyticsData.h"

namespace Quorbit {

class AnalyticsService : public engine::ScriptableObject {
 public:
  bool Initialised = false;
  bool Enabled = false;
  std::int32_t DoNotTrack = 0;

  virtual void Reset();
  virtual void Init(bool isStaging, const std::string& buildId);
  // Seconds of real (unscaled) frame time.
  virtual void Process(float dt);
  virtual void AppPause(bool pauseStatus);
  virtual void AppWillQuit();
  virtual void DidReceiveMemoryWarning();
  virtual void SetUser(const std::string& name);
  // The service may add columns to the event; the same object goes on to the next service.
  virtual void SendDataEventWithID(const std::string& userId, AnalyticsData& data);
  // Accepts only filter 0 (All).
  virtual bool PassFilter(std::int32_t eventFilter);
};

}  // namespace Quorbit
