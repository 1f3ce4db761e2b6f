#pragma once
// How a record is written to and read from JSON: for now only whether polymorphic members carry
// their type name ("$type"). nlohmann's to_json/from_json take no settings, so a serializer makes
// its settings current for the length of one write or read (JsonSettings::Scope), and records
// with polymorphic members ask Current() whether to write the type name.
#include <cstdint>

namespace Quorbit {

enum class TypeNameHandling : std::int32_t {
  None = 0,
  // Type names written where the declared type differs from the actual one.
  Auto = 4,
};

struct JsonSettings {
  TypeNameHandling typeNameHandling = TypeNameHandling::None;

  bool WritesTypeNames() const { return typeNameHandling != TypeNameHandling::None; }
  bool operator==(const JsonSettings&) const = default;

  // Save files of the player layer: type names where the declared type differs.
  static const JsonSettings DefaultJsonSettingsForPlayerDataAndFileStorage;
  // Remote settings documents (and plain maps such as the player index): no type names.
  static const JsonSettings DefaultJsonSettingsForSkuSettings;

  // The settings of the write or read in progress on this thread; without a scope, no type names.
  static const JsonSettings& Current();

  class Scope {
   public:
    explicit Scope(const JsonSettings& settings);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    const JsonSettings* previous_;
  };
};

inline constexpr JsonSettings JsonSettings::DefaultJsonSettingsForPlayerDataAndFileStorage{TypeNameHandling::Auto};
inline constexpr JsonSettings JsonSettings::DefaultJsonSettingsForSkuSettings{TypeNameHandling::None};

}  // namespace Quorbit
