// The shipped tables: the keys the screens look up (the start-up, loss, win, pause, powerup and
// popup texts, the hub's and the story's, the score callouts and clear bonuses the level sends,
// every character's name and every powerup's name and description) are present and non-empty in
// every configured language (the sixteen the language popup offers, and Arabic) with the same
// placeholders; every table holds the same keys; and
// an Arabic text keeps its placeholders usable after the right-to-left shaping.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/i18n/ArabicShaping.h"
#include "engine/i18n/BidiLines.h"
#include "src/foundation/StringFormat.h"
#include "src/level/ScoreHandler.h"
#include "src/localization/LocalizationUtils.h"
#include "tests/content/ContentFiles.h"

namespace {

using namespace Quorbit;
namespace fs = std::filesystem;

using content_files::kData;
using content_files::ReadFile;

// The configured table of each language, read by the game's own readers.
std::map<std::string, LocTable> Tables() {
  const nlohmann::json config = nlohmann::json::parse(ReadFile(kData + "/Data/Settings/LocalizationManager.asset"));
  const auto& names = config["supportedLanguages"]["keys"];
  const auto& values = config["supportedLanguages"]["values"];
  std::map<std::string, LocTable> tables;
  for (std::size_t i = 0; i < names.size(); ++i)
    tables[names[i].get<std::string>()] =
        LocalizationUtils::ReadTable(ReadFile(kData + "/" + values[i]["locsLocation"].get<std::string>()));
  return tables;
}

std::set<std::string> Placeholders(const std::string& text) {
  static const std::regex placeholder(R"(\{\d+\})");
  std::set<std::string> out;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator(); ++it)
    out.insert(it->str());
  return out;
}

const char* const kPowerUpTypes[] = {"Maelstrom", "DodezIdodidStorm", "SpikeBallStorm", "SupplyCrate", "Radar",
                                     "HeartStopper", "PerishingPotions", "Alchemy", "BallisticMissile", "VirezeAce",
                                     "PopAndAwe", "Phoenix", "LightningStorm", "TheAntiPomble", "InstaMegas",
                                     "TackBlast", "BombExplosion", "ArcaneBlasts", "VerticalLine", "HorizontalLine"};

// The keys the screens name in their texts, and those the code builds from data and enumerations.
std::vector<std::string> ScreenKeys() {
  std::vector<std::string> keys = {
      // start-up and loading
      "Task SKU", "Task Load Asset Bundles", "Internet Connection Required Message", "downloading", "Task failed",
      "Task UI", "DownloadDescription", "Retry", "level_load_failed_title", "level_load_failed_desc", "btn_okay",
      // loss, continue and retry
      "GameLost.Leaked.Title", "GameLost.Leaked.Description", "GameLost.Shots.Title", "GameLost.Shots.Description",
      "Restart", "RestartAdWatchDescription", "RestartLoseLifeDescription", "WatchAd", "Confirm", "Cancel",
      // win panel, pause and home
      "WinBonus", "GameWon.Title", "GameWon.Score", "Objective.All", "GameWon.Continue", "NewHero", "NewVireze", "NextUnlock", "HomeConfirmTitle",
      "HomeConfirmDescription", "HomeConfirmOnFireDescription", "QuitTitle",
      // powerups and shot extras
      "GetMoreShotsTitle", "GetMoreShotsDescription",
      // shared popups
      "OutOfRederertonesTitle", "OutOfRederertonesDescription", "Okay", "Skip", "CancelGoal",
      // the level's clear bonuses
      "ClearBonus75", "ClearBonus100",
      // title, hub and story
      "PlayLevel", "Update now", "Update soon", "MainReturnMayor1", "MainReturnPatch1", "MainReturnDodezidodid1",
      "MainReturnZelbo1", "MainReturnMayor2", "MainReturnPatch2", "MainReturnZelbo2",
      // gifts and scene rewards
      "GiftTitle", "GiftDescription", "GiftClaim", "SceneRewardClaim", "SceneChestOpen", "SceneChestNext"};
  // the daily-reward panel and the canister popup
  for (const char* key : {"HRS", "MINS", "DailyRewardTitle", "DailyRewardPick", "DailyRewardBonus", "DailyRewardWatchAd",
                          "DailyRewardConfirm", "DailyRewardJackpot", "PombletoniumTitle", "PombletoniumDescription",
                          "CanisterCollect", "CanisterUnlock", "PombletoniumWatchAd", "PombletoniumNextAd",
                          "RestorePurchases", "Skip"})
    keys.push_back(key);
  // the daily goals and the team event: goal words (cards and milestone rows), team titles, ranks
  for (const char* word : {"PopSpecificRederer", "UseSpecificVireze", "ActivateSpecificPowerup", "PopRegenRederer",
                           "MergeVirezes", "ActivatePowerup", "BeatLevels", "PopCamoRederer", "PopRedererGeneral",
                           "CollectPombletonium", "HighPointShot"}) {
    keys.push_back(word);
    keys.push_back(std::string("Team") + word);
  }
  for (const char* key : {"RankA", "RankB", "RankC", "RankD", "LockedGoal", "Ceramic", "BoomerangVireze",
                          "EventEndTitle", "MilestoneReachedTitle", "CollectButton", "DailyGoalsTitle",
                          "ChooseGoalTitle", "ChooseButton", "NewGoalButton", "NextGoalIn", "EventRewardsButton",
                          "EventRefreshButton", "EventEndsIn", "TeamMilestonesCaption", "YourRankCaption"})
    keys.push_back(key);
  for (int i = 0; i <= 4; ++i) keys.push_back("OnFireLevel" + std::to_string(i));
  for (int i = 1; i <= 6; ++i) keys.push_back("TutorialStep" + std::to_string(i));
  for (const std::string& tier : ScoreTiers::Callouts)
    if (!tier.empty()) keys.push_back(tier);
  for (const char* type : kPowerUpTypes) {
    keys.push_back(type);
    keys.push_back(std::string("Dedoreziziza.") + type + ".Description");
  }
  for (const auto& e : fs::directory_iterator(kData + "/Data/Virezes")) {
    if (e.path().extension() != ".asset") continue;
    const nlohmann::json loadout = nlohmann::json::parse(ReadFile(e.path()));
    if (loadout.contains("locsName")) keys.push_back(loadout["locsName"].get<std::string>());
  }
  // the hub's guide, the scene outros, intros and tips, and the guides of the store, the scene
  // selection and the encyclopedia
  for (const char* key : {"ShopTutorial1", "ShopTutorial2", "ShopTutorial3", "ShopTutorial4", "ShopTutorial5",
                          "ShopTutorial6", "ShopTutorial7", "ShopTutorial8", "PombletoniumTutorial5",
                          "PombletoniumTutorial6", "PombletoniumTutorial7", "EndOfHandHolding1", "EndOfHandHolding2",
                          "EndOfHandHolding2b", "EndOfHandHolding3", "EndOfHandHolding4", "FirstTriggerCanister",
                          "ParkPathIntro4", "ParkPathIntro5", "OnTheBeachIntro4"})
    keys.push_back(key);
  for (int i = 1; i <= 4; ++i) {
    keys.push_back("BoomerangIntroTutorial" + std::to_string(i));
    keys.push_back("DedorezizizaIntroTutorial" + std::to_string(i));
  }
  for (int i = 1; i <= 5; ++i) keys.push_back("LargeSceneItemTutorial" + std::to_string(i));
  for (int i = 1; i <= 11; ++i) keys.push_back("SceneBonus" + std::to_string(i));
  for (const char* scene : {"ParkPath", "VillageMarket", "BananaFarm", "OnTheBeach", "SurfsUp", "Shipwrecked",
                            "Vuvarovavo"}) {
    for (int i = 1; i <= 3; ++i) {
      keys.push_back(std::string(scene) + "Exit" + std::to_string(i));
      keys.push_back(std::string(scene) + "Intro" + std::to_string(i));
    }
  }
  // the two shops: the list toggle, the packs' caption, every scene's name and its props' names
  for (const char* key : {"ShowMore", "ShowLess", "qorb_virezemoney.Title"}) keys.push_back(key);
  for (const auto& e : fs::directory_iterator(kData + "/Data/Themes")) {
    if (e.path().extension() != ".json") continue;
    const nlohmann::json theme = nlohmann::json::parse(ReadFile(e.path()));
    for (const auto& scene : theme["scenes"]) {
      const std::string id = scene["id"].get<std::string>();
      keys.push_back(id);
      for (const auto& prop : scene["sceneProps"])
        if (prop["id"] != "StartingObject") keys.push_back(id + "." + prop["id"].get<std::string>());
    }
  }
  // the scene selection and the encyclopedia: their labels, and every entry's texts by its tab
  for (const char* key : {"ThemeSelect.Title", "ThemeSelect.Unlock", "ThemeSelect.Go", "ThemeSelect.Collect", "Jungle",
                          "Beach", "LevelUnlock", "Dedoreziziza.Virezes", "Dedoreziziza.MegaVirezes",
                          "Dedoreziziza.Heroes", "Dedoreziziza.Rederer", "Dedoreziziza.Powerups",
                          "Dedoreziziza.TabVirezes", "Dedoreziziza.TabMegas", "Dedoreziziza.TabHeroes",
                          "Dedoreziziza.TabPombles", "Dedoreziziza.TabPowerups", "Dedoreziziza.PopCount",
                          "Dedoreziziza.LayersText", "StrengthTitle.Pomble", "StrengthTitle.Default",
                          "WeaknessTitle.Pomble", "WeaknessTitle.Default", "MenuWiki", "MenuThemes", "MenuHome",
                          "MenuSceneStore", "MenuStore"})
    keys.push_back(key);
  for (const auto& e : fs::recursive_directory_iterator(kData + "/Data/Dedoreziziza")) {
    if (e.path().extension() != ".asset") continue;
    const nlohmann::json entry = nlohmann::json::parse(ReadFile(e.path()));
    const std::string stem = "Dedoreziziza." + entry["id"].get<std::string>();
    const int type = entry["type"].get<int>();
    keys.push_back(stem + ".Title");
    keys.push_back(stem + ".ShortDescription");
    if (type != 4) keys.push_back(stem + ".Description");  // the powerups' are listed above
    if (type <= 2) keys.push_back(stem + ".Fluff");        // only the characters speak
  }
  return keys;
}

TEST(LocalizationContentTest, ScreenKeysArePresentInEveryLanguageWithEnglishPlaceholders) {
  const auto tables = Tables();
  std::set<std::string> configured;
  for (const auto& [language, table] : tables) configured.insert(language);
  EXPECT_EQ(configured, (std::set<std::string>{"English", "German", "Arabic", "French", "Spanish_Mexico", "Italian",
                                               "Portuguese_Brazil", "Norwegian", "Swedish", "Finnish", "Danish",
                                               "Dutch", "Russian", "Turkish", "ChineseTraditional", "Japanese",
                                               "Korean"}));
  const LocTable& english = tables.at("English");
  const std::vector<std::string> keys = ScreenKeys();
  EXPECT_GE(keys.size(), 26u + 40u);  // the loadouts' names and the powerups were found
  for (const auto& [language, table] : tables)
    for (const std::string& key : keys) {
      const auto it = table.find(key);
      if (it == table.end() || it->second.empty()) {
        ADD_FAILURE() << language << ": key \"" << key << "\" is missing or empty";
        continue;
      }
      const auto en = english.find(key);
      if (en != english.end()) {
        EXPECT_EQ(Placeholders(it->second), Placeholders(en->second)) << language << ": \"" << key << "\"";
      }
    }
}

// Keys other screens add come with their translations: the three tables hold the same keys.
TEST(LocalizationContentTest, EveryTableHoldsTheEnglishKeysAndNoOthers) {
  const auto tables = Tables();
  const LocTable& english = tables.at("English");
  for (const auto& [language, table] : tables) {
    for (const auto& [key, text] : english) {
      const auto it = table.find(key);
      if (it == table.end()) {
        ADD_FAILURE() << language << ": no text for \"" << key << "\"";
        continue;
      }
      EXPECT_EQ(Placeholders(it->second), Placeholders(text)) << language << ": \"" << key << "\"";
    }
    for (const auto& [key, text] : table) EXPECT_TRUE(english.count(key)) << language << ": \"" << key << "\" is not English";
  }
}

// Each Arabic text goes through the shaping step when its table is built; a placeholder in it
// must still take its argument afterwards (a mirrored "}0{" would leave the text unformatted).
TEST(LocalizationContentTest, ShapedArabicTextsStillFormatTheirPlaceholders) {
  const auto tables = Tables();
  int withPlaceholders = 0;
  for (const auto& [key, text] : tables.at("Arabic")) {
    const std::set<std::string> holes = Placeholders(text);
    if (holes.empty()) continue;
    ++withPlaceholders;
    const std::string shaped = engine::ArabicShaping::Fix(text, false, false);
    std::string formatted;
    try {
      formatted = Quorbit::Format(shaped, "7", "8");
    } catch (const std::exception& e) {
      ADD_FAILURE() << "\"" << key << "\" shaped as \"" << shaped << "\" does not format: " << e.what();
      continue;
    }
    EXPECT_EQ(formatted.find('{'), std::string::npos) << key << ": " << formatted;
    EXPECT_NE(formatted.find('7'), std::string::npos) << key << ": " << formatted;
  }
  EXPECT_GT(withPlaceholders, 5);
}

// A wrapping text breaks shaped Arabic in reading order and reorders each line on its own; for
// every shipped text, each line taken back to reading order and reordered whole must show
// exactly as the shaping step gave it.
TEST(LocalizationContentTest, ShapedArabicLinesComeBackFromReadingOrderUnchanged) {
  const auto tables = Tables();
  for (const auto& [key, text] : tables.at("Arabic")) {
    const std::string shaped = engine::ArabicShaping::Fix(text, false, false);
    std::size_t start = 0;
    while (start <= shaped.size()) {
      std::size_t end = shaped.find('\n', start);
      if (end == std::string::npos) end = shaped.size();
      const std::string line = shaped.substr(start, end - start);
      EXPECT_EQ(engine::BidiLines::DisplayOrder(engine::BidiLines::ReadingOrder(line)), line) << key;
      start = end + 1;
    }
  }
}

}  // namespace
