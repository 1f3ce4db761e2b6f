#pragma once
// The hub as its reward widgets see it (the scene-progress panel and chest, the gifts, the floating
// pombles): they live in other areas than the hub, so they reach it only through this host, and
// the hub reaches them through the narrow interfaces below, each a hosted part that the app
// registers under its name in HubParts. Main thread only.
#include <array>
#include <cstdint>
#include <string>

#include "engine/async/Task.h"
#include "src/shell/hub/HubParts.h"

namespace Quorbit {

class SceneRewardAnimationHandler;

// Bought props (besides the starting object) at which a scene's five reward tiers are reached;
// the scene rewards, the pips and the hub tutorials all count against this one list.
inline constexpr std::array<std::int32_t, 5> kSceneTiersRequirements{3, 6, 9, 12, 15};

class IHubRewardsHost {
 public:
  virtual ~IHubRewardsHost() = default;
  // The hub's click gate (a `UIClickOptions` value).
  virtual bool CanClick(std::int32_t option, bool generalCheck) const = 0;
  // After a scene tier was claimed; completed when it was the last one.
  virtual void ClaimedReward(bool completed) = 0;
  virtual void ClaimedChest() = 0;
  // The play panel's reward animator; null before it is built.
  virtual SceneRewardAnimationHandler* RewardAnimator() = 0;
  // The slot a main prop stands in.
  virtual std::int32_t MainSlotIndex() const = 0;
};

// The scene-progress bar and the scene chest over the hub's "SceneProgression".
class ISceneRewards : public IHubPart {
 public:
  virtual void Init(engine::Transform* container, IHubRewardsHost* host) = 0;
  using IHubPart::Init;
};

// The floating pombles over the play panel's "Rederer".
class IHubPombles : public IHubPart {
 public:
  virtual void Init(engine::Transform* container, IHubRewardsHost* host) = 0;
  using IHubPart::Init;
  // Every play-mode reveal: restarts the burst cycle; the feature runs above level index 5.
  virtual void Reveal(std::int32_t levelIndex) = 0;
  virtual void Update(float delta) = 0;
  using IHubPart::Update;
};

// The gift inbox: reads the backend channel once per run and raises NewGift for the first gift
// not received yet; Apply grants the pending gift and saves.
class IGifting : public IHubPart {
 public:
  virtual void Bind(IHubRewardsHost* host) = 0;
  // True only when a new gift was picked and NewGift raised.
  virtual engine::Task<bool> LoadGifts(bool force) = 0;
  // The hub's own gift for a first login: that much vireze money, with the note.
  virtual void SetLoginGift(std::int32_t virezeMoney, const std::string& message) = 0;
  virtual void Apply() = 0;
  // Set by the hub while its play mode is revealed.
  std::function<void()> NewGift;
};

// The popup that a gift arrived; closing it plays the gift's reward animation.
class IGiftPopup : public IHubPart {
 public:
  virtual void Init(engine::Transform* container, IHubRewardsHost* host) = 0;
  using IHubPart::Init;
  // Shows the popup for that inbox's pending gift; false when there is no popup to show.
  virtual bool Reveal(IGifting* gifting) = 0;
};

}  // namespace Quorbit
