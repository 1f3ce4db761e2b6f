/*
 * Shows start-up progress by scaling the fill object and setting a text, and skips whichever of
 * the two the scene did not supply.
 */
#include "src/shell/startup/LoadBar.h"

#include "engine/scene/FieldReader.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Text.h"

namespace Quorbit {

void LoadBar::SetProgress(float normalisedPosition) {
  // NaN fails both comparisons and so ends up as 0, while 1.5 becomes 1 and -0.2 becomes 0.
  const float v = normalisedPosition > 1.0f ? 1.0f : (normalisedPosition > 0.0f ? normalisedPosition : 0.0f);
  if (barTransform) barTransform->SetLocalScale({v, 1.0f, 1.0f});
}

void LoadBar::SetMessage(const std::string& message) {
  if (loadingMessage) loadingMessage->SetText(message);
}

void LoadBar::ReadFields(engine::FieldReader& in) {
  engine::Behaviour::ReadFields(in);
  in.ReadComponent("barTransform", barTransform);
  in.ReadComponent("loadingMessage", loadingMessage);
}

}  // namespace Quorbit
