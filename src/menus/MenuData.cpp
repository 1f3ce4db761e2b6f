/*
 * Turns the theme assets into registered records and keeps the templates they name loaded. Init
 * takes the theme list one id at a time: it awaits the text, lets Parse build the record, awaits
 * LoadTemplate for each address and registers the theme last. The loaded handles sit in one map
 * keyed by address, which LoadTemplate fills and Template reads, so a lookup made before the load
 * has finished gives null.
 */
#include "src/menus/MenuData.h"

#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/assets/AsyncOperationHandle.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "src/assets/ResourceLoader.h"
#include "src/backend/transport/InternetException.h"
#include "src/model/ThemeData.h"
#include "src/model/ThemeList.h"

namespace Quorbit {

namespace {

// Built on first use, so it does not depend on the order in which static objects are initialised.
std::map<std::string, engine::AsyncOperationHandle<engine::GameObject>, std::less<>>& Templates() {
  static std::map<std::string, engine::AsyncOperationHandle<engine::GameObject>, std::less<>> templates;
  return templates;
}

// A missing key, a null or a number gives an empty string, where j.value would throw on the wrong
// type. LoadTemplate later skips an empty address.
std::string Text(const nlohmann::json& j, const char* key) {
  const auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

ThemeScenePropData ReadProp(const nlohmann::json& j) {
  ThemeScenePropData prop;
  // The id is the one required field: at throws when it is absent, and Parse then rejects the
  // whole asset.
  prop.id = j.at("id").get<std::string>();
  prop.cost = j.value("cost", 0);
  prop.redereRtoneCost = j.value("redereRtoneCost", 0);
  prop.icon = Text(j, "icon");
  prop.propPrefab = Text(j, "propPrefab");
  prop.propSelectedPrefab = Text(j, "propSelectedPrefab");
  const int size = j.value("slotSize", 0);
  // A missing slotSize reads as 0 and gives LARGE; a number other than 0 and 1 gives MAIN.
  prop.slotSize = size == 1 ? ThemeSlotSize::SMALL : size == 0 ? ThemeSlotSize::LARGE : ThemeSlotSize::MAIN;
  prop.upgradeObject = j.value("upgradeObject", false);
  prop.placementEffectPrefab = Text(j, "placementEffectPrefab");
  prop.lockInEffectPrefab = Text(j, "lockInEffectPrefab");
  prop.clickEffectPrefab = Text(j, "clickEffectPrefab");
  prop.upgradeEffectPrefab = Text(j, "upgradeEffectPrefab");
  prop.audioDefData = Text(j, "audioDefData");
  return prop;
}

}  // namespace

ThemeData ThemeDataAssets::Parse(const std::string& text, const std::string& themeId, const std::string& address) {
  ThemeData theme;
  try {
    const nlohmann::json j = nlohmann::json::parse(text);
    // An asset without an id takes the one it was listed under.
    theme.id = j.value("id", themeId);
    for (const auto& background : j.value("backgrounds", nlohmann::json::array()))
      theme.backgrounds.push_back(background.get<std::string>());
    for (const auto& s : j.value("scenes", nlohmann::json::array())) {
      ThemeSceneData scene;
      scene.id = s.at("id").get<std::string>();
      scene.scene = Text(s, "scene");
      scene.introScene = Text(s, "introScene");
      for (const auto& p : s.value("sceneProps", nlohmann::json::array())) scene.sceneProps.push_back(ReadProp(p));
      theme.scenes.push_back(std::move(scene));
    }
  } catch (const nlohmann::json::exception& e) {
    // Syntax errors, absent ids and wrong types all derive from this exception type, so callers
    // see one kind of error that names the asset.
    throw std::runtime_error("ThemeData: \"" + address + "\": " + e.what());
  }
  return theme;
}

engine::Task<> ThemeDataAssets::LoadTemplate(std::string address) {
  // An address enters the map only after its load has succeeded, so a failed one is tried again
  // the next time it is named.
  if (address.empty() || Templates().count(address)) co_return;
  auto handle = ResourceLoader::LoadAsync<engine::GameObject>(address);
  try {
    (void)co_await handle.Task();
    Templates()[address] = handle;
  } catch (...) {
    engine::Debug::LogError("ThemeData: template \"" + address +
                            "\" not loaded: " + Tessaro::DescribeException(std::current_exception()));
  }
}

engine::Task<> ThemeDataAssets::Init() {
  for (const std::string& id : ThemeList::themeList()) {
    const std::string address = "Data/Themes/" + id;
    std::shared_ptr<ThemeData> theme;
    try {
      auto loading = ResourceLoader::LoadJsonAsync(address);  // named first: see Task.h
      const std::string text = co_await loading;
      theme = std::make_shared<ThemeData>(Parse(text, id, address));
    } catch (...) {
      // One broken theme must not keep the game from starting: its scenes stay unknown.
      engine::Debug::LogError("ThemeData: theme \"" + id +
                              "\" not loaded: " + Tessaro::DescribeException(std::current_exception()));
      continue;
    }
    for (const ThemeSceneData& scene : theme->scenes) {
      // Empty strings and repeats may go into this list, since LoadTemplate skips empty and
      // already loaded addresses. The icon and audioDefData are not loaded here.
      std::vector<std::string> addresses{scene.scene, scene.introScene};
      for (const ThemeScenePropData& p : scene.sceneProps)
        for (const std::string* a : {&p.propPrefab, &p.propSelectedPrefab, &p.placementEffectPrefab,
                                     &p.lockInEffectPrefab, &p.clickEffectPrefab, &p.upgradeEffectPrefab})
          addresses.push_back(*a);
      for (const std::string& a : addresses) {
        auto loading = LoadTemplate(a);  // named first: see Task.h
        co_await loading;
      }
    }
    // Comes after the template loads, so whoever finds the theme can already look up the templates
    // that loaded.
    ThemeData::RegisterTheme(theme);
  }
}

const engine::GameObject* ThemeDataAssets::Template(const std::string& address) {
  const auto it = Templates().find(address);
  return it == Templates().end() ? nullptr : it->second.Result().Get();
}

void ThemeDataAssets::ResetForTests() { Templates().clear(); }

}  // namespace Quorbit
