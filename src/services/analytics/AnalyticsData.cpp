#include "src/services/analytics/AnalyticsData.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/Numeric.h"
#include "engine/core/SpareStrings.h"
#include "engine/core/ThreadShelf.h"

namespace Quorbit {

std::string AnalyticsFloatText(double value) {
  // The engine's conversion saturates; NaN alone is mapped here, as a reading of nothing.
  if (std::isnan(value)) return "0";
  return std::to_string(engine::FloatToInt(value));
}

namespace {
// What an ended event leaves for the thread's next ones: its emptied column list and the strings
// its columns held.
struct KeptAnalyticsStorage {
  std::string name;
  AnalyticsData::Columns columns;
  std::vector<std::string> strings;
};
using AnalyticsShelf = engine::ThreadShelf<KeptAnalyticsStorage, 4>;
}  // namespace

AnalyticsData::AnalyticsData(std::string_view eventName) {
  if (std::optional<KeptAnalyticsStorage> kept = AnalyticsShelf::Take([](const KeptAnalyticsStorage&) { return true; })) {
    EventName = std::move(kept->name);
    EventData = std::move(kept->columns);
    spare_ = std::move(kept->strings);
  }
  EventName.assign(eventName);
}

AnalyticsData::~AnalyticsData() {
  if (EventData.capacity() == 0 && spare_.empty()) return;  // moved from, or never used
  // Last column first, value before name, so the next event's columns take the same strings in
  // the same roles and a steady stream of the same events finds each string large enough.
  for (std::size_t i = EventData.size(); i-- > 0;) {
    spare_.push_back(std::move(EventData[i].second));
    spare_.push_back(std::move(EventData[i].first));
  }
  EventData.clear();
  AnalyticsShelf::Put(KeptAnalyticsStorage{std::move(EventName), std::move(EventData), std::move(spare_)});
}

void AnalyticsData::AddText(std::string_view name, std::string_view value) {
  if (Contains(name))
    throw std::invalid_argument("AnalyticsData: the column \"" + std::string(name) + "\" is already in event \"" +
                                EventName + "\"");
  std::string keptName = engine::TakeSpareString(spare_, name);
  std::string keptValue = engine::TakeSpareString(spare_, value);
  EventData.emplace_back(std::move(keptName), std::move(keptValue));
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
