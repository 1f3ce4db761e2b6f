#include "src/services/analytics/AnalyticsData.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/Numeric.h"

namespace Quorbit {

std::string AnalyticsFloatText(double value) {
  // The engine's conversion saturates; NaN alone is mapped here, as a reading of nothing.
  if (std::isnan(value)) return "0";
  return std::to_string(engine::FloatToInt(value));
}

void AnalyticsData::Add(std::string name, std::string value) {
  if (Contains(name))
    throw std::invalid_argument("AnalyticsData: the column \"" + name + "\" is already in event \"" + EventName + "\"");
  EventData.emplace_back(std::move(name), std::move(value));
}

const std::string* AnalyticsData::Find(std::string_view name) const {
  for (const auto& [key, value] : EventData)
    if (key == name) return &value;
  return nullptr;
}

}  // namespace Quorbit
