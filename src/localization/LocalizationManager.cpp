/*
 * Switches the game's language and answers text lookups from two tables, the active language's and
 * an English one behind it. A switch reads the new table first, then replaces preference,
 * language, table and culture together, mirrors the layouts and notifies subscribers. Because
 * loading suspends, the switching code tests afterwards whether the manager still exists and
 * whether a newer switch has begun. Text replacers work while a table is read, so they have to be
 * installed after Initialise and before the load.
 */
#include "src/localization/LocalizationManager.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/app/Application.h"
#include "engine/assets/DataAssets.h"
#include "engine/i18n/ArabicShaping.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/FontAsset.h"
#include "engine/ui/LayoutMirror.h"
#include "src/foundation/DebugLog.h"
#include "src/localization/LocAssetHandle.h"

namespace Quorbit {

// --- OnLanguageChanged ---

std::uint64_t LocalizationManager::LanguageChangedEvent::Subscribe(std::function<void()> handler) {
  // The list is copied, extended and put in place of the old one, so an Invoke that is under way
  // keeps walking its own unchanged list. A handler added meanwhile is first called by the next
  // Invoke.
  std::lock_guard lock(mutex_);
  auto next = std::make_shared<std::vector<std::pair<std::uint64_t, std::function<void()>>>>(*handlers_);
  const std::uint64_t id = next_++;
  next->emplace_back(id, std::move(handler));
  handlers_ = std::move(next);
  return id;
}

// An unknown id changes nothing. A handler removed during an Invoke may still be called by it,
// since that walk uses the earlier list.
void LocalizationManager::LanguageChangedEvent::Unsubscribe(std::uint64_t id) {
  std::lock_guard lock(mutex_);
  auto next = std::make_shared<std::vector<std::pair<std::uint64_t, std::function<void()>>>>(*handlers_);
  std::erase_if(*next, [id](const auto& h) { return h.first == id; });
  handlers_ = std::move(next);
}

void LocalizationManager::LanguageChangedEvent::Invoke() const {
  std::shared_ptr<const std::vector<std::pair<std::uint64_t, std::function<void()>>>> snapshot;
  {
    // The lock covers just taking the list. Handlers run without it, so they may subscribe or
    // unsubscribe themselves, and the local pointer keeps the list alive if they do.
    std::lock_guard lock(mutex_);
    snapshot = handlers_;
  }
  for (const auto& [id, fn] : *snapshot)
    if (fn) fn();
}

std::size_t LocalizationManager::LanguageChangedEvent::Count() const {
  std::lock_guard lock(mutex_);
  return handlers_->size();
}

// --- asset ---

LocalizationManager::LocalizationManager() : cultureInfo_(engine::CultureInfo::InvariantCulture()) {}

// Suspended coroutines hold their own copy of this flag and can read it after the manager is gone,
// when no member may be touched.
LocalizationManager::~LocalizationManager() { *alive_ = false; }

// Builds a manager from two parallel arrays, where keys[i] belongs to values[i]. An absent or null
// supportedLanguages gives a manager without languages; malformed input throws invalid_argument
// naming the member.
std::shared_ptr<LocalizationManager> LocalizationManager::FromJson(const nlohmann::json& j) {
  // Always throws, and the code below counts on that: the iterators are dereferenced without
  // another test.
  auto fail = [](const std::string& m) { throw std::invalid_argument(std::string(TYPE_NAME) + ": " + m); };
  if (!j.is_object()) fail("not a JSON object");
  auto manager = std::make_shared<LocalizationManager>();
  auto it = j.find("supportedLanguages");
  if (it == j.end() || it->is_null()) return manager;
  if (!it->is_object()) fail("member \"supportedLanguages\" is not an object");
  const auto keys = it->find("keys");
  const auto values = it->find("values");
  if (keys == it->end() || !keys->is_array()) fail("member \"supportedLanguages.keys\" is missing or not an array");
  if (values == it->end() || !values->is_array())
    fail("member \"supportedLanguages.values\" is missing or not an array");
  if (keys->size() != values->size()) fail("members \"supportedLanguages.keys\" and \"values\" differ in length");
  for (std::size_t i = 0; i < keys->size(); ++i) {
    const std::string where = "member \"supportedLanguages.keys[" + std::to_string(i) + "]\"";
    const auto& k = (*keys)[i];
    std::optional<Language> language;
    if (k.is_string()) language = LanguageEnumUtils::Parse(k.get<std::string>());
    else if (k.is_number_integer()) language = LanguageEnumUtils::Parse(std::to_string(k.get<long long>()));
    else fail(where + " is not a language name or number");
    // Parse turns a number such as 44 into Unknown, so that is refused here together with text
    // that is no name.
    if (!language || *language == Language::Unknown) fail(where + " is not a known language: " + k.dump());
    // Compared after parsing, so "English" and 10 count as the same language.
    if (manager->supportedLanguages.ContainsKey(*language))
      fail(where + ": language " + LanguageEnumUtils::Name(*language) + " is listed twice");
    const auto& v = (*values)[i];
    // The closing quote is left to the messages, as one of them first appends a field name.
    const std::string vwhere = "member \"supportedLanguages.values[" + std::to_string(i) + "]";
    if (!v.is_object()) fail(vwhere + "\" is not an object");
    LanguageResource r;
    // An absent or null field stays empty. An empty locsLocation is accepted here but makes
    // ReadTableAsync fail for that language.
    for (auto [name, field] : {std::pair{"locsLocation", &r.locsLocation}, std::pair{"fontsLocation", &r.fontsLocation}}) {
      auto m = v.find(name);
      if (m == v.end() || m->is_null()) continue;
      if (!m->is_string()) fail(vwhere + "." + name + "\" is not a string");
      *field = m->get<std::string>();
    }
    manager->supportedLanguages.Add(*language, r);
  }
  return manager;
}

void LocalizationManager::RegisterDataAsset() {
  if (engine::DataAssetRegistry::IsRegistered(TYPE_NAME)) return;
  engine::DataAssetRegistry::Register<LocalizationManager>(TYPE_NAME, [](const nlohmann::json& j) { return FromJson(j); });
}

// --- lifecycle ---

void LocalizationManager::Initialise(bool debug) {
  // Reset comes first because it also clears the debug flag.
  Reset();
  debugLocalization_ = debug;
}

// Drops both tables and the replacers; subscribers and the stored choice stay. With the active
// language back at Unknown, the next switch is not cut short as one to the same language.
void LocalizationManager::Reset() {
  activeLanguage_ = Language::Unknown;
  debugLocalization_ = false;
  textTable_.reset();
  defaultTable_.reset();
  textReplacers_.reset();
  // New empty caches; the handles in the old ones are not released.
  fontRefCache = {};
  materialRefCache = {};
}

// Affects tables read from now on, not those already loaded. Replacers run in the order of
// installation, each on the result of the one before.
void LocalizationManager::InstallTextReplacer(std::string replace, std::function<std::string(const ILocProvider&)> with) {
  if (!textReplacers_) textReplacers_.emplace();
  textReplacers_->push_back(TextReplacer{std::move(replace), std::move(with)});
}

// --- language choice ---

Language LocalizationManager::CachedLanguage() const {
  // A missing entry or unreadable text counts as Unknown.
  const std::string stored = engine::PlayerPrefs::GetString(kPrefKey, "");
  return LanguageEnumUtils::Parse(stored).value_or(Language::Unknown);
}

void LocalizationManager::SetCachedLanguage(Language language) {
  const std::string name = LanguageEnumUtils::Name(language);
  // Skips the write and the save when the stored name is already the same.
  if (engine::PlayerPrefs::GetString(kPrefKey, "") == name) return;
  engine::PlayerPrefs::SetString(kPrefKey, name);
  engine::PlayerPrefs::Save();
}

// Tries the stored language, the device's, then its regional variant: a device set to Spanish gets
// Spanish_Mexico when plain Spanish is not offered. English at the end is returned untested, and
// UpdateLanguageAsync still refuses it if it is unsupported.
Language LocalizationManager::CachedLanguageOrDefault() const {
  const Language stored = CachedLanguage();
  if (IsSupported(stored)) return stored;
  const Language device = LanguageEnumUtils::Convert(engine::Application::systemLanguage());
  if (IsSupported(device)) return device;
  const Language fallback = LanguageEnumUtils::Fallback(device);
  if (IsSupported(fallback)) return fallback;
  return Language::English;
}

engine::Task<> LocalizationManager::LoadAsync(Language language) {
  const Language chosen = IsSupported(language) ? language : CachedLanguageOrDefault();
  // Copied before the first suspension, because the manager may be destroyed while this waits.
  auto alive = alive_;
  co_await UpdateLanguageAsync(chosen);
  // A start whose language has no readable table still needs texts.
  if (*alive && activeLanguage_ == Language::Unknown && chosen != Language::English && IsSupported(Language::English))
    co_await UpdateLanguageAsync(Language::English);
}

engine::Task<> LocalizationManager::UpdateLanguageAsync(Language language) {
  if (!IsSupported(language)) {
    DebugLog::LogErrorTag(kLogTag, LanguageEnumUtils::Name(language) + " is not a supported language");
    co_return;
  }
  if (language == activeLanguage_) co_return;
  auto alive = alive_;
  // Marks this switch as the newest. If French takes 5 and German then takes 6, French finds 6
  // when its table arrives and drops it.
  const std::uint64_t generation = ++switchGeneration_;
  // The English table is loaded ahead of the first switch, so missing keys have something to fall
  // back on. It is tested again after the wait because another load may have filled it.
  if (!defaultTable_) {
    LocTable english = co_await LoadTableAsync(Language::English);
    if (!*alive) co_return;
    if (!defaultTable_) defaultTable_ = std::move(english);
  }
  // The table is read before anything changes: a language whose table cannot be read is treated
  // as one the game does not offer, so the player keeps a language that shows texts (and the
  // stored choice keeps it at the next start).
  std::optional<LocTable> table;
  // A failure of the asset load arrives as an exception, other failures as an empty result. Both
  // leave the table empty and end at the refusal below.
  try {
    auto reading = ReadTableAsync(language);  // named first: see Task.h
    table = co_await reading;
  } catch (const std::exception& e) {
    if (!*alive) co_return;
    DebugLog::LogErrorTag(kLogTag, "Failed to load table for languge: " + LanguageEnumUtils::Name(language) + ": " +
                                       e.what());
  }
  if (!*alive || generation != switchGeneration_) co_return;  // gone, or a newer switch took over
  if (!table) {
    DebugLog::LogErrorTag(kLogTag, LanguageEnumUtils::Name(language) + " is not a supported language");
    co_return;
  }
  // Stored only now that the table is there. Nothing suspends from here to the event, so handlers
  // find preference, language, table and culture in agreement.
  SetCachedLanguage(language);
  activeLanguage_ = language;
  textTable_ = std::move(*table);
  cultureInfo_ = LocalizationUtils::FindCultureInfo(LanguageEnumUtils::ISOCode(language));
  // Layouts turn with the direction before anyone hears of the change, so handlers see them as shown.
  engine::LayoutMirror::ApplyToAllCanvases(IsRightToLeft(language));
  OnLanguageChanged.Invoke();
  // A handler may have destroyed the manager or started another switch, which then updates the
  // text objects itself.
  if (!*alive || generation != switchGeneration_) co_return;
  co_await UpdateAllTextObjectsForLanguageAsync(language);
}

// Replaces the text table alone: active language, culture and preference stay, and no event is
// raised. An unreadable table becomes an empty one, so lookups fall through to English.
engine::Task<> LocalizationManager::LoadLanguageAsync(Language language) {
  auto alive = alive_;
  // Read without being raised, so this load gives way to a switch but does not cancel one.
  const std::uint64_t generation = switchGeneration_;
  if (!defaultTable_) {
    LocTable english = co_await LoadTableAsync(Language::English);
    if (!*alive) co_return;
    // Another load may have built it meanwhile: the first one stays.
    if (!defaultTable_) defaultTable_ = std::move(english);
  }
  LocTable table = co_await LoadTableAsync(language);
  // A switch begun meanwhile owns the table now.
  if (!*alive || generation != switchGeneration_) co_return;
  textTable_ = std::move(table);
}

// Reads, replaces and shapes one language's table without storing it in the manager. The result is
// empty when the language has no resource or location, the asset is missing, the text cannot be
// parsed, or the manager has gone meanwhile.
engine::Task<std::optional<LocTable>> LocalizationManager::ReadTableAsync(Language language) {
  auto alive = alive_;
  LocTable table;
  LanguageResource resource;
  std::optional<std::string> text;
  if (TryGetLanguageResource(language, resource) && !resource.locsLocation.empty()) {
    auto handle = LocalizationUtils::LoadAssetAsync<engine::TextAsset>(resource.locsLocation);
    co_await handle->Task();  // a store failure reaches the caller
    // The text is copied out before the handle is released, so nothing below depends on the asset.
    if (auto asset = handle->Asset()) text = asset->text();
    handle->Release();
  }
  // The replacers below are members, so they may be read only while the manager exists.
  if (!*alive) co_return std::nullopt;
  if (text) {
    try {
      table = LocalizationUtils::ReadTable(*text);
      if (textReplacers_) {
        const auto replacers = *textReplacers_;  // a replacer may install another
        // Keys are gathered first, so the walk does not hold iterators into the table while its
        // values are rewritten.
        std::vector<std::string> keys;
        keys.reserve(table.size());
        for (const auto& [k, v] : table) keys.push_back(k);
        for (const std::string& key : keys) {
          for (const TextReplacer& r : replacers) {
            std::string value = table[key];
            // An empty search text matches everywhere without moving the position on, so the loop
            // below would not end.
            if (r.replace.empty() || value.find(r.replace) == std::string::npos) continue;
            // Asked for only when there is a match. A replacer without a function removes the
            // matched text.
            const std::string with = r.with ? r.with(*this) : std::string();
            std::string out;
            std::size_t pos = 0;
            // The search goes on behind the match in the old value, so inserted text is not
            // searched again by the same replacer: replacing "a" with "aa" turns "banana" into
            // "baanaanaa" and stops.
            for (std::size_t at; (at = value.find(r.replace, pos)) != std::string::npos; pos = at + r.replace.size())
              out.append(value, pos, at - pos).append(with);
            out.append(value, pos);
            table[key] = std::move(out);
          }
        }
      }
      // Comes after the replacements, so inserted text is shaped along with the rest.
      if (language == Language::Arabic)
        for (auto it = table.begin(); it != table.end(); ++it) it.value() = engine::ArabicShaping::Fix(it->second, false, false);
      co_return table;
    } catch (const std::exception&) {
      table.clear();
    }
  }
  DebugLog::LogErrorTag(kLogTag, "Failed to load table for languge: " + LanguageEnumUtils::Name(language));
  co_return std::nullopt;
}

// For callers that can do with an empty table instead of none. An exception from the asset load
// still passes through.
engine::Task<LocTable> LocalizationManager::LoadTableAsync(Language language) {
  auto reading = ReadTableAsync(language);  // named first: see Task.h
  std::optional<LocTable> table = co_await reading;
  co_return table ? std::move(*table) : LocTable{};
}

// --- lookups ---

bool LocalizationManager::ContainsKeyEnglish(std::string_view key) const {
  return defaultTable_ && defaultTable_->find(std::string(key)) != defaultTable_->end();
}

// True also for a key found in English alone, matching what GetText can answer.
bool LocalizationManager::ContainsKey(std::string_view key) const {
  return (textTable_ && textTable_->find(std::string(key)) != textTable_->end()) || ContainsKeyEnglish(key);
}

std::string LocalizationManager::GetTextEnglish(std::string_view key) const {
  if (defaultTable_) {
    auto it = defaultTable_->find(std::string(key));
    if (it != defaultTable_->end()) return Marked(it->second);
  }
  return Missing(key);
}

// An empty text in the active table counts as found; only an absent key falls back to English.
std::string LocalizationManager::GetText(std::string_view key) const {
  if (textTable_) {
    auto it = textTable_->find(std::string(key));
    if (it != textTable_->end()) return Marked(it->second);
  }
  return GetTextEnglish(key);
}

namespace {
// If formatting throws, the text is returned with its placeholders instead of passing the
// exception to the caller.
std::string Composite(const std::string& text, std::span<const FormatArg> args) {
  try {
    return StringFormat::FormatArgs(text, args, engine::CultureInfo::CurrentCulture()->numberFormat());
  } catch (const std::exception&) {
    return text;
  }
}
}  // namespace

std::string LocalizationManager::FormatEnglish(std::string_view key, std::span<const FormatArg> args) const {
  return Composite(GetTextEnglish(key), args);
}

std::string LocalizationManager::Format(std::string_view key, std::span<const FormatArg> args) const {
  return Composite(GetText(key), args);
}

// Uses the culture set by the last switch; until the first one that is the invariant culture.
std::string LocalizationManager::FormatInt(std::int32_t value, std::string_view format) const {
  return StringFormat::FormatNumber(static_cast<std::int64_t>(value), format, cultureInfo_->numberFormat());
}
std::string LocalizationManager::FormatLong(std::int64_t value, std::string_view format) const {
  return StringFormat::FormatNumber(value, format, cultureInfo_->numberFormat());
}
std::string LocalizationManager::FormatFloat(float value, std::string_view format) const {
  return StringFormat::FormatNumber(value, format, cultureInfo_->numberFormat());
}
std::string LocalizationManager::FormatDouble(double value, std::string_view format) const {
  return StringFormat::FormatNumber(value, format, cultureInfo_->numberFormat());
}

// Joins folder, name and extension: "fonts/latin", "Title" and ".asset" give
// "fonts/latin/Title.asset". Whether such an asset exists is not tested; nothing is returned for a
// language without a resource.
std::optional<std::string> LocalizationManager::FontAssetName(Language language, std::string_view assetName,
                                                             std::string_view extension) const {
  LanguageResource r;
  if (!TryGetLanguageResource(language, r)) return std::nullopt;
  return r.fontsLocation + "/" + std::string(assetName) + std::string(extension);
}

// Decides the mirroring both for a language switch and for single hierarchies.
bool LocalizationManager::IsRightToLeft(Language language) { return language == Language::Arabic; }

// For a hierarchy made after the switch, which the pass over all canvases could not reach. While
// the language is Unknown it is laid out left to right.
void LocalizationManager::MirrorForActiveLanguage(engine::Transform* root) const {
  engine::LayoutMirror::Apply(root, IsRightToLeft(activeLanguage_));
}

}  // namespace Quorbit
