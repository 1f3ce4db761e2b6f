// The automaton configuration assets: the shipped three read, and bad members are refused.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "src/tools/automation/AutomationSetup.h"
#include "src/tools/automation/Strategies.h"

namespace Quorbit::toolstest {
namespace {

const std::filesystem::path kConfig = std::filesystem::path(QUORBIT_SOURCE_DIR) / "authoring" / "Automation";

TEST(AutomatonConfig, TheShippedAssetsReadForEveryStrategy) {
  // The names are written in different cases on purpose: the lookup must ignore case.
  for (const char* name : {"vellquist", "Quennith", "GRUBBETT"}) {
    SCOPED_TRACE(name);
    auto a = AutomationSetup::MakeConfigured(name, kConfig);
    ASSERT_NE(a, nullptr);
  }
  auto v = AutomationSetup::MakeConfigured("vellquist", kConfig);
  // The factory returns the base type, and the two resolutions are members of Vellquist, so the
  // cast also proves which strategy was built.
  auto* vellquist = dynamic_cast<Vellquist*>(v.get());
  ASSERT_NE(vellquist, nullptr);
  EXPECT_EQ(vellquist->arcResolution, 3);
  EXPECT_FLOAT_EQ(vellquist->gridResolution, 50.0f);
  // An unknown name gives null, unlike a known name without an asset, which still gives a usable
  // player.
  EXPECT_EQ(AutomationSetup::MakeConfigured("nobody", kConfig), nullptr);
  // Without an asset the strategy keeps its defaults.
  auto bare = AutomationSetup::MakeConfigured("grubbett", "/nonexistent");
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(bare->mergeType, Automaton::MergeType::None);
}

TEST(AutomatonConfig, BadMembersAreRefused) {
  // Each text breaks one rule, such as a number outside the enum, a resolution that is not
  // positive, an unknown member, a string in place of a bool or a root that is no object.
  const char* bad[] = {
      R"({"mergeType": 3})",      R"({"powerUpUsage": -1})",  R"({"colour": [1, 0, 0]})",
      R"({"arcResolution": 0})",  R"({"gridResolution": -5})", R"({"speed": 1})",
      R"({"onFire": "yes"})",     R"([1, 2])",
  };
  for (const char* text : bad) {
    // A new player for each text keeps whatever an earlier one may have set out of the next check.
    Vellquist v;
    EXPECT_ANY_THROW(AutomationSetup::ApplyConfig(v, nlohmann::json::parse(text))) << text;
  }
  Quennith q;  // the resolutions belong to Vellquist only
  EXPECT_ANY_THROW(AutomationSetup::ApplyConfig(q, nlohmann::json::parse(R"({"arcResolution": 3})")));
  // Enum members are given as numbers, and 2 stands for Smart.
  AutomationSetup::ApplyConfig(q, nlohmann::json::parse(R"({"mergeType": 2, "onFire": true, "predictCamo": true})"));
  EXPECT_EQ(q.mergeType, Automaton::MergeType::Smart);
  EXPECT_TRUE(q.onFire);
  EXPECT_TRUE(q.predictCamo);
}

}  // namespace
}  // namespace Quorbit::toolstest
