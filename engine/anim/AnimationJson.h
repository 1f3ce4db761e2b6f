#pragma once
// What the clip and controller readers share: errors that name the file and the member, array
// members that may be left out, and the per-address cache their Load functions keep.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine::animjson {

// Throws AnimationDataException("<source>: <message>").
[[noreturn]] void Fail(std::string_view source, const std::string& message);

// The array at `key`; an empty one when the key is missing or null. Anything else fails,
// naming `where` + `key`.
const nlohmann::json& ArrayMember(const nlohmann::json& obj, const char* key, std::string_view source,
                                  const std::string& where);

// Loaded assets by address, safe to use from any thread. A load runs outside the lock; when
// two race, the first one stored is what both get.
template <typename T>
class AddressCache {
 public:
  template <typename Load>
  std::shared_ptr<const T> Get(std::string_view address, Load load) {
    {
      std::lock_guard lock(mutex_);
      if (auto it = items_.find(address); it != items_.end()) return it->second;
    }
    std::shared_ptr<const T> made = load(address);
    std::lock_guard lock(mutex_);
    return items_.emplace(std::string(address), std::move(made)).first->second;
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    items_.clear();
  }

 private:
  std::mutex mutex_;
  std::map<std::string, std::shared_ptr<const T>, std::less<>> items_;
};

}  // namespace engine::animjson
