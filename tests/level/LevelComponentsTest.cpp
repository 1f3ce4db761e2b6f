// The level's editor components as scene files carry them.
#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneSerializer.h"
#include "src/level/CirclePath.h"
#include "src/level/LevelDetails.h"
#include "src/level/LinePath.h"

namespace Quorbit {
namespace {

TEST(LevelComponents, SceneFilesReadAndWriteTheirFields) {
  // Has to run before the load, which must turn the three "type" strings in the text into
  // component objects.
  RegisterLevelComponents();
  const char* text = R"({ "name": "Editor", "roots": [ { "name": "Level", "transform": {}, "components": [
      { "type": "LevelDetails", "timedLevel": true, "numberOfAttempts": 7, "redereRcale": 0.75,
        "allowedVirezes": [0, 16, 11] },
      { "type": "CirclePath", "centerPoint": [1, 2, 3], "radius": 40, "startAmount": 0.25,
        "counterClockwise": true, "speed": 0.5, "travelType": 2 },
      { "type": "LinePath", "startPoint": [-10, 0, 0], "endPoint": [10, 5, 0],
        "speed": 2, "travelType": 1 } ] } ] })";
  auto root = engine::SceneSerializer::LoadTemplateText(text, "Editor.template.json");
  // Applied first to the object read from the text and then to the one read from its saved form,
  // so a field that is read but not written passes the first call and fails the second. The ASSERT
  // macros return from the lambda, so it has to return void.
  const auto check = [](const engine::GameObject& object) {
    const auto* details = object.GetComponent<LevelDetails>();
    ASSERT_NE(details, nullptr);
    EXPECT_TRUE(details->timedLevel);
    EXPECT_EQ(details->numberOfAttempts, 7);
    EXPECT_FLOAT_EQ(details->redereRcale, 0.75f);
    // The numbers 0, 16 and 11 come back as these three enumerators in the order they were
    // written, not sorted.
    EXPECT_EQ(details->allowedVirezes,
              (std::vector<VirezeType>{VirezeType::DartVireze, VirezeType::MegaDartVireze, VirezeType::Sefrine}));
    const auto* circle = object.GetComponent<CirclePath>();
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->centerPoint, (engine::Vector3{1.0f, 2.0f, 3.0f}));
    EXPECT_FLOAT_EQ(circle->radius, 40.0f);
    EXPECT_FLOAT_EQ(circle->startAmount, 0.25f);
    EXPECT_TRUE(circle->counterClockwise);
    EXPECT_EQ(circle->travelType, PathTravelType::PINGPONG);
    const auto* line = object.GetComponent<LinePath>();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->endPoint, (engine::Vector3{10.0f, 5.0f, 0.0f}));
    EXPECT_FLOAT_EQ(line->speed, 2.0f);
    EXPECT_EQ(line->travelType, PathTravelType::LOOP);
  };
  check(*root);
  const std::string saved = engine::SceneSerializer::SaveTemplate(root.get());
  auto reloaded = engine::SceneSerializer::LoadTemplateText(saved, "Saved.template.json");
  check(*reloaded);

  // A component made in code and instantiated keeps its own path state.
  auto* line = reloaded->GetComponent<LinePath>();
  // Init comes before the position is asked for. The expected point is the middle of the segment,
  // x = -10 + 0.5 * 20 = 0 and y = 0.5 * 5 = 2.5, which agrees with 0.25 times the speed of 2.
  line->Init();
  EXPECT_EQ(line->GetPathPosition(0.25f), (engine::Vector3{0.0f, 2.5f, 0.0f}));
}

}  // namespace
}  // namespace Quorbit
