#pragma once
// The one source of texts, number formats and per-language fonts (a configuration asset, reached
// through ScriptableObjectSingleton<LocalizationManager>::Instance()).
//
// It chooses the language at start (stored choice, device language, its regional fallback,
// English), keeps the English table and the active language's table, answers lookups with a
// fallback to English and then to the key, formats numbers in the language's culture, and on
// each language change swaps the fonts, materials and texts of every localizable text.
//
// Asset form: { "$type": "LocalizationManager", "supportedLanguages": { "keys": ["English", ...],
// "values": [ { "locsLocation": "...", "fontsLocation": "..." }, ... ] } }. Keys are language
// names (any letter case) or numbers; an unknown or duplicate language, or a member of the wrong
// type, fails the load naming the member.
//
// Everything runs on the main thread, except subscribing to and unsubscribing from
// OnLanguageChanged, which lock the handler list and may be called from any thread.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/async/Task.h"
#include "engine/i18n/CultureInfo.h"
#include "src/foundation/ScriptableObjectSingleton.h"
#include "src/localization/ILocProvider.h"
#include "src/localization/LanguageResource.h"
#include "src/localization/LocalizationUtils.h"

namespace engine {
class FontAsset;
class IFontText;
class Material;
class Transform;
}  // namespace engine

namespace Quorbit {

class LocalizationManager : public ScriptableObjectSingleton<LocalizationManager>, public ILocProvider {
 public:
  static constexpr const char* TYPE_NAME = "LocalizationManager";
  static constexpr const char* kLogTag = "<color=#99FFA7>[LocManager]</color>";
  static constexpr const char* kPrefKey = "Language";

  struct TextReplacer {
    std::string replace;
    std::function<std::string(const ILocProvider&)> with;
  };

  // Handler ids of OnLanguageChanged.
  class LanguageChangedEvent {
   public:
    std::uint64_t Subscribe(std::function<void()> handler);
    void Unsubscribe(std::uint64_t id);
    void Invoke() const;
    std::size_t Count() const;

   private:
    mutable std::mutex mutex_;
    std::shared_ptr<const std::vector<std::pair<std::uint64_t, std::function<void()>>>> handlers_ =
        std::make_shared<std::vector<std::pair<std::uint64_t, std::function<void()>>>>();
    std::uint64_t next_ = 1;
  };

  LocalizationManager();
  ~LocalizationManager() override;

  // Reads the asset form; throws std::invalid_argument naming the member.
  static std::shared_ptr<LocalizationManager> FromJson(const nlohmann::json& j);
  // Adds the "$type" reader to the data-asset registry (idempotent).
  static void RegisterDataAsset();

  bool DebugLocalization() const { return debugLocalization_; }
  void SetDebugLocalization(bool v) { debugLocalization_ = v; }

  void Initialise(bool debug);
  void Reset();
  engine::Task<> LoadAsync(Language language);
  engine::Task<> UpdateLanguageAsync(Language language);
  engine::Task<> LoadLanguageAsync(Language language);
  // The language's table; empty when it cannot be read (logged). A store failure reaches the caller.
  engine::Task<LocTable> LoadTableAsync(Language language);
  engine::Task<> UpdateAllTextObjectsForLanguageAsync(Language language);
  engine::Task<> UpdateTextObjectFontAsync(engine::IFontText* text, Language language);
  engine::Task<> UpdateTextObjectFontMaterialAsync(engine::IFontText* text, Language language,
                                                   std::string materialName);
  std::optional<std::string> FontAssetName(Language language, std::string_view assetName,
                                           std::string_view extension) const;

  // Languages written right to left show their canvases mirrored (see engine/ui/LayoutMirror.h).
  static bool IsRightToLeft(Language language);
  // Brings a layout loaded after the language was chosen into its direction.
  void MirrorForActiveLanguage(engine::Transform* root) const;

  void InstallTextReplacer(std::string replace, std::function<std::string(const ILocProvider&)> with);

  // ILocProvider
  Language ActiveLanguage() const override { return activeLanguage_; }
  bool ContainsKeyEnglish(std::string_view key) const override;
  bool ContainsKey(std::string_view key) const override;
  std::string GetTextEnglish(std::string_view key) const override;
  std::string GetText(std::string_view key) const override;
  std::string FormatEnglish(std::string_view key, std::span<const FormatArg> args) const override;
  std::string Format(std::string_view key, std::span<const FormatArg> args) const override;

  std::string FormatInt(std::int32_t value, std::string_view format) const;
  std::string FormatLong(std::int64_t value, std::string_view format) const;
  std::string FormatFloat(float value, std::string_view format) const;
  std::string FormatDouble(double value, std::string_view format) const;

  bool IsSupported(Language language) const { return supportedLanguages.ContainsKey(language); }
  bool TryGetLanguageResource(Language language, LanguageResource& out) const {
    return supportedLanguages.TryGetValue(language, out);
  }
  const std::vector<Language>& SupportedLanguages() const { return supportedLanguages.Keys(); }
  Language CachedLanguage() const;
  void SetCachedLanguage(Language language);
  Language CachedLanguageOrDefault() const;

  LanguageChangedEvent OnLanguageChanged;

  const std::shared_ptr<const engine::CultureInfo>& cultureInfo() const { return cultureInfo_; }
  const std::optional<LocTable>& textTable() const { return textTable_; }
  const std::optional<LocTable>& defaultTable() const { return defaultTable_; }
  bool HasTextReplacers() const { return textReplacers_.has_value(); }
  std::size_t fontHandleCount() const { return fontRefCache.size(); }
  std::size_t materialHandleCount() const { return materialRefCache.size(); }

  // Set in the asset, never changed at run time.
  LanguageDict supportedLanguages;

 private:
  // The same, with none for a table that cannot be read.
  engine::Task<std::optional<LocTable>> ReadTableAsync(Language language);
  std::string Marked(const std::string& text) const { return debugLocalization_ ? "[" + text + "]" : text; }
  std::string Missing(std::string_view key) const {
    return debugLocalization_ ? "?" + std::string(key) + "?" : std::string(key);
  }

  bool debugLocalization_ = false;
  std::optional<LocTable> textTable_;
  std::optional<LocTable> defaultTable_;
  std::optional<std::vector<TextReplacer>> textReplacers_;
  std::map<std::string, std::shared_ptr<LocAssetHandle<engine::FontAsset>>> fontRefCache;
  std::map<std::string, std::shared_ptr<LocAssetHandle<engine::Material>>> materialRefCache;
  Language activeLanguage_ = Language::Unknown;
  std::uint64_t switchGeneration_ = 0;
  std::shared_ptr<const engine::CultureInfo> cultureInfo_;
  // Cleared when the asset goes, so loads still running stop instead of touching it.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Quorbit
