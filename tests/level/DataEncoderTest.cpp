/*
 * Pins the JSON form of levels and pombles in both directions: what text decodes to, what text
 * encoding gives, and which input or values are refused with the JSON library's exceptions. Tables
 * drive the packed pomble number and the malformed documents, and a filled sample level is
 * encoded, decoded and encoded again to show that nothing is lost. Obstacle definitions come from
 * a process-wide cache and not from the document, so the tests that use them clear that cache
 * before and after. Several tests compare exact text, which makes member names, their order and
 * the number format part of the contract.
 */
#include "src/level/DataEncoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "src/level/LevelData.h"
#include "src/level/ObstacleData.h"
#include "src/level/ObstacleDefinitionCache.h"
#include "src/level/PombleDataConverter.h"

namespace Quorbit {
namespace {

using Converter = DataEncoder::PombleDataConverter;

// A missing result is recorded as a failure and replaced by a default pomble, so the caller's
// checks go on without dereferencing an empty optional. ASSERT macros cannot be used here because
// they return void.
PombleData DecodePomble(const std::string& text) {
  const auto pomble = DataEncoder::Decode<PombleData>(text);
  EXPECT_TRUE(pomble.has_value());
  return pomble.value_or(PombleData{});
}

struct PackCase {
  const char* name;
  PombleType type;
  bool camo, regrow, fortified, shielded;
  PowerUpType powerUp;
  // Low 6 bits hold the type, bits 6 and 7 camo and regrow, bits 8 and 9 fortified and shielded,
  // and the remaining 22 bits the powerup.
  std::uint32_t packed;
};

class PackedPombleTest : public testing::TestWithParam<PackCase> {};

// Packing and reading are each checked against the literal number, so a mistake made the same way
// in both directions cannot cancel out.
TEST_P(PackedPombleTest, PacksAndUnpacksBothWays) {
  const PackCase& c = GetParam();
  PombleData pomble;
  pomble.type = c.type;
  pomble.camo = c.camo;
  pomble.regrow = c.regrow;
  pomble.fortified = c.fortified;
  pomble.shielded = c.shielded;
  pomble.containedPowerUp = c.powerUp;
  EXPECT_EQ(Converter::Pack(pomble), c.packed);

  const PombleData read = DecodePomble(R"({"data":)" + std::to_string(c.packed) + "}");
  EXPECT_EQ(read.type, c.type);
  EXPECT_EQ(read.camo, c.camo);
  EXPECT_EQ(read.regrow, c.regrow);
  EXPECT_EQ(read.fortified, c.fortified);
  EXPECT_EQ(read.shielded, c.shielded);
  EXPECT_EQ(read.containedPowerUp, c.powerUp);
}

// Blue is 14, camo and regrow add 64 + 128, and ArcaneBlasts is 102 shifted up by 10 bits, or
// 104448; together 104654. Doze is 3, and fortified and shielded add 256 + 512, giving 771.
INSTANTIATE_TEST_SUITE_P(
    Examples, PackedPombleTest,
    testing::Values(
        PackCase{"CamoRegrowBlueWithArcaneBlasts", PombleType::Blue, true, true, false, false,
                 PowerUpType::ArcaneBlasts, 104654},
        PackCase{"FortifiedShieldedDoze", PombleType::Doze, false, false, true, true,
                 PowerUpType::None, 771},
        PackCase{"PlainRed", PombleType::Red, false, false, false, false, PowerUpType::None, 15},
        // Every bit set: the largest 6-bit type and the largest powerup that fits.
        PackCase{"AllBits", static_cast<PombleType>(63), true, true, true, true,
                 static_cast<PowerUpType>(Converter::MAX_POWERUP), 0xFFFFFFFFu}),
    [](const testing::TestParamInfo<PackCase>& info) { return std::string(info.param.name); });

// The input has "data" before "pos" but the output has "pos" first, so the order comes from the
// writer and not from the text that was read.
TEST(PombleDataConverterTest, WritesPosDataAndAnimDefInThatOrder) {
  PombleData pomble = DecodePomble(R"({"data":771,"pos":{"x":-120,"y":40}})");
  EXPECT_EQ(pomble.type, PombleType::Doze);
  EXPECT_TRUE(pomble.fortified && pomble.shielded);
  EXPECT_FALSE(pomble.camo || pomble.regrow);
  EXPECT_EQ(pomble.containedPowerUp, PowerUpType::None);
  EXPECT_FALSE(pomble.animationDefinition.has_value());
  EXPECT_EQ(pomble.position, engine::Vector2(-120.0f, 40.0f));
  // Whole coordinates gain ".0" because they are held as floats, and an absent animation leaves
  // out "animDef" altogether instead of writing null.
  EXPECT_EQ(DataEncoder::Encode(pomble), R"({"pos":{"x":-120.0,"y":40.0},"data":771})");

  pomble.animationDefinition = AnimationDefinition{};
  // Once a definition exists it is written in full: its missing axes appear as null and its
  // default speed as 10.0.
  EXPECT_EQ(DataEncoder::Encode(pomble),
            R"({"pos":{"x":-120.0,"y":40.0},"data":771,"animDef":{"offset":{"x":0.0,"y":0.0},)"
            R"("xAnimation":null,"yAnimation":null,"speed":10.0}})");
}

// A missing "data" must leave the default type Red, which is 15. Reading it as 0 would give type
// None instead.
TEST(PombleDataConverterTest, EmptyObjectIsRedAtOrigin) {
  const PombleData pomble = DecodePomble("{}");
  EXPECT_EQ(pomble.type, PombleType::Red);
  EXPECT_EQ(pomble.position, engine::Vector2(0.0f, 0.0f));
  EXPECT_FALSE(pomble.camo || pomble.regrow || pomble.fortified || pomble.shielded);
  EXPECT_EQ(pomble.containedPowerUp, PowerUpType::None);
  EXPECT_FALSE(pomble.animationDefinition.has_value());
}

// Unknown members are skipped whatever they hold: a nested object must not be read as if its
// members were the pomble's own.
TEST(PombleDataConverterTest, SkipsUnknownMembersIncludingNestedOnes) {
  // The nested "data" values 1 and 2 come before the real 14, and "pos" carries an extra "z".
  // Taking either nested number would give a type other than Blue.
  const PombleData pomble = DecodePomble(
      R"({"$type":"Evil.Type, Assembly","extra":{"data":1,"pos":{"x":5}},"list":[{"data":2}],)"
      R"("pos":{"x":3,"y":4,"z":9},"data":14,"note":"x"})");
  EXPECT_EQ(pomble.type, PombleType::Blue);
  EXPECT_EQ(pomble.position, engine::Vector2(3.0f, 4.0f));
}

// One axis is given and the other is null, so a null axis must read as absent without affecting
// its neighbour. The fractions used are exact in binary, which allows plain equality.
TEST(PombleDataConverterTest, ReadsMovementPattern) {
  const PombleData pomble = DecodePomble(
      R"({"data":15,"animDef":{"offset":{"x":1,"y":2},"speed":20,)"
      R"("xAnimation":{"duration":2,"amplitude":50,"phase":0.25,"reverse":true,)"
      R"("signalOffset":0.5,"waveform":2},"yAnimation":null}})");
  ASSERT_TRUE(pomble.animationDefinition.has_value());
  const AnimationDefinition& def = *pomble.animationDefinition;
  EXPECT_EQ(def.offset, engine::Vector2(1.0f, 2.0f));
  EXPECT_EQ(def.speed, 20.0f);
  ASSERT_TRUE(def.xAnimation.has_value());
  EXPECT_FALSE(def.yAnimation.has_value());
  EXPECT_EQ(def.xAnimation->duration, 2.0f);
  EXPECT_EQ(def.xAnimation->amplitude, 50.0f);
  EXPECT_EQ(def.xAnimation->phase, 0.25f);
  EXPECT_TRUE(def.xAnimation->reverse);
  EXPECT_EQ(def.xAnimation->signalOffset, 0.5f);
  EXPECT_EQ(def.xAnimation->waveform, Waveform::Triangle);
}

// Values outside the packed layout would be written as a number that reads back as another
// pomble (or fails to read), so writing refuses them.
TEST(PombleDataConverterTest, RefusesToPackWhatCannotBeReadBack) {
  PombleData pomble;
  // 64 needs a seventh bit, which would spill into the flags and read back as type 0 with a flag
  // set.
  pomble.type = static_cast<PombleType>(64);
  EXPECT_THROW(Converter::Pack(pomble), nlohmann::json::out_of_range);
  pomble.type = static_cast<PombleType>(-1);
  // Goes through Encode, to show that the refusal also reaches callers who write a whole pomble.
  EXPECT_THROW(DataEncoder::Encode(pomble), nlohmann::json::out_of_range);
  // The type is made valid again so that the powerup alone can cause the exceptions below.
  pomble.type = PombleType::Red;
  // One above the 22-bit limit: shifted up by 10 bits it would fall wholly outside the 32-bit
  // number and be lost.
  pomble.containedPowerUp = static_cast<PowerUpType>(Converter::MAX_POWERUP + 1);
  EXPECT_THROW(Converter::Pack(pomble), nlohmann::json::out_of_range);
  pomble.containedPowerUp = static_cast<PowerUpType>(-1);
  EXPECT_THROW(Converter::Pack(pomble), nlohmann::json::out_of_range);
}

// Text without content is an empty result and not an error, unlike truncated JSON, which throws.
TEST(DataEncoderTest, NothingForEmptyBlankOrNullText) {
  for (const char* text : {"", "   ", "\r\n\t", "null", " null "}) {
    EXPECT_FALSE(DataEncoder::Decode<LevelData>(text).has_value()) << '"' << text << '"';
  }
}

// "{}" does yield a level, with every member checked here at its default. Metadata stays absent
// instead of becoming an empty object, so callers must test for it.
TEST(DataEncoderTest, EmptyObjectIsAnEmptyLevel) {
  const auto level = DataEncoder::Decode<LevelData>("{}");
  ASSERT_TRUE(level.has_value());
  EXPECT_FALSE(level->timedLevel);
  EXPECT_EQ(level->numberOfAttempts, 0);
  EXPECT_EQ(level->redereRcale, 0.0f);
  EXPECT_TRUE(level->rederer.empty());
  EXPECT_TRUE(level->obstacles.empty());
  EXPECT_FALSE(level->metaData.has_value());
}

// Each document is wrong in one place; the error must come from the JSON reader and say where.
struct BadDocument {
  const char* name;
  const char* text;
  const char* where;  // expected in the message; empty when the parser reports the position
};

class BadDocumentTest : public testing::TestWithParam<BadDocument> {};

// Returning normally reaches FAIL, and only the JSON library's exceptions are caught; another
// exception type escapes and fails the test as well. The message must contain the path to the bad
// value.
TEST_P(BadDocumentTest, FailsWithTheReadersError) {
  const BadDocument& c = GetParam();
  try {
    (void)DataEncoder::Decode<LevelData>(c.text);
    FAIL() << "decoded " << c.text;
  } catch (const nlohmann::json::exception& e) {
    EXPECT_NE(std::string(e.what()).find(c.where), std::string::npos) << e.what();
  }
}

// Paths count list entries from zero: in DataNegative the first pomble is a valid empty object, so
// the error must name rederer[1]. Several numbers sit just past a limit: 4294967296 is 2^32, one
// more than 32 unsigned bits hold, and 2147483648 is one more than a signed 32-bit integer holds.
// 1e39 fits a double but not a float, so it must be refused and not turned into infinity. Nothing
// is converted between kinds: "3" is not a number and 1 is not a boolean.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadDocumentTest,
    testing::Values(
        BadDocument{"Truncated", R"({"rederer":[{"data":15})", "parse_error"},
        BadDocument{"TrailingText", R"({} {})", "parse_error"},
        BadDocument{"RootIsArray", R"([1,2])", "document: type must be object"},
        BadDocument{"DataAbove32Bits", R"({"rederer":[{"data":4294967296}]})",
                    "rederer[0].data: 4294967296 does not fit"},
        BadDocument{"DataNegative", R"({"rederer":[{},{"data":-1}]})", "rederer[1].data"},
        BadDocument{"DataFractional", R"({"rederer":[{"data":15.5}]})", "rederer[0].data"},
        BadDocument{"DataAsText", R"({"rederer":[{"data":"15"}]})", "rederer[0].data"},
        BadDocument{"PombleNotObject", R"({"rederer":[15]})", "rederer[0]: type must be object"},
        BadDocument{"PombleNull", R"({"rederer":[null]})", "rederer[0]"},
        BadDocument{"PosNotObject", R"({"rederer":[{"pos":[1,2]}]})", "rederer[0].pos"},
        BadDocument{"PosCoordinateText", R"({"rederer":[{"pos":{"x":"1"}}]})", "rederer[0].pos.x"},
        BadDocument{"AttemptsText", R"({"numberOfAttempts":"3"})", "numberOfAttempts"},
        BadDocument{"AttemptsTooLarge", R"({"numberOfAttempts":2147483648})", "numberOfAttempts"},
        BadDocument{"AttemptsNull", R"({"numberOfAttempts":null})", "numberOfAttempts"},
        BadDocument{"TimedAsNumber", R"({"timedLevel":1})", "timedLevel"},
        BadDocument{"ScaleBeyondFloat", R"({"redereRcale":1e39})", "redereRcale"},
        BadDocument{"ConditionsNotArray", R"({"victoryConditions":{}})", "victoryConditions"},
        BadDocument{"ConditionAsName", R"({"victoryConditions":["BeatXScore"]})",
                    "victoryConditions[0]"},
        BadDocument{"ObstacleTypeText", R"({"obstacles":[{"type":"Brick"}]})", "obstacles[0].type"},
        BadDocument{"AxisDurationText",
                    R"({"rederer":[{"animDef":{"xAnimation":{"duration":"2"}}}]})",
                    "rederer[0].animDef.xAnimation.duration"},
        BadDocument{"SeedFractional", R"({"metaData":{"seedUsed":1.5}})", "metaData.seedUsed"},
        BadDocument{"TemplateNotText", R"({"metaData":{"templatesUsed":[1]}})",
                    "metaData.templatesUsed[0]"}),
    [](const testing::TestParamInfo<BadDocument>& info) { return std::string(info.param.name); });

// Null is accepted for lists and optional texts, whereas a null number such as numberOfAttempts is
// an error.
TEST(DataEncoderTest, NullListsReadEmptyAndNullTextsAbsent) {
  const auto level = DataEncoder::Decode<LevelData>(
      R"({"rederer":null,"victoryCounts":null,"metaData":{"phaseName":null,"templatesUsed":null}})");
  ASSERT_TRUE(level.has_value());
  EXPECT_TRUE(level->rederer.empty());
  EXPECT_TRUE(level->victoryCounts.empty());
  ASSERT_TRUE(level->metaData.has_value());
  EXPECT_FALSE(level->metaData->phaseName.has_value());
  EXPECT_TRUE(level->metaData->templatesUsed.empty());
}

// Fills nearly every part of a level with values that differ from the defaults, so a member
// dropped on the way out or in shows up in the round trip. The exact text expected below depends
// on these values.
LevelData SampleLevel() {
  LevelData level;
  level.timedLevel = true;
  level.victoryConditions = {VictoryCondition::PopXRederer, VictoryCondition::DegradeXSpecificLayers};
  level.victoryPombleTypes = {PombleType::None, PombleType::Ceramic};
  level.victoryCounts = {20, 3};
  level.numberOfAttempts = 12;
  level.redereRcale = 0.85f;
  level.allowedVirezes = {VirezeType::DartVireze, VirezeType::NONE};
  PombleData a;
  a.position = {-120.5f, 333.25f};
  a.type = PombleType::Blue;
  // With Blue and ArcaneBlasts this packs to 104654, the number expected in the encoded text.
  a.camo = a.regrow = true;
  a.containedPowerUp = PowerUpType::ArcaneBlasts;
  PombleData b;
  b.type = PombleType::Zebra;
  b.animationDefinition = AnimationDefinition{};
  // Neither 0.1 nor 0.3 is exact in binary, so these offsets would reveal a loss of precision.
  b.animationDefinition->offset = {0.1f, -0.3f};
  // Only the y axis is set, which leaves the x axis to be written as null.
  b.animationDefinition->yAnimation = PombleAnimationAxisData{2.0f, 50.0f, 0.1f, true, 0.5f,
                                                              Waveform::Sawtooth};
  level.rederer = {a, b};
  PositionableObstacleData obstacle;
  obstacle.type = ObstacleType::Metal;
  obstacle.position = {12.0f, -7.5f};
  obstacle.keyIndex = 2;
  level.obstacles = {obstacle};
  LevelMetaData meta;
  meta.phaseName = "Early";
  meta.templatesUsed = {"grid_a", "ring"};
  // The magnitude is 2^53 + 1, the first whole number a double cannot hold. A seed passed through
  // floating point would come back changed.
  meta.seedUsed = -9007199254740993LL;
  meta.totalRedererInLevel = 2;
  meta.totalHPInLevel = 9;
  meta.totalLayersInLevel = 9;
  level.metaData = meta;
  return level;
}

// The start and the obstacle part are compared literally, and the rest is covered by encoding the
// decoded level again and expecting identical text.
TEST(DataEncoderTest, LevelRoundTripsWithFieldNamesInOrder) {
  const std::string text = DataEncoder::Encode(SampleLevel());
  EXPECT_EQ(text.find("$type"), std::string::npos);
  // The brace matters: pombles write "data" as a number, so only an object under that name would
  // be a definition.
  EXPECT_EQ(text.find("\"data\":{"), std::string::npos);  // obstacle definitions are not written
  // Enumerations are written as numbers, not names; VirezeType::NONE, for example, is 9999.
  EXPECT_TRUE(text.starts_with(R"({"timedLevel":true,"victoryConditions":[1,3],"victoryPombleTypes":[0,4],)"
                       R"("victoryCounts":[20,3],"numberOfAttempts":12,"redereRcale":0.85,)"
                       R"("allowedVirezes":[0,9999],"rederer":[{"pos":{"x":-120.5,"y":333.25},)"
                       R"("data":104654},)"))
      << text;
  // An unset difficulty is written as null, unlike a pomble's absent animation, which is left out.
  EXPECT_NE(text.find(R"("obstacles":[{"type":4,"position":{"x":12.0,"y":-7.5},"keyIndex":2,)"
                      R"("lockIndex":0}],"metaData":{"phaseName":"Early","difficulty":null,)"),
            std::string::npos)
      << text;

  const auto decoded = DataEncoder::Decode<LevelData>(text);
  ASSERT_TRUE(decoded.has_value());
  EXPECT_EQ(decoded->metaData->seedUsed, -9007199254740993LL);
  EXPECT_EQ(decoded->rederer[1].animationDefinition->offset.x, 0.1f);
  EXPECT_EQ(DataEncoder::Encode(*decoded), text);
}

// Each float must come back exactly, including the largest finite value and the smallest denormal.
TEST(DataEncoderTest, FloatsUseTheirShortestText) {
  LevelData level;
  for (float scale : {0.1f, 0.3f, 1.0f / 3.0f, 1e-7f, 3.4028235e38f,
                      std::numeric_limits<float>::denorm_min()}) {
    level.redereRcale = scale;
    const auto decoded = DataEncoder::Decode<LevelData>(DataEncoder::Encode(level));
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->redereRcale, scale);
  }
  level.redereRcale = 0.1f;
  // The comma in the search text ends the number: 0.1f widened to a double would print as
  // 0.10000000149011612 and not match.
  EXPECT_NE(DataEncoder::Encode(level).find(R"("redereRcale":0.1,)"), std::string::npos);
}

// JSON has no NaN or infinity, and the library's own serialiser writes null for them. The encoder
// throws instead, so the value is not silently lost.
TEST(DataEncoderTest, RefusesToWriteNonFiniteNumbers) {
  LevelData level;
  level.redereRcale = std::numeric_limits<float>::quiet_NaN();
  EXPECT_THROW(DataEncoder::Encode(level), nlohmann::json::exception);
  PombleData pomble;
  pomble.position.x = std::numeric_limits<float>::infinity();
  EXPECT_THROW(DataEncoder::Encode(pomble), nlohmann::json::exception);
}

// A list may be the root when the requested type is a list; a level still requires an object.
TEST(DataEncoderTest, DecodesStringLists) {
  EXPECT_EQ(DataEncoder::Decode<std::vector<std::string>>(R"(["a","b"])"),
            (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(DataEncoder::Encode(std::vector<std::string>{"a", "b"}), R"(["a","b"])");
}

// The definition is filled in from the loaded definitions only; an uncached one stays absent
// rather than being awaited or dereferenced.
class ObstacleDefinitionTest : public testing::Test {
 protected:
  // Other tests of this binary load the shipped definitions and leave them cached.
  void SetUp() override { ObstacleDefinitionCache::Clear(); }
  // The cache outlives each test, so definitions stored here would otherwise be seen by later
  // tests.
  void TearDown() override { ObstacleDefinitionCache::Clear(); }

  // Health is the only value set, which is enough to tell one definition from another.
  static std::shared_ptr<ObstacleData> Definition(std::int32_t health) {
    auto data = std::make_shared<ObstacleData>();
    data->health = health;
    return data;
  }
};

// Type 3 is Brick, which is cached, and type 4 is Metal, which is not, so one document covers both
// outcomes.
TEST_F(ObstacleDefinitionTest, CachedDefinitionsAreFilledInWhileDecoding) {
  const auto brick = Definition(4);
  ObstacleDefinitionCache::Store(ObstacleType::Brick, brick);
  const auto level = DataEncoder::Decode<LevelData>(
      R"({"obstacles":[{"type":3,"position":{"x":1,"y":2},"lockIndex":2,"data":{"health":99}},)"
      R"({"type":4}]})");
  ASSERT_TRUE(level.has_value());
  ASSERT_EQ(level->obstacles.size(), 2u);
  // Compares pointers: the obstacle shares the cached object and does not get its own copy.
  EXPECT_EQ(level->obstacles[0].data, brick);  // the document's "data" member is not read
  EXPECT_EQ(level->obstacles[0].data->health, 4);
  EXPECT_EQ(level->obstacles[0].lockIndex, 2);
  EXPECT_EQ(level->obstacles[0].keyIndex, 0);
  EXPECT_EQ(level->obstacles[1].type, ObstacleType::Metal);
  // Users of a decoded obstacle must expect a null definition when its type was not loaded
  // beforehand.
  EXPECT_EQ(level->obstacles[1].data, nullptr);
}

// Storing null over an existing entry makes Find return null, as for a type never stored.
TEST_F(ObstacleDefinitionTest, StoringNoneForgetsTheDefinition) {
  ObstacleDefinitionCache::Store(ObstacleType::Rubber, Definition(1));
  ObstacleDefinitionCache::Store(ObstacleType::Rubber, nullptr);
  EXPECT_EQ(ObstacleDefinitionCache::Find(ObstacleType::Rubber), nullptr);
}

}  // namespace
}  // namespace Quorbit
