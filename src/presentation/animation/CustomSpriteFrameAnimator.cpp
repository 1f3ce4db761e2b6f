/*
 * Plays a list of sprites on the object's renderer, one after another, each for its own length of
 * time. Awake finds the renderer and builds the table of per-frame durations; after that Step adds
 * up frame time and moves on whenever the current frame's duration is used up. The GotoAnd methods
 * and End change the same currentFrame, elapsed and isPlaying that Step works from. Code that
 * changes frames or frameOverrides later must call InitFrames again, since Step reads durations
 * from the table and not from the override list.
 */
#include "src/presentation/animation/CustomSpriteFrameAnimator.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Random.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/FieldReader.h"
#include "engine/time/Time.h"
#include "src/presentation/animation/AnimationFields.h"

namespace Quorbit {

void CustomSpriteFrameAnimator::Awake() {
  spriteRenderer = GetComponent<engine::SpriteRenderer>();
  if (!spriteRenderer) {
    SetEnabled(false);
    return;
  }
  InitFrames();
}

void CustomSpriteFrameAnimator::OnEnable() {
  if (resetOnEnable) Reset();
}

int CustomSpriteFrameAnimator::RandomFrame() const {
  const int count = static_cast<int>(frames.size());
  return count > 1 ? engine::Random::Range(0, count - 1) : 0;
}

// Spreads the override list into a table with one slot per frame, so a duration is found by index.
// When two overrides name the same frame, the later one wins.
void CustomSpriteFrameAnimator::InitFrames() {
  fullFrameOverride.assign(frames.size(), std::nullopt);
  for (const FrameOverrideData& o : frameOverrides)
    if (o.frame >= 0 && static_cast<std::size_t>(o.frame) < frames.size()) fullFrameOverride[static_cast<std::size_t>(o.frame)] = o;
  if (randomStartFrame) currentFrame = RandomFrame();
  RecalculateFrameDuration();
}

// An override beats fps: at fps 10 a frame lasts 0.1 s, but 0.5 s if its override says so. The
// size check also covers calls made before InitFrames has filled the table.
void CustomSpriteFrameAnimator::RecalculateFrameDuration() {
  float d = fps != 0.0f ? 1.0f / fps : 0.0f;
  if (currentFrame >= 0 && static_cast<std::size_t>(currentFrame) < fullFrameOverride.size() &&
      fullFrameOverride[static_cast<std::size_t>(currentFrame)])
    d = fullFrameOverride[static_cast<std::size_t>(currentFrame)]->frameDuration;
  // A zero duration would make the step loop forever.
  frameDuration = d > 0.0f ? d : kFallbackFrameDuration;
}

void CustomSpriteFrameAnimator::Show(int frame) {
  if (!spriteRenderer || frame < 0 || static_cast<std::size_t>(frame) >= frames.size()) return;
  spriteRenderer->SetSprite(frames[static_cast<std::size_t>(frame)]);
}

void CustomSpriteFrameAnimator::GotoAndPlay(int frame) {
  // Must come before the clamp, whose upper bound would be -1 for an empty list, below its lower
  // bound. With 8 frames, a request for 99 shows frame 7.
  if (frames.empty()) return;
  currentFrame = std::clamp(frame, 0, static_cast<int>(frames.size()) - 1);
  Show(currentFrame);
  isPlaying = true;
  elapsed = 0.0f;
}

void CustomSpriteFrameAnimator::GotoAndStop(int frame) {
  if (frames.empty()) return;
  currentFrame = std::clamp(frame, 0, static_cast<int>(frames.size()) - 1);
  Show(currentFrame);
  isPlaying = false;
  elapsed = 0.0f;
}

void CustomSpriteFrameAnimator::End() {
  isPlaying = false;
  switch (endLoopBehaviour) {
    case EndLoopBehaviour::ReturnToFirstFrame: GotoAndStop(0); break;
    case EndLoopBehaviour::StopOnLastFrame: break;
    case EndLoopBehaviour::Hide:
      // The order matters: GotoAndStop puts the first sprite on the renderer, so the sprite has to
      // be cleared after it for the object to vanish.
      GotoAndStop(0);
      if (spriteRenderer) spriteRenderer->SetSprite(nullptr);
      break;
  }
}

void CustomSpriteFrameAnimator::Step() {
  if (!isPlaying || frames.empty()) return;
  const int count = static_cast<int>(frames.size());
  elapsed += engine::Time::deltaTime();
  RecalculateFrameDuration();
  // A long frame can cover several sprites: at fps 12 without overrides, 0.2 s advances two frames
  // and leaves about 0.033 s for the next step.
  while (elapsed > frameDuration) {
    elapsed -= frameDuration;
    if (randomizeFrames) currentFrame = RandomFrame();
    // Tested only after the last frame's duration has run out, so that frame is held for its full
    // time before the ending.
    if (!loop && currentFrame == count - 1) {
      End();
      return;
    }
    currentFrame = (currentFrame + 1) % count;
    // The new frame may have its own duration, which the next round of the loop has to compare
    // against.
    RecalculateFrameDuration();
    Show(currentFrame);
  }
}

void CustomSpriteFrameAnimator::ReadFields(engine::FieldReader& in) {
  engine::Behaviour::ReadFields(in);
  in.Read("fps", fps);
  std::vector<std::string> addresses;
  if (in.Read("frames", addresses)) {
    frames.clear();
    for (const std::string& a : addresses) {
      auto sprite = engine::Sprite::Load(a);
      if (!sprite) in.FailMember("frames", "names a sprite that cannot be loaded: " + a);
      frames.push_back(std::move(sprite));
    }
  }
  if (const nlohmann::json* j = in.Member("frameOverrides"); j && !j->is_null()) {
    if (!j->is_array()) in.FailMember("frameOverrides", "is not a list");
    frameOverrides.clear();
    for (const auto& o : *j) {
      // The object check comes first because value() throws on anything else. A missing key yields
      // null, which fails the number tests just like a wrong type.
      if (!o.is_object() || !o.value("frame", nlohmann::json()).is_number_integer() ||
          !o.value("frameDuration", nlohmann::json()).is_number())
        in.FailMember("frameOverrides", "holds an entry without an integer frame and a numeric frameDuration");
      frameOverrides.push_back({o["frame"].get<int>(), o["frameDuration"].get<float>()});
    }
  }
  in.Read("isPlaying", isPlaying);
  in.Read("loop", loop);
  in.Read("randomizeFrames", randomizeFrames);
  in.Read("randomStartFrame", randomStartFrame);
  in.Read("resetOnEnable", resetOnEnable);
  int end = static_cast<int>(endLoopBehaviour);
  if (animation_fields::ReadEnum(in, "endLoopBehaviour", 2, end)) endLoopBehaviour = static_cast<EndLoopBehaviour>(end);
}

}  // namespace Quorbit
