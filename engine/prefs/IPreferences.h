#pragma once
// The stored-preferences operations, as an interface so game code can be tested against a fake.
//
// Values are typed: a key holds an int, a float or a string. Reading a key with a getter of
// another type returns the default (an int stored under "x" reads as the default through
// GetFloat("x")), and setting a key with another type replaces the value and its type.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class IPreferences {
 public:
  virtual ~IPreferences() = default;

  virtual bool HasKey(std::string_view key) const = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;

  virtual std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const = 0;
  virtual void SetInt(std::string_view key, std::int32_t value) = 0;
  virtual float GetFloat(std::string_view key, float defaultValue = 0.0f) const = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  virtual std::string GetString(std::string_view key, std::string_view defaultValue = "") const = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;

  // Persists the current values. Returns false when they could not be written (the values stay
  // in memory and the failure is logged).
  virtual bool Save() = 0;
};

}  // namespace engine
