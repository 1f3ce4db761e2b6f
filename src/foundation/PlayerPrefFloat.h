#pragma once
// Typed wrappers of one entry of the stored preferences, for a float and for an int. The
// store is read on the first read only; a write that changes the value stores it and saves
// the preferences, an equal value writes nothing.
#include <cstdint>
#include <string>
#include <utility>

namespace Quorbit {

class PlayerPrefFloat {
 public:
  PlayerPrefFloat(std::string key, float defaultValue) : key(std::move(key)), _accessor_value(defaultValue) {}

  float Value();
  void SetValue(float value);
  const std::string& Key() const { return key; }

 private:
  std::string key;
  bool initialised = false;
  float _accessor_value;
};

class PlayerPrefInt {
 public:
  PlayerPrefInt(std::string key, std::int32_t defaultValue) : key(std::move(key)), _accessor_value(defaultValue) {}

  std::int32_t Value();
  void SetValue(std::int32_t value);
  const std::string& Key() const { return key; }

 private:
  std::string key;
  bool initialised = false;
  std::int32_t _accessor_value;
};

}  // namespace Quorbit
