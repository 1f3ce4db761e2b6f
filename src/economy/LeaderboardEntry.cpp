/*
 * Draws one leaderboard row from a team member's score. Init looks the widgets up by name and
 * keeps references to them; SetPlayer can then redraw the row as often as needed. A panel, text or
 * rank icon that the layout lacks is simply left out.
 */
#include "src/economy/LeaderboardEntry.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/render/Sprite.h"
#include "src/assets/ResourceLoader.h"
#include "src/foundation/FindUtil.h"
#include "src/localization/LocalizationManager.h"

namespace Quorbit {

namespace {
engine::GameObject* ObjectOf(engine::Transform* t) { return t ? t->gameObject() : nullptr; }
void SetShown(engine::GameObject* go, bool shown) {
  if (go) go->SetActive(shown);
}
}  // namespace

void LeaderboardEntry::Init(engine::Transform* row) {
  if (!row) return;
  container = row->gameObject();
  if (engine::Transform* standard = FindUtil::Child(row, "StandardPanel", true)) {
    standardPanel = standard->gameObject();
    standardMePanel = ObjectOf(FindUtil::Child(standard, "YourPanel", true));
    standardRankIcon = FindUtil::Child<engine::Image>(standard, "RankIcon", true);
  }
  if (engine::Transform* top = FindUtil::Child(row, "TopPanel", true)) {
    topPanel = top->gameObject();
    topMePanel = ObjectOf(FindUtil::Child(top, "YourPanel", true));
    topRankIcon = FindUtil::Child<engine::Image>(top, "RankIcon", true);
  }
  rank = FindUtil::Child<engine::Text>(row, "Rank", true);
  name = FindUtil::Child<engine::Text>(row, "Name", true);
  if (engine::Text* text = name.Get()) text->SetSupportRichText(false);
  eventIcon = FindUtil::Child<engine::Image>(row, "EventIcon", true);
  score = FindUtil::Child<engine::Text>(row, "Count", true);
}

std::string LeaderboardEntry::ShownName(const std::string& value) {
  std::size_t at = 0;
  std::size_t characters = 0;
  while (at < value.size() && characters < kMaxNameLength) {
    const auto lead = static_cast<unsigned char>(value[at]);
    // The lead byte gives the sequence length: 0xC3 gives 2, while a stray continuation byte such
    // as 0x82 gives 0 and ends the name.
    const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || at + length > value.size()) break;
    // Each following byte must have the form 10xxxxxx; otherwise the name is cut before this
    // character.
    for (std::size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(value[at + k]) & 0xC0) != 0x80) return value.substr(0, at);
    at += length;
    // Counts characters, not bytes: 24 two-byte letters are kept whole as 48 bytes.
    ++characters;
  }
  return value.substr(0, at);
}

void LeaderboardEntry::SetPlayer(const EventTeam::TeamScore& teamScore, const std::string& goalType,
                                 const IconSetter& action, int rankNum, bool isMe) {
  // rankNum counts from 0, so 0, 1 and 2 use the top panel and 3 onwards the standard one.
  SetShown(standardPanel.Get(), rankNum > 2);
  SetShown(topPanel.Get(), rankNum < 3);
  SetShown(standardMePanel.Get(), isMe);
  SetShown(topMePanel.Get(), isMe);
  if (action) action(goalType, eventIcon.Get());
  // By the number shown, place 1 gets the diamond, 2 and 3 gold, 4 to 6 silver and the rest
  // bronze.
  const char* icon = rankNum == 0   ? "Sprites/UI/LeaderboardDiamond.png"
                     : rankNum <= 2 ? "Sprites/UI/LeaderboardGold.png"
                     : rankNum <= 5 ? "Sprites/UI/LeaderboardSilver.png"
                                    : "Sprites/UI/LeaderboardBronze.png";
  // The icon goes to the panel that is shown, so this split must match the one above.
  engine::Image* target = rankNum <= 2 ? topRankIcon.Get() : standardRankIcon.Get();
  if (target) ResourceLoader::LoadSpriteAsync(icon, target, false);
  if (engine::Text* text = rank.Get()) text->SetText(std::to_string(rankNum + 1));
  if (engine::Text* text = name.Get()) {
    text->SetSupportRichText(false);
    text->SetText(ShownName(teamScore.name));
  }
  if (engine::Text* text = score.Get()) {
    const LocalizationManager* manager = LocalizationManager::Instance();
    // Without a localization manager the score appears as plain digits.
    text->SetText(manager ? manager->FormatInt(teamScore.score, "N0") : std::to_string(teamScore.score));
  }
}

}  // namespace Quorbit
