// Which events a clip fires over a stretch of playing time, and which clip lengths a file may give.
#include <gmock/gmock.h>

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {
namespace {

using ::testing::HasSubstr;

// The straightforward definition: every cycle from the one holding `from` to the one holding
// `to`, each event of each cycle. Fine for a handful of cycles, which is all these tests use.
std::vector<const AnimationEvent*> EventsByScanningCycles(const AnimationClip& clip, double from, double to,
                                                          std::size_t maxEvents) {
  std::vector<const AnimationEvent*> out;
  const auto& events = clip.events();
  if (events.empty() || !(to > from)) return out;
  if (!clip.isLooping() || !(clip.length() > 0.0f)) {
    for (const auto& e : events)
      if (from < e.time && e.time <= to && out.size() < maxEvents) out.push_back(&e);
    return out;
  }
  const double len = clip.length();
  for (double k = std::max(0.0, std::floor(from / len)); k <= std::floor(to / len); k += 1.0)
    for (const auto& e : events) {
      const double t = e.time + k * len;
      if (from < t && t <= to && out.size() < maxEvents) out.push_back(&e);
    }
  return out;
}

std::unique_ptr<AnimationClip> ClipWithEvents(float length, ClipWrap wrap, std::vector<float> times) {
  auto clip = std::make_unique<AnimationClip>("Test");
  for (std::size_t i = 0; i < times.size(); ++i) {
    AnimationEvent e;
    e.time = times[i];
    e.functionName = "On" + std::to_string(i);
    clip->AddEvent(e);
  }
  clip->SetLength(length);
  clip->SetWrap(wrap);
  return clip;
}

struct ClipShape {
  const char* name;
  float length;
  ClipWrap wrap;
  std::vector<float> times;
};

TEST(AnimationClipEvents, FireAsTheCycleByCycleDefinitionForEveryFrameShape) {
  const ClipShape clips[] = {
      {"one second", 1.0f, ClipWrap::Loop, {0.0f, 0.25f, 0.5f, 1.0f}},
      {"inexact length", 0.6f, ClipWrap::Loop, {0.0f, 0.15f, 0.3f, 0.45f, 0.6f}},
      {"shortest allowed", AnimationClip::kMinLength, ClipWrap::Loop, {0.0f, AnimationClip::kMinLength / 2}},
      {"event past the end", 1.0f, ClipWrap::Loop, {0.5f, 1.5f}},
      {"same time twice", 0.5f, ClipWrap::Loop, {0.2f, 0.2f}},
      {"once", 1.0f, ClipWrap::Once, {0.0f, 0.5f, 1.0f}},
      {"still pose", 0.0f, ClipWrap::Loop, {0.0f}},
  };
  const double starts[] = {0.0, 0.25, 0.6, 1.0, -0.1, -3.0, 1000.3, 123456.78};
  const double steps[] = {1.0 / 60.0, 0.016, 0.25, 0.5, 2.5, 0.0};
  const std::size_t caps[] = {256, 3, 0};
  for (const auto& shape : clips) {
    const auto clip = ClipWithEvents(shape.length, shape.wrap, shape.times);
    for (double start : starts)
      for (double step : steps)
        for (std::size_t cap : caps) {
          // A run of frames, so every boundary between two frames is crossed once.
          double from = start;
          for (int frame = 0; frame < 90; ++frame) {
            const double to = from + step;
            ASSERT_EQ(clip->EventsBetween(from, to, cap), EventsByScanningCycles(*clip, from, to, cap))
                << shape.name << " from " << from << " to " << to << " cap " << cap;
            from = to;
          }
        }
  }
}

TEST(AnimationClipEvents, ATinyLengthFarIntoPlayEndsAndFiresOnlyEventsInTheWindow) {
  // 1e-9 s cycles 1e8 s in: more cycles than a double counts one by one.
  struct Case {
    const char* name;
    std::vector<float> times;
    bool fires;  // only the event at 0 falls in the window
  } cases[] = {{"no event in the window", {0.5f}, false}, {"an event every cycle", {0.0f, 0.5f}, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto clip = ClipWithEvents(1e-9f, ClipWrap::Loop, c.times);
    const auto events = clip->EventsBetween(1e8, 1e8 + 0.016, 16);
    EXPECT_EQ(events.empty(), !c.fires);
    EXPECT_LE(events.size(), 16u);
    for (const AnimationEvent* e : events) EXPECT_EQ(e->functionName, "On0");
  }
}

struct LengthCase {
  const char* name;
  const char* json;
  bool accepted;
};

TEST(AnimationClipLength, FilesBelowTheShortestCycleAreRejectedNamingTheFile) {
  const LengthCase cases[] = {
      {"explicit tiny", R"({ "length": 1e-9, "events": [ { "t": 0, "function": "F" } ] })", false},
      {"explicit just below", R"({ "length": 0.00009 })", false},
      {"fitted from keys", R"({ "curves": [ { "property": "alpha", "keys": [[0, 0], [0.00005, 1]] } ] })", false},
      {"fitted from an event", R"({ "events": [ { "t": 0.00002, "function": "F" } ] })", false},
      {"shortest allowed", R"({ "length": 0.0001 })", true},
      {"still pose, explicit", R"({ "length": 0, "curves": [ { "property": "alpha", "keys": [[0, 1]] } ] })", true},
      {"still pose, fitted", R"({ "curves": [ { "property": "alpha", "keys": [[0, 1]] } ] })", true},
      {"ordinary", R"({ "length": 0.6, "wrap": "Loop" })", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto json = nlohmann::json::parse(c.json);
    if (c.accepted) {
      EXPECT_NO_THROW(AnimationClip::FromJson(json, "Animations/Blink.anim.json"));
      continue;
    }
    try {
      AnimationClip::FromJson(json, "Animations/Blink.anim.json");
      ADD_FAILURE() << "accepted";
    } catch (const AnimationDataException& e) {
      EXPECT_THAT(e.what(), HasSubstr("Animations/Blink.anim.json"));
      EXPECT_THAT(e.what(), HasSubstr("length"));
    }
  }
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Clip files name an event's object by asset address; the text is kept as written and resolved
// only when the event fires, so a clip loads even before the asset it names.
TEST(AnimationClipEventFields, EveryParameterIsReadFromTheFile) {
  auto clip = AnimationClip::FromJson(nlohmann::json::parse(R"({ "length": 1, "events": [
      { "t": 0.5, "function": "PlaySound", "string": "s", "float": 0.25, "int": 3,
        "object": "Data/Audio/Sounds/Pop.asset" },
      { "t": 0.75, "function": "Plain" } ] })"),
                                      "fields");
  ASSERT_EQ(clip->events().size(), 2u);
  const auto& full = clip->events()[0];
  EXPECT_EQ(full.stringParameter, "s");
  EXPECT_FLOAT_EQ(full.floatParameter, 0.25f);
  EXPECT_EQ(full.intParameter, 3);
  EXPECT_EQ(full.objectReferenceParameter, "Data/Audio/Sounds/Pop.asset");
  EXPECT_EQ(clip->events()[1].objectReferenceParameter, "");
}

}  // namespace
}  // namespace engine
