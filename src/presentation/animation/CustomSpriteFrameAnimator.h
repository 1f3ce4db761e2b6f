#pragma once
// A flip-book on the sprite renderer of its own object: frames at fps, with per-frame durations
// from frameOverrides, looping or ending by endLoopBehaviour, with optional random start and
// random frames. Without a sprite renderer the component disables itself when created; without
// frames it does nothing. A frame whose duration is not positive counts as 0.0833 s; an override
// for a frame outside the list is ignored.
//
// Scene fields: "fps", "frames" (sprite addresses), "frameOverrides" ([{"frame": i,
// "frameDuration": s}]), "isPlaying", "loop", "randomizeFrames", "randomStartFrame",
// "resetOnEnable", "endLoopBehaviour" (0 Hide, 1 StopOnLastFrame, 2 ReturnToFirstFrame).
#include <memory>
#include <optional>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace Quorbit {

enum class EndLoopBehaviour { Hide = 0, StopOnLastFrame = 1, ReturnToFirstFrame = 2 };

struct FrameOverrideData {
  int frame = 0;
  float frameDuration = 0.0f;
};

class CustomSpriteFrameAnimator : public engine::Behaviour {
 public:
  static constexpr float kFallbackFrameDuration = 0.0833f;

  void InitFrames();
  void RecalculateFrameDuration();
  void Play() { isPlaying = true; }
  void Stop() { isPlaying = false; }
  void GotoAndPlay(int frame);
  void GotoAndStop(int frame);
  virtual void Reset() { GotoAndPlay(0); }
  // The frame step (Update calls it).
  void Step();

  float fps = 12.0f;
  std::vector<std::shared_ptr<engine::Sprite>> frames;
  std::vector<FrameOverrideData> frameOverrides;
  int currentFrame = 0;
  float elapsed = 0.0f;
  std::vector<std::optional<FrameOverrideData>> fullFrameOverride;
  float frameDuration = 0.0f;
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  bool isPlaying = true;
  bool loop = true;
  bool randomizeFrames = false;
  bool randomStartFrame = false;
  bool resetOnEnable = true;
  EndLoopBehaviour endLoopBehaviour = EndLoopBehaviour::Hide;

  void ReadFields(engine::FieldReader& in) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override { Step(); }

 private:
  void Show(int frame);
  void End();
  int RandomFrame() const;
};

}  // namespace Quorbit
