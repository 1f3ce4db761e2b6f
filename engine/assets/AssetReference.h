#pragma once
// A reference to an asset by its GUID, as data set up by designers holds it, so the asset can be
// loaded without knowing its address. Typed forms say what kind of asset it must be.
#include <string>
#include <string_view>

namespace engine {

class AssetReference {
 public:
  AssetReference() = default;
  explicit AssetReference(std::string guid) : guid_(std::move(guid)) {}
  virtual ~AssetReference() = default;

  const std::string& AssetGUID() const { return guid_; }
  // What the store is asked for: the GUID.
  const std::string& RuntimeKey() const { return guid_; }
  // A GUID: 32 hex digits.
  bool RuntimeKeyIsValid() const { return IsGuid(guid_); }
  static bool IsGuid(std::string_view text) {
    if (text.size() != 32) return false;
    for (char c : text) {
      const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
      if (!hex) return false;
    }
    return true;
  }

 private:
  std::string guid_;
};

template <typename T>
class AssetReferenceT : public AssetReference {
 public:
  using AssetType = T;
  using AssetReference::AssetReference;
};

}  // namespace engine
