// The readers of the analytics singleton asset and of the shipped HTTP service asset. A bad
// member is an error naming it; the salt and hosts come from the backend settings, never from
// the asset, so no secret sits in a data file that is read or logged here.
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/assets/AssetStore.h"
#include "engine/assets/DataAssets.h"
#include "engine/log/Log.h"
#include "src/backend/transport/BackendSettings.h"
#include "src/foundation/FieldAnnotations.h"
#include "src/services/analytics/TXAnalytics.h"
#include "src/services/analytics/TXAnalytics_Redshift.h"

namespace Quorbit {

namespace {

[[noreturn]] void Bad(std::string_view key, std::string_view what) {
  throw std::invalid_argument("member \"" + std::string(key) + "\" " + std::string(what));
}

// Treats a JSON null like an absent member. The Read functions therefore leave the default in
// place for both, and report an error only for a value of the wrong kind.
const nlohmann::json* Member(const nlohmann::json& j, std::string_view key) {
  const auto it = j.find(key);
  return it == j.end() || it->is_null() ? nullptr : &*it;
}

// Runs before the other members are read, so an asset of another type fails on its $type instead
// of on some later member.
void RequireType(const nlohmann::json& j, std::string_view type) {
  if (!j.is_object()) throw std::invalid_argument("expected an object");
  const nlohmann::json* t = Member(j, "$type");
  if (!t || !t->is_string() || t->get_ref<const std::string&>() != type)
    Bad("$type", "must be \"" + std::string(type) + "\"");
}

void Read(const nlohmann::json& j, std::string_view key, bool& out) {
  if (const nlohmann::json* v = Member(j, key)) {
    if (!v->is_boolean()) Bad(key, "must be true or false");
    out = v->get<bool>();
  }
}

void Read(const nlohmann::json& j, std::string_view key, std::string& out) {
  if (const nlohmann::json* v = Member(j, key)) {
    if (!v->is_string()) Bad(key, "must be a text");
    out = v->get<std::string>();
  }
}

void Read(const nlohmann::json& j, std::string_view key, std::int32_t& out) {
  if (const nlohmann::json* v = Member(j, key)) {
    if (!v->is_number_integer()) Bad(key, "must be a whole number");
    // The parser stores non-negative numbers as unsigned, so the two kinds are compared
    // separately. Without the check the cast would wrap silently: 4294967297 would arrive as 1. A
    // number written as 3.0 is already refused above, as it is not stored as an integer.
    if (v->is_number_unsigned() ? v->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())
                                : (v->get<std::int64_t>() < std::numeric_limits<std::int32_t>::min() ||
                                   v->get<std::int64_t>() > std::numeric_limits<std::int32_t>::max()))
      Bad(key, "must fit a 32-bit number");
    out = v->get<std::int32_t>();
  }
}

void Read(const nlohmann::json& j, std::string_view key, float& out) {
  if (const nlohmann::json* v = Member(j, key)) {
    if (!v->is_number()) Bad(key, "must be a number");
    const double d = v->get<double>();
    // The range is checked on the double, before narrowing: 1e39 is finite as a double but lies
    // beyond the largest float, about 3.4e38.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) Bad(key, "must be a finite number");
    out = static_cast<float>(d);
  }
}

// Knows only the five platforms listed and compares names exactly, including case. A platform
// added to the game has to be added here too before an asset can name it.
std::optional<engine::RuntimePlatform> PlatformNamed(std::string_view name) {
  for (auto p : {engine::RuntimePlatform::LinuxPlayer, engine::RuntimePlatform::Android,
                 engine::RuntimePlatform::IPhonePlayer, engine::RuntimePlatform::WindowsPlayer,
                 engine::RuntimePlatform::OSXPlayer})
    if (name == engine::RuntimePlatformName(p)) return p;
  return std::nullopt;
}

}  // namespace

// Starts from a default-constructed service and overwrites only the members present, so a short
// asset is valid. The first bad member throws, and the half-filled object is dropped with its
// pointer.
std::shared_ptr<TXAnalytics_Redshift> TXAnalytics_Redshift::FromJson(const nlohmann::json& j) {
  RequireType(j, TYPE_NAME);
  auto s = std::make_shared<TXAnalytics_Redshift>();
  Read(j, "sendSessionId", s->sendSessionId);
  Read(j, "gameName", s->gameName);
  Read(j, "maxMultiBundle", s->maxMultiBundle);
  Read(j, "multiEndpoint", s->multiEndpoint);
  Read(j, "PathFormat", s->PathFormat);
  Read(j, "requestTimeout", s->requestTimeout);
  Read(j, "eventRetries", s->eventRetries);
  Read(j, "bufferEventsForSeconds", s->bufferEventsForSeconds);
  Read(j, "offlineRetryTimer", s->offlineRetryTimer);
  if (const nlohmann::json* v = Member(j, "disabledEventTimespan")) {
    TimeSpan span;
    // A negative span is refused; zero is allowed and lifts a mute as soon as the clock has moved
    // on. The sample in the message, 1.00:00:00, stands for one day.
    if (!v->is_string() || !TimeSpan::TryParse(v->get_ref<const std::string&>(), span) || span.Ticks() < 0)
      Bad("disabledEventTimespan", "must be a time span such as \"1.00:00:00\"");
    s->disabledEventTimespan = span;
  }
  // Tests with contains rather than Member, so these keys are refused even when their value is
  // null.
  for (const char* secretKey : {"salt", "stagingHost", "productionHost"})
    if (j.contains(secretKey)) Bad(secretKey, "is a backend setting (Backend.json), not part of the asset");
  // The settings are read once, while the asset loads, so the backend settings have to be in place
  // before that.
  const Tessaro::BackendSettings& backend = Tessaro::BackendSettings::Current();
  s->salt = backend.analyticsSalt;
  s->stagingHost = backend.analyticsStagingHost;
  s->productionHost = backend.analyticsProductionHost;
  return s;
}

// An asset without analyticsServices, or without items inside it, is valid and yields a singleton
// that has switches but no services.
std::shared_ptr<TXAnalytics> TXAnalytics::FromJson(const nlohmann::json& j) {
  RequireType(j, TYPE_NAME);
  auto a = std::make_shared<TXAnalytics>();
  Read(j, "eventsEnabled", a->eventsEnabled);
  Read(j, "forceSendAll", a->forceSendAll);
  const nlohmann::json* services = Member(j, "analyticsServices");
  if (!services) return a;
  if (!services->is_object()) Bad("analyticsServices", "must be an object");
  const nlohmann::json* items = Member(*services, "items");
  if (!items) return a;
  if (!items->is_array()) Bad("analyticsServices.items", "must be an array");
  for (std::size_t i = 0; i < items->size(); ++i) {
    // The index goes into each error text, so a failure in the second entry reads
    // analyticsServices.items[1].service, for example.
    const std::string where = "analyticsServices.items[" + std::to_string(i) + "]";
    const nlohmann::json& item = (*items)[i];
    if (!item.is_object()) Bad(where, "must be an object");
    AnalyticsServiceDescriptor d;
    Read(item, "platforms", d.platforms);
    try {
      // The mask is worked out once here, so choosing services at run time takes a bit test and no
      // text comparison. A failure is rethrown with the entry's position and the text that caused
      // it.
      d.PlatformMask = EnumAsCommaDelimitedString::ToLongMask<engine::RuntimePlatform>(d.platforms, PlatformNamed);
    } catch (const std::exception& e) {
      Bad(where + ".platforms", std::string("\"") + d.platforms + "\": " + e.what());
    }
    const nlohmann::json* service = Member(item, "service");
    if (service) {
      if (!service->is_string()) Bad(where + ".service", "must be an address");
      const std::string address = service->get<std::string>();
      // An absent or empty address leaves the service pointer null, yet the entry is still added
      // below. Code that walks the list therefore has to test the pointer first.
      if (!address.empty()) {
        try {
          // This load runs inside the load of the singleton asset, so the reader for the service
          // type must already be registered. LoadShipped sees to that by registering both readers
          // first.
          d.service = engine::AssetStore::LoadNow<AnalyticsService>(address);
        } catch (const std::exception& e) {
          Bad(where + ".service", "\"" + address + "\": " + e.what());
        }
      }
    }
    a->analyticsServices.items.push_back(std::move(d));
  }
  return a;
}

void TXAnalytics::RegisterDataAssets() {
  // The test for an existing reader makes repeated calls harmless, which matters because each
  // LoadShipped call comes through here.
  if (!engine::DataAssetRegistry::IsRegistered(TYPE_NAME))
    engine::DataAssetRegistry::Register<TXAnalytics>(std::string(TYPE_NAME),
                                                     [](const nlohmann::json& j) { return FromJson(j); });
  if (!engine::DataAssetRegistry::IsRegistered(TXAnalytics_Redshift::TYPE_NAME))
    engine::DataAssetRegistry::Register<TXAnalytics_Redshift>(
        std::string(TXAnalytics_Redshift::TYPE_NAME),
        [](const nlohmann::json& j) { return TXAnalytics_Redshift::FromJson(j); });
}

bool TXAnalytics::LoadShipped(std::string_view address) {
  RegisterDataAssets();
  try {
    // Keep is reached only when the load succeeded, so a failed call adds nothing to the kept
    // singletons.
    Keep(engine::AssetStore::LoadNow<TXAnalytics>(address));
    return true;
  } catch (const std::exception& e) {
    engine::Debug::LogError("TXAnalytics: \"" + std::string(address) + "\": " + e.what() +
                            " (analytics is off for this run)");
    return false;
  }
}

}  // namespace Quorbit
