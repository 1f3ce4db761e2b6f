#pragma once
// Where one language's files are, and the configured map of languages to them.
#include <string>

#include "src/foundation/SerializableDictionary.h"
#include "src/localization/Language.h"
#include "src/localization/LocalizationAttributes.h"

namespace Quorbit {

struct LanguageResource {
  static constexpr LocFileReferenceAttribute locsLocationAttribute{};
  static constexpr FontFolderReferenceAttribute fontsLocationAttribute{};

  std::string locsLocation;   // address of the table file
  std::string fontsLocation;  // address of the folder of font assets and materials

  bool operator==(const LanguageResource&) const = default;
};

// In configured order, looked up by linear search.
class LanguageDict : public SerializableDictionary<Language, LanguageResource> {};

}  // namespace Quorbit
