/*
 * Declares lookup of texts by key, in the active language or in English, plain or with arguments
 * filled in. The two templates turn typed arguments into a FormatArg array and hand it to the
 * virtual span versions, so an implementation has just those to write.
 */
#pragma once
// The source of localized texts (the localization manager is its one implementation).
#include <span>
#include <string>
#include <string_view>

#include "src/foundation/StringFormat.h"
#include "src/localization/Language.h"

namespace Quorbit {

class ILocProvider {
 public:
  virtual ~ILocProvider() = default;
  virtual Language ActiveLanguage() const = 0;
  virtual bool ContainsKeyEnglish(std::string_view key) const = 0;
  virtual bool ContainsKey(std::string_view key) const = 0;
  virtual std::string GetTextEnglish(std::string_view key) const = 0;
  virtual std::string GetText(std::string_view key) const = 0;
  virtual std::string FormatEnglish(std::string_view key, std::span<const FormatArg> args) const = 0;
  virtual std::string Format(std::string_view key, std::span<const FormatArg> args) const = 0;

  // Format("key", a, b)
  template <typename... Args>
  std::string FormatWith(std::string_view key, const Args&... args) const {
    // The array lives until this call returns, so Format must not keep the span. Without arguments
    // the span is empty.
    const std::array<FormatArg, sizeof...(Args)> list{MakeFormatArg(args)...};
    return Format(key, list);
  }
  template <typename... Args>
  std::string FormatEnglishWith(std::string_view key, const Args&... args) const {
    const std::array<FormatArg, sizeof...(Args)> list{MakeFormatArg(args)...};
    return FormatEnglish(key, list);
  }
};

}  // namespace Quorbit
