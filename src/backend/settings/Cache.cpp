/*
 * Answers requests for a document by key from memory and turns to the caller's loader when no
 * usable entry is held. Every Get ends in Lookup, which waits on the task held for the key,
 * returns its entry while fresh, and otherwise puts a new download task into the shared map.
 * ToCacheEntry stamps the loader's answer with time and lifetime. The JSON form of DataAndEtag is
 * separate from that path and serves copies kept outside memory.
 */
#include "src/backend/settings/Cache.h"

#include <nlohmann/json.hpp>

#include <exception>

#include "engine/crypto/Base64.h"
#include "engine/time/Clock.h"

namespace Tessaro {

// Absent and empty data stay distinct: no Data is written as null, zero bytes as "". Bytes 1, 2, 3
// without a tag give {"Data":"AQID","Etag":null}.
std::string DataAndEtag::ToJson() const {
  nlohmann::ordered_json j;
  j["Data"] = Data ? nlohmann::ordered_json(engine::crypto::Base64::Encode(*Data)) : nlohmann::ordered_json(nullptr);
  j["Etag"] = Etag ? nlohmann::ordered_json(*Etag) : nlohmann::ordered_json(nullptr);
  return j.dump();
}

DataAndEtag DataAndEtag::FromJson(std::string_view text) {
  const auto j = nlohmann::json::parse(text);
  if (!j.is_object()) throw std::invalid_argument("DataAndEtag: expected an object");
  DataAndEtag d;
  // A missing member reads like null; one of another type than string throws.
  if (const auto it = j.find("Data"); it != j.end() && !it->is_null()) d.Data = engine::crypto::Base64::Decode(it->get<std::string>());
  if (const auto it = j.find("Etag"); it != j.end() && !it->is_null()) d.Etag = it->get<std::string>();
  return d;
}

// The end is exclusive: an entry is expired at exactly StoredTime + TTL, so a TTL of zero is never
// fresh.
bool CacheEntry::Expired() const { return engine::Clock::UtcNowTicks() - StoredTime >= TTL.Ticks(); }

Quorbit::TimeSpan CacheEntry::TTLRemaining() const {
  const std::int64_t left = TTL.Ticks() - (engine::Clock::UtcNowTicks() - StoredTime);
  return Quorbit::TimeSpan::FromTicks(left > 0 ? left : 0);
}

engine::Task<std::shared_ptr<const CacheEntry>> CacheExtensions::ToCacheEntry(engine::Task<DataAndEtag> dataTask,
                                                                               std::string key, float ttlMinutes) {
  DataAndEtag data = co_await dataTask;
  // The clock is read after the await, so the lifetime counts from the arrival of the data, not
  // from the request. Absent data becomes an empty value.
  co_return std::make_shared<const CacheEntry>(std::move(key), engine::Clock::UtcNowTicks(),
                                               Quorbit::TimeSpan::FromMinutes(ttlMinutes), std::move(data.Etag),
                                               data.Data ? std::move(*data.Data) : Bytes{});
}

namespace {

engine::Task<std::shared_ptr<const CacheEntry>> Lookup(std::shared_ptr<TaskCache::Map> map, std::string key, float ttlMinutes,
                                                        std::shared_ptr<DataLoader> loader, bool skipExpirationCheck) {
  std::optional<DataAndEtag> known;
  // Bounded: another caller may restart a failed key while this one looks at the failure.
  for (int round = 0; round < 4; ++round) {
    const auto it = map->find(key);
    if (it == map->end()) break;
    // A copy of the task, because Delete or Clear may remove the key during the await and leave
    // the iterator dangling.
    engine::Task<std::shared_ptr<const CacheEntry>> held = it->second;
    std::shared_ptr<const CacheEntry> entry;
    bool failed = false;
    try {
      entry = co_await held;
    } catch (...) {
      failed = true;
    }
    if (!failed) {
      // Freshness follows the TTL given by the call that started the download; this call's
      // ttlMinutes and loader matter only if it starts one itself.
      if (skipExpirationCheck || !entry->Expired()) co_return entry;
      // The expired value and tag go to the loader, which can hand the same data back if it is
      // unchanged; the new entry then starts a full lifetime.
      known = DataAndEtag{entry->Value(), entry->Etag};
      break;
    }
    // A failed task stays in the map until replaced. If it is still the one awaited here, or the
    // key is gone, this call downloads anew; if another caller has replaced it, the next round
    // waits on that task.
    const auto again = map->find(key);
    if (again == map->end() || again->second == held) break;
  }
  auto download = loader->Get(key, known);
  auto wrapped = CacheExtensions::ToCacheEntry(download, key, ttlMinutes);
  (*map)[key] = wrapped;  // before awaiting: an overlapping request shares this download
  auto result = co_await wrapped;
  co_return result;
}

engine::Task<Bytes> ValueOf(engine::Task<std::shared_ptr<const CacheEntry>> entryTask) {
  auto entry = co_await entryTask;
  co_return entry->Value();
}

}  // namespace

engine::Task<std::shared_ptr<const CacheEntry>> TaskCache::GetCacheEntry(std::string key, float ttlMinutes,
                                                                         std::shared_ptr<DataLoader> dataLoader) {
  return GetCacheEntry(std::move(key), ttlMinutes, std::move(dataLoader), false);
}

engine::Task<std::shared_ptr<const CacheEntry>> TaskCache::GetCacheEntry(std::string key, float ttlMinutes,
                                                                         std::shared_ptr<DataLoader> dataLoader,
                                                                         bool skipExpirationCheck) {
  return Lookup(existingTasks_, std::move(key), ttlMinutes, std::move(dataLoader), skipExpirationCheck);
}

engine::Task<Bytes> TaskCache::Get(std::string key, float ttlMinutes, std::shared_ptr<DataLoader> dataLoader) {
  return Get(std::move(key), ttlMinutes, std::move(dataLoader), false);
}

engine::Task<Bytes> TaskCache::Get(std::string key, float ttlMinutes, std::shared_ptr<DataLoader> dataLoader,
                                   bool skipExpirationCheck) {
  auto entry = GetCacheEntry(std::move(key), ttlMinutes, std::move(dataLoader), skipExpirationCheck);
  return ValueOf(entry);
}

bool TaskCache::Delete(const std::string& key) { return existingTasks_->erase(key) > 0; }

void TaskCache::Delete(const std::string& keyMatch, const std::string& keyNotMatch) {
  // Collected first, since erasing inside the range loop would invalidate its iterator. An empty
  // keyNotMatch is found in every key, so nothing is removed then.
  std::vector<std::string> doomed;
  for (const auto& [key, task] : *existingTasks_)
    if (key.find(keyMatch) != std::string::npos && key.find(keyNotMatch) == std::string::npos) doomed.push_back(key);
  for (const auto& key : doomed) existingTasks_->erase(key);
}

void TaskCache::Clear() { existingTasks_->clear(); }

}  // namespace Tessaro
