#pragma once
// Localization tables and the helpers around them: the two table formats, the one rule by which
// entries are added, and the address helpers that send a file to the built-in resources or to
// the addressable assets. The readers and the entry rule are stateless.
//
// Comma-separated tables: one entry a line (lines end at LF, CR or CRLF); the key is everything
// before the first comma and the value everything after it, neither trimmed; one trailing comma,
// then one leading and one trailing double quote are removed from the value. Lines that begin
// with "//", are empty or are exactly "," are skipped, as are lines without a comma. There is no
// other quoting: a value never spans lines.
//
// XML tables: every element named "T", wherever it stands, is an entry keyed by its "id" with
// its inner markup as the value (nested tags and escaped characters come through as written,
// so "<b>" and "&amp;" stay). Elements inside a "T" belong to its value. Only the five
// predefined entities and character references are expanded; a document type definition or
// markup that is not well formed throws XmlTableException.
//
// The entry rule: nothing is added for an empty key or value or a key already present (the
// first entry of a key wins); "\n" (backslash, n) in a value becomes a line break.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/async/Task.h"
#include "engine/core/Ordered.h"

namespace engine {
class CultureInfo;
class IFontText;
}  // namespace engine

namespace Quorbit {

class ILocalizable;
class ILocProvider;
class LocalizationManager;
template <typename T>
class LocAssetHandle;

using LocTable = engine::OrderedMap<std::string, std::string>;

class XmlTableException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class LocalizationUtils {
 public:
  // The text begins with "<?xml" (no leading space).
  static bool IsXML(std::string_view text);
  static LocTable ReadAsXML(std::string_view text);
  static LocTable ReadAsCSV(std::string_view text);
  // The text read by its format.
  static LocTable ReadTable(std::string_view text) { return IsXML(text) ? ReadAsXML(text) : ReadAsCSV(text); }
  static void TryAddLocEntry(LocTable& table, std::string_view key, std::string_view value);

  // The lower-cased address contains "/resources/".
  static bool IsResourcesLocation(std::string_view address);
  // The part after the last "/resources/" (any case) without its file extension; an address
  // without one comes back unchanged. "Assets/Game/Resources/Loc/English.txt" -> "Loc/English".
  static std::string ResourcesLocation(std::string_view address);
  // The lower-cased address ends with ".csv".
  static bool IsCSV(std::string_view address);

  // A handle on the address with its load started: from the built-in resources when
  // IsResourcesLocation holds, else from the addressable assets (defined in LocAssetHandle.h).
  template <typename T>
  static std::shared_ptr<LocAssetHandle<T>> LoadAssetAsync(std::string address);

  // The text from its key through the provider (upper-cased when the text asks for it); nothing
  // without a text, a provider or a key.
  static void LocalizeText(ILocalizable* text, const ILocProvider* provider);
  // The font swap of the manager's active language, then LocalizeText; a keyed text is emptied
  // first, so it shows nothing until its language is there.
  static engine::Task<> LocalizeTextAndFontAsync(ILocalizable* text, engine::IFontText* component,
                                                 LocalizationManager* manager);
  // The specific culture of the code, or the invariant culture with "No specific culture found
  // for {0}" logged under the manager's tag.
  static std::shared_ptr<const engine::CultureInfo> FindCultureInfo(std::string_view isoCode);
};

}  // namespace Quorbit
