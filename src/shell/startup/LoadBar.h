#pragma once
// The loading screen's bar: the fill's horizontal scale is the progress, the text under it the
// message. Scene fields: "barTransform" (the fill object), "loadingMessage" (a Text object).
#include <string>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace Quorbit {

class LoadBar : public engine::Behaviour {
 public:
  engine::Ref<engine::RectTransform> barTransform;
  engine::Ref<engine::Text> loadingMessage;

  // Clamped to 0..1 (NaN empties the bar).
  void SetProgress(float normalisedPosition);
  void SetMessage(const std::string& message);

  void ReadFields(engine::FieldReader& in) override;
};

}  // namespace Quorbit
