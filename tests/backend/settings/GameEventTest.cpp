// Live events in the settings document: class by type, dates, bad elements, and the running and
// ended tests at their edges.
#include <gtest/gtest.h>

#include "src/backend/settings/GameEventConverter.h"
#include "src/backend/settings/SkuSettings.h"

namespace Quorbit {
namespace {

// Wraps one event object in a minimal document and parses it. The returned pointer shares
// ownership, so the event outlives the local Sku. If the list is empty it returns null instead of
// indexing, and the caller's own check then fails.
std::shared_ptr<const BaseGameEvent> One(const std::string& event) {
  const Sku sku = SkuSettings::Parse(R"({"events":[)" + event + "]}");
  EXPECT_EQ(sku.events.size(), 1u);
  return sku.events.empty() ? nullptr : sku.events[0];
}

TEST(GameEvents, ClassByType) {
  // Each fragment carries its trailing comma, so the empty one still gives valid JSON. The type is
  // matched without regard to case, but the spelling counts: "rewardsmultiplier" is unknown
  // although the class is called RewardsMultiplier. A missing or numeric type gives an
  // UnknownEvent and does not fail the document.
  const struct {
    const char* type;
    bool team, boost;
  } cases[] = {{R"("type":"TeamGoal",)", true, false},     {R"("type":"TEAMGOAL",)", true, false},
               {R"("type":"rewardmultiplier",)", false, true}, {R"("type":"rewardsmultiplier",)", false, false},
               {"", false, false},                             {R"("type":5,)", false, false}};
  for (const auto& c : cases) {
    const auto e = One(std::string("{") + c.type + R"("id":"e","start":0,"end":1000})");
    ASSERT_TRUE(e) << c.type;
    EXPECT_EQ(dynamic_cast<const TeamGoal*>(e.get()) != nullptr, c.team) << c.type;
    EXPECT_EQ(dynamic_cast<const RewardsMultiplier*>(e.get()) != nullptr, c.boost) << c.type;
    if (!c.team && !c.boost) {
      EXPECT_NE(dynamic_cast<const UnknownEvent*>(e.get()), nullptr) << c.type;
    }
  }
}

// Checked at compile time: the converter accepts the event base and its classes, but not the
// metadata record inside an event.
static_assert(GameEventConverter::CanConvert<TeamGoal>() && GameEventConverter::CanConvert<BaseGameEvent>() &&
              !GameEventConverter::CanConvert<TeamGoalMetadata>());

TEST(GameEvents, DatesAndMetadata) {
  const auto e = One(R"({"type":"teamgoal","id":"t1","start":0,"end":86400000,"metadata":{"flavor":"pops"}})");
  // A cast to a reference throws std::bad_cast for the wrong class, so the test fails here instead
  // of going through a null pointer.
  const auto& team = dynamic_cast<const TeamGoal&>(*e);
  EXPECT_EQ(team.id, "t1");
  EXPECT_EQ(team.startDate, DateTime::UnixEpoch);
  // Dates are milliseconds since the Unix epoch: 86400000 = 24 * 3600 * 1000, one day.
  EXPECT_EQ(team.endDate, DateTime::UnixEpoch.AddDays(1));
  EXPECT_EQ(team.metadata.flavor, "pops");
  // The id and both dates may be missing.
  const auto m = One(R"({"type":"rewardmultiplier","metadata":{"multiplier":2.5}})");
  EXPECT_FLOAT_EQ(dynamic_cast<const RewardsMultiplier&>(*m).metadata.multiplier, 2.5f);
}

TEST(GameEvents, BadElementsFailTheDocumentNamingTheMember) {
  // Dates must be whole numbers within range; a string, a fraction or a number millions of years
  // ahead is refused. In the fifth case the empty object before the bad one is accepted, so the
  // index named is 1.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"events":[null]})", "events[0]"},
      {R"({"events":[3]})", "events[0]"},
      {R"({"events":[{"start":"1"}]})", "events[0].start"},
      {R"({"events":[{"end":1.5}]})", "events[0].end"},
      {R"({"events":[{},{"start":99999999999999999}]})", "events[1].start"},
      {R"({"events":{}})", "events"},
  };
  for (const auto& [text, where] : cases) {
    try {
      (void)SkuSettings::Parse(text);
      // Does not end the test, so the remaining cases still run.
      ADD_FAILURE() << text;
    } catch (const SkuDeserialisationException& e) {
      // Stops before the next line would index an empty list.
      ASSERT_FALSE(e.InnerMessages().empty());
      EXPECT_NE(e.InnerMessages()[0].find(where), std::string::npos) << e.InnerMessages()[0];
    }
  }
}

TEST(GameEvents, RunningAndEndedEdges) {
  TeamGoal e;
  e.startDate = DateTime::UnixEpoch.AddDays(1);
  e.endDate = DateTime::UnixEpoch.AddDays(2);
  const TimeSpan hour = TimeSpan::FromHours(1);
  EXPECT_FALSE(GameEventExtensions::IsActive(e, e.startDate.AddMilliseconds(-1)));
  EXPECT_TRUE(GameEventExtensions::IsActive(e, e.startDate));
  // Both ends of the running period count as active.
  EXPECT_TRUE(GameEventExtensions::IsActive(e, e.endDate));
  // Ended means strictly later than the end date plus the grace period. At the end date itself the
  // event is still active, so the two states don't overlap.
  EXPECT_FALSE(GameEventExtensions::IsEnded(e, e.endDate, TimeSpan::Zero));
  EXPECT_TRUE(GameEventExtensions::IsEnded(e, e.endDate.AddMilliseconds(1), TimeSpan::Zero));
  // With one hour of grace, exactly end + 1 h is not yet ended.
  EXPECT_FALSE(GameEventExtensions::IsEnded(e, e.endDate.AddHours(1), hour));
}

TEST(GameEvents, ActiveQueryAnswersOnlyItsClass) {
  // 253402300799999 is the last millisecond of the year 9999, so both events are active whatever
  // the clock says.
  auto sku = std::make_shared<Sku>(SkuSettings::Parse(
      R"({"events":[{"type":"x","id":"u","start":0,"end":253402300799999},
                    {"type":"rewardmultiplier","id":"m","start":0,"end":253402300799999}]})"));
  SkuSettings::SetInstance(sku);
  // "u" comes first in the document but is of another class, so the query has to skip it. Asked
  // for the base class below, it answers with "u", the first active event.
  EXPECT_EQ(SkuSettings::GetActiveEvent<RewardsMultiplier>()->id, "m");
  EXPECT_EQ(SkuSettings::GetActiveEvent<TeamGoal>(), nullptr);
  EXPECT_EQ(SkuSettings::GetActiveEvent<BaseGameEvent>()->id, "u");
  EXPECT_EQ(SkuSettings::GetActiveEvents<BaseGameEvent>().size(), 2u);
  // The instance is shared by the whole process, and later tests must not see these events.
  SkuSettings::ResetForTests();
}

TEST(GameEvents, EndedQueryByClassAndId) {
  // An end of 1 is one millisecond after the epoch, long past for any real clock.
  auto sku = std::make_shared<Sku>(SkuSettings::Parse(
      R"({"events":[{"type":"x","id":"u","start":0,"end":1},{"type":"teamgoal","id":"a","start":0,"end":1},
                    {"type":"teamgoal","id":"b","start":0,"end":1}]})"));
  SkuSettings::SetInstance(sku);
  // An empty id matches any event of the class, and the first in document order wins.
  EXPECT_EQ(SkuSettings::GetEndedEvent<TeamGoal>("", TimeSpan::Zero)->id, "a");
  EXPECT_EQ(SkuSettings::GetEndedEvent<TeamGoal>("b", TimeSpan::Zero)->id, "b");
  EXPECT_EQ(SkuSettings::GetEndedEvent<BaseGameEvent>("", TimeSpan::Zero)->id, "u");
  EXPECT_EQ(SkuSettings::GetEndedEvent<RewardsMultiplier>("", TimeSpan::Zero), nullptr);
  EXPECT_EQ(SkuSettings::GetEndedEvents<TeamGoal>(TimeSpan::Zero).size(), 2u);
  // GetEvent looks at id and class but not at the dates, so it finds an event that has ended.
  EXPECT_EQ(SkuSettings::GetEvent<BaseGameEvent>("b")->id, "b");
  // The id exists, but the event is a TeamGoal, so the class filter gives null.
  EXPECT_EQ(SkuSettings::GetEvent<RewardsMultiplier>("b"), nullptr);
  EXPECT_FALSE(SkuSettings::HasActive<TeamGoal>());
  EXPECT_TRUE(SkuSettings::GetActiveEvents<BaseGameEvent>().empty());
  SkuSettings::ResetForTests();
}

}  // namespace
}  // namespace Quorbit
