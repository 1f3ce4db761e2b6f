#pragma once
// The level-progress strip: content can reach below the visible board; each time the board
// moves up, a marker slides from the start marker towards the end marker in proportion to the
// extra height left, and the pips it passes switch to their "done" look.
#include <vector>

#include "engine/core/Object.h"

namespace engine {
class Animator;
class GameObject;
class Transform;
}  // namespace engine

namespace Quorbit {

class MiniMapHandler {
 public:
  // One full board height of content.
  static constexpr float kScreenHeight = 1200.0f;
  static constexpr float kOpenDelay = 0.5f;

  struct PipObject {
    engine::Ref<engine::Transform> pipTransform;
    engine::Ref<engine::GameObject> done;
    engine::Ref<engine::GameObject> notDone;
  };
  enum class PipKind { Marker, Small, Large };

  void Init(engine::Transform* root);
  void SetLevelHeight(float levelHeight);
  void SetCurrentLevelHeight(float levelHeight);
  void OpenMiniMap();
  void CloseMiniMap();
  void Update(float delta);
  // The kinds of the pips SetLevelHeight builds for `levelHeight`, start and end markers included.
  static std::vector<PipKind> PipLayout(float levelHeight);

  engine::Ref<engine::GameObject> miniMapObject;
  engine::Ref<engine::Animator> miniMapAnimator;
  engine::Ref<engine::GameObject> smallPipPrefab, largePipPrefab;
  engine::Ref<engine::Transform> pipContainer;
  std::vector<PipObject> pips;
  engine::Ref<engine::Transform> progressMarker;
  float levelHeight = 0.0f;
  float currentLevelHeight = 0.0f;
  engine::Ref<engine::Transform> startPoint, endPoint;
  engine::Ref<engine::Animator> progressMarkerAnimator;
  bool resetProgressMarkerPos = false;
  float progressMarkerDelay = 0.0f;
  bool processMarker = false;
  float speed = 1.0f;
  bool showChanges = false;

 private:
  PipObject Pip(engine::Transform* t) const;
};

}  // namespace Quorbit
