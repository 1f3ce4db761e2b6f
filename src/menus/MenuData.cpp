#include "src/menus/MenuData.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "src/assets/ResourceLoader.h"
#include "src/model/ThemeData.h"
#include "src/model/ThemeList.h"

namespace Quorbit {

engine::Task<> ThemeDataAssets::Init() {
  for (const std::string& id : ThemeList::themeList()) {
    const std::string address = "Data/Themes/" + id;
    auto loading = ResourceLoader::LoadJsonAsync(address);  // named first: see Task.h
    const std::string text = co_await loading;
    auto theme = std::make_shared<ThemeData>();
    try {
      const nlohmann::json j = nlohmann::json::parse(text);
      theme->id = j.value("id", id);
      for (const auto& background : j.value("backgrounds", nlohmann::json::array()))
        theme->backgrounds.push_back(background.get<std::string>());
    } catch (const nlohmann::json::exception& e) {
      throw std::runtime_error("ThemeData: \"" + address + "\": " + e.what());
    }
    ThemeData::RegisterTheme(theme);
  }
}

engine::Task<> ThemeSlot::LoadHighlightEffects() {
  // The highlight templates come with the scene assets; until those exist there is nothing to
  // load and the slots show no highlight.
  loaded_ = true;
  co_return;
}

}  // namespace Quorbit
