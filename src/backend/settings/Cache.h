#pragma once
// The keyed download cache of the remote settings: one task per key, kept after it finished, so
// overlapping requests share one download and later ones are answered from memory until the
// entry's time to live runs out; then the loader revalidates with the entry's entity tag.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "src/foundation/TimeSpan.h"

namespace Tessaro {

using Bytes = std::vector<std::uint8_t>;

struct DataAndEtag {
  std::optional<Bytes> Data;
  std::optional<std::string> Etag;

  // {"Data":<base64 or null>,"Etag":<text or null>}
  std::string ToJson() const;
  // Throws on anything but that object (nlohmann's error, or base64's).
  static DataAndEtag FromJson(std::string_view text);
};

class DataLoader {
 public:
  virtual ~DataLoader() = default;
  virtual engine::Task<DataAndEtag> Get(std::string dataKey, std::optional<DataAndEtag> existing) = 0;
};

class CacheEntry {
 public:
  CacheEntry(std::string key, std::int64_t storedTimeTicks, Quorbit::TimeSpan ttl, std::optional<std::string> etag, Bytes value)
      : Key(std::move(key)), StoredTime(storedTimeTicks), TTL(ttl), Etag(std::move(etag)), value_(std::move(value)) {}

  const std::string Key;
  const std::int64_t StoredTime;  // UTC ticks of engine::Clock
  const Quorbit::TimeSpan TTL;
  const std::optional<std::string> Etag;

  // A fresh copy on every read: callers unscramble it in place.
  Bytes Value() const { return value_; }
  const Bytes& PeekValue() const { return value_; }
  bool Expired() const;
  Quorbit::TimeSpan TTLRemaining() const;

 private:
  Bytes value_;
};

class Cache {
 public:
  virtual ~Cache() = default;
  virtual engine::Task<Bytes> Get(std::string key, float ttlMinutes, std::shared_ptr<DataLoader> dataLoader) = 0;
  virtual engine::Task<std::shared_ptr<const CacheEntry>> GetCacheEntry(std::string key, float ttlMinutes,
                                                                        std::shared_ptr<DataLoader> dataLoader) = 0;
  virtual bool Delete(const std::string& key) = 0;
  virtual void Clear() = 0;
};

class CacheExtensions {
 public:
  static engine::Task<std::shared_ptr<const CacheEntry>> ToCacheEntry(engine::Task<DataAndEtag> dataTask, std::string key,
                                                                      float ttlMinutes);
};

class TaskCache : public Cache {
 public:
  engine::Task<Bytes> Get(std::string key, float ttlMinutes, std::shared_ptr<DataLoader> dataLoader) override;
  engine::Task<Bytes> Get(std::string key, float ttlMinutes, std::shared_ptr<DataLoader> dataLoader, bool skipExpirationCheck);
  engine::Task<std::shared_ptr<const CacheEntry>> GetCacheEntry(std::string key, float ttlMinutes,
                                                                std::shared_ptr<DataLoader> dataLoader) override;
  engine::Task<std::shared_ptr<const CacheEntry>> GetCacheEntry(std::string key, float ttlMinutes,
                                                                std::shared_ptr<DataLoader> dataLoader, bool skipExpirationCheck);
  bool Delete(const std::string& key) override;
  // Removes every key containing keyMatch and not containing keyNotMatch.
  void Delete(const std::string& keyMatch, const std::string& keyNotMatch);
  void Clear() override;
  std::size_t Count() const { return existingTasks_->size(); }

  using Map = std::map<std::string, engine::Task<std::shared_ptr<const CacheEntry>>>;

 private:
  // Shared with running lookups, so a cache that goes away while one waits is not touched.
  std::shared_ptr<Map> existingTasks_ = std::make_shared<Map>();
};

}  // namespace Tessaro
