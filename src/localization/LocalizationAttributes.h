#pragma once
// Field markers for the configuration editor; they have no behaviour at run time. Declared next
// to the fields they mark, as `static constexpr` members, so the editor can list them.
#include <string_view>

namespace Quorbit {

// A string field holding a localization key, with an optional category.
struct LocalizedTextAttribute {
  constexpr LocalizedTextAttribute() = default;
  constexpr explicit LocalizedTextAttribute(std::string_view c) : category(c) {}
  std::string_view category;
};

// The address of a table file.
struct LocFileReferenceAttribute {};
// The address of a folder of font assets.
struct FontFolderReferenceAttribute {};

}  // namespace Quorbit
