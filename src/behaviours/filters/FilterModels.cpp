// The asset form of the hit filter models: one field table each. Damage types are stored as
// their numbers (NORMAL 0 to COLD 4).
#include "src/behaviours/ModelFields.h"
#include "src/behaviours/filters/HitFilters.h"

namespace Quorbit {

namespace {
constexpr std::int32_t DAMAGE_TYPES = 5;
}  // namespace

void RegisterFilterModels() {
  ModelFields<DelayBetweenHitsModel>("DelayBetweenHitsModel")
      .Float("delay", &DelayBetweenHitsModel::delay)
      .Bool("hitMultipleAtOnce", &DelayBetweenHitsModel::hitMultipleAtOnce)
      .Register();
  ModelFields<IgnoreHitBeforeSecondsModel>("IgnoreHitBeforeSecondsModel")
      .Float("delay", &IgnoreHitBeforeSecondsModel::delay)
      .Register();
  ModelFields<IgnoreHitRedererModel>("IgnoreHitRedererModel").Float("delay", &IgnoreHitRedererModel::delay).Register();
  ModelFields<IgnorePombleByDamageTypeModel>("IgnorePombleByDamageTypeModel")
      .Enum("damageType", &IgnorePombleByDamageTypeModel::damageType, DAMAGE_TYPES)
      .Register();
  ModelFields<FilterRedererWithinAngleModel>("FilterRedererWithinAngleModel")
      .Float("angle", &FilterRedererWithinAngleModel::angle)
      .Register();
  ModelFields<FilterRedererWithinFacingAngleModel>("FilterRedererWithinFacingAngleModel")
      .Float("angle", &FilterRedererWithinFacingAngleModel::angle)
      .Register();
}

}  // namespace Quorbit
