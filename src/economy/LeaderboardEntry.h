#pragma once
// One row of the team-event leaderboard: the rank's panel and icon (top three on the top panel),
// the player's own highlight, the rank number, the member's name, the goal icon and the score.
// Names come from other players: they are shown as written, never as markup, and cut to 24
// characters. Main thread only.
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "src/player/EventTeam.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace Quorbit {

class LeaderboardEntry {
 public:
  static constexpr std::size_t kMaxNameLength = 24;
  using IconSetter = std::function<void(const std::string& goalType, engine::Image* icon)>;

  void Init(engine::Transform* container);
  void SetPlayer(const EventTeam::TeamScore& teamScore, const std::string& goalType, const IconSetter& action,
                 int rankNum, bool isMe);
  // At most kMaxNameLength characters (whole UTF-8 characters; a broken sequence ends the name).
  static std::string ShownName(const std::string& name);

  engine::Ref<engine::GameObject> container;
  engine::Ref<engine::GameObject> standardPanel;
  engine::Ref<engine::GameObject> standardMePanel;
  engine::Ref<engine::GameObject> topPanel;
  engine::Ref<engine::GameObject> topMePanel;
  engine::Ref<engine::Image> topRankIcon;
  engine::Ref<engine::Text> rank;
  engine::Ref<engine::Image> standardRankIcon;
  engine::Ref<engine::Text> name;
  engine::Ref<engine::Image> eventIcon;
  engine::Ref<engine::Text> score;
};

}  // namespace Quorbit
