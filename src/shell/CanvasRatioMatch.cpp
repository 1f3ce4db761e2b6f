/*
 * Turns the screen's height-to-width ratio into a canvas match value, once at start, using the
 * tolerant comparisons in UiUtil.
 */
#include "src/shell/CanvasRatioMatch.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/CanvasScaler.h"
#include "src/shell/views/UiUtil.h"

namespace Quorbit {

// The tests run from tallest down, since a ratio of 2.0 would also pass the second one. With the
// tolerance, 1.77 gives 0, 1.6 gives 1, 1.5 falls through to 0 and 1.33 gives 1.
float CanvasRatioMatch::MatchFor(float r) {
  if (UiUtil::IsEqualOrGreater(r, 1.7777778f, 0.01f)) return 0.0f;
  if (UiUtil::IsEqualOrGreater(r, 1.5555556f, 0.01f)) return 1.0f;
  if (UiUtil::IsEqualOrLower(r, 1.3333334f, 0.01f)) return 1.0f;
  return 0.0f;
}

void CanvasRatioMatch::Apply(float ratio) {
  auto* scaler = GetComponent<engine::CanvasScaler>();
  if (!scaler) return;
  scaler->SetReferenceResolution({reference.x, reference.y});
  scaler->SetMatchWidthOrHeight(MatchFor(ratio));
}

void CanvasRatioMatch::Start() { Apply(UiUtil::GetRatioAbsolute()); }

void CanvasRatioMatch::ReadFields(engine::FieldReader& in) {
  engine::Behaviour::ReadFields(in);
  in.Read("reference", reference);
}

void RegisterShellComponents() { engine::ComponentRegistry::Register<CanvasRatioMatch>("CanvasRatioMatch"); }

}  // namespace Quorbit
