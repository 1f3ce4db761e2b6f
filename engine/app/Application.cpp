/*
 * Holds the process-wide facts about the running program and its screen, and lets the platform
 * layer or tests override them. Everything lives in one AppState reached through State(); the
 * static methods read and write it. Paths, language and device id are worked out on first read and
 * then cached, so a setter called earlier replaces the detection. Focus, quit and low-memory
 * changes reach subscribers through events in the same state.
 */
#include "engine/app/Application.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <system_error>

#include "engine/core/AtomicFile.h"
#include "engine/core/DataFolder.h"
#include "engine/log/Log.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

constexpr const char* kDefaultVersion = "0.1.0";  // the project version
constexpr const char* kDefaultProductName = "Quorbit";

// Android is tested by its own macro because it would otherwise fall through to the Linux branch.
// IPhonePlayer is not chosen here; it can only come from SetPlatform.
RuntimePlatform BuildPlatform() {
#if defined(__ANDROID__)
  return RuntimePlatform::Android;
#elif defined(__APPLE__)
  return RuntimePlatform::OSXPlayer;
#elif defined(_WIN32)
  return RuntimePlatform::WindowsPlayer;
#else
  return RuntimePlatform::LinuxPlayer;
#endif
}

// The first variable that is set and not empty decides, even if its language is not known:
// LC_ALL=xx gives Unknown without a look at LANG.
SystemLanguage LanguageFromEnvironment() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(name);
    if (v && *v) return SystemLanguageFromLocale(v);
  }
  return SystemLanguage::Unknown;
}

struct ScreenState {
  int width = 1080;
  int height = 1920;
  float dpi = 0.0f;
  // Empty means the whole screen, whatever its current size.
  std::optional<Rect> safeArea;
  int sleepTimeout = SleepTimeout::SystemSetting;
  ScreenOrientation orientation = ScreenOrientation::Portrait;
};

struct AppState {
  std::string version = kDefaultVersion;
  std::string productName = kDefaultProductName;
  RuntimePlatform platform = BuildPlatform();
  std::optional<std::string> persistentDataPath;  // computed on first read
  std::string persistentPathWarned;               // warn once per folder that cannot be made
  std::optional<std::string> dataPath;
  NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  // When set, it takes precedence over the stored reachability.
  std::function<NetworkReachability()> reachabilityProbe;
  std::optional<SystemLanguage> language;
  bool focused = true;
  bool quitting = false;
  int exitCode = 0;
  Event<bool> focusChanged;
  Event<> quittingEvent;
  Event<> lowMemory;
  std::optional<std::string> deviceId;
  std::string identifier;
  std::function<void(const std::string&)> urlOpener;
  ScreenState screen;
};

// Built on first use, so it also works when called from another file's static initialiser.
AppState& State() {
  static AppState s;
  return s;
}

// Indexed by the numeric value of SystemLanguage, so the order must match the enum, with Unknown
// last. A new language needs its name at the same position here.
constexpr const char* kLanguageNames[] = {
    "Afrikaans", "Arabic", "Basque", "Belarusian", "Bulgarian", "Catalan", "Chinese", "Czech", "Danish",
    "Dutch", "English", "Estonian", "Faroese", "Finnish", "French", "German", "Greek", "Hebrew",
    "Hungarian", "Icelandic", "Indonesian", "Italian", "Japanese", "Korean", "Latvian", "Lithuanian",
    "Norwegian", "Polish", "Portuguese", "Romanian", "Russian", "SerboCroatian", "Slovak", "Slovenian",
    "Spanish", "Swedish", "Thai", "Turkish", "Ukrainian", "Vietnamese", "ChineseSimplified",
    "ChineseTraditional", "Unknown"};

// Codes must be lower case, since the locale's language is lowered before the comparison. Several
// codes may give one language. Chinese is absent because SystemLanguageFromLocale settles it
// before reading the table.
struct LanguageCode {
  const char* code;
  SystemLanguage language;
};

// ISO 639-1 codes, plus the legacy codes some systems still report (iw, in, no, sh).
constexpr LanguageCode kLanguageCodes[] = {
    {"af", SystemLanguage::Afrikaans},  {"ar", SystemLanguage::Arabic},      {"eu", SystemLanguage::Basque},
    {"be", SystemLanguage::Belarusian}, {"bg", SystemLanguage::Bulgarian},   {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech},      {"da", SystemLanguage::Danish},      {"nl", SystemLanguage::Dutch},
    {"en", SystemLanguage::English},    {"et", SystemLanguage::Estonian},    {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish},    {"fr", SystemLanguage::French},      {"de", SystemLanguage::German},
    {"el", SystemLanguage::Greek},      {"he", SystemLanguage::Hebrew},      {"iw", SystemLanguage::Hebrew},
    {"hu", SystemLanguage::Hungarian},  {"is", SystemLanguage::Icelandic},   {"id", SystemLanguage::Indonesian},
    {"in", SystemLanguage::Indonesian}, {"it", SystemLanguage::Italian},     {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},     {"lv", SystemLanguage::Latvian},     {"lt", SystemLanguage::Lithuanian},
    {"nb", SystemLanguage::Norwegian},  {"nn", SystemLanguage::Norwegian},   {"no", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish},     {"pt", SystemLanguage::Portuguese},  {"ro", SystemLanguage::Romanian},
    {"ru", SystemLanguage::Russian},    {"hr", SystemLanguage::SerboCroatian}, {"sr", SystemLanguage::SerboCroatian},
    {"bs", SystemLanguage::SerboCroatian}, {"sh", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak},
    {"sl", SystemLanguage::Slovenian},  {"es", SystemLanguage::Spanish},     {"sv", SystemLanguage::Swedish},
    {"th", SystemLanguage::Thai},       {"tr", SystemLanguage::Turkish},     {"uk", SystemLanguage::Ukrainian},
    {"vi", SystemLanguage::Vietnamese},
};

// The lambda takes unsigned char because std::tolower is undefined for negative values, which
// bytes above 127 can be as plain char.
std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

}  // namespace

const char* RuntimePlatformName(RuntimePlatform p) {
  switch (p) {
    case RuntimePlatform::LinuxPlayer: return "LinuxPlayer";
    case RuntimePlatform::Android: return "Android";
    case RuntimePlatform::IPhonePlayer: return "IPhonePlayer";
    case RuntimePlatform::WindowsPlayer: return "WindowsPlayer";
    case RuntimePlatform::OSXPlayer: return "OSXPlayer";
  }
  return "Unknown";
}

// The range check relies on Unknown being the highest value of the enum; a cast from a stray
// integer gives "Unknown" instead of reading past the table.
const char* SystemLanguageName(SystemLanguage l) {
  auto i = static_cast<int>(l);
  if (i < 0 || i > static_cast<int>(SystemLanguage::Unknown)) return "Unknown";
  return kLanguageNames[i];
}

// For example "pt_BR.UTF-8" is cut to "pt_BR", split into "pt" and "br", and found as Portuguese.
// An empty or unlisted language gives Unknown.
SystemLanguage SystemLanguageFromLocale(std::string_view locale) {
  // language[_TERRITORY][.codeset][@modifier], or BCP 47 language[-Script][-REGION].
  std::string_view rest = locale.substr(0, locale.find_first_of(".@"));
  // The codeset is already gone, so "C.UTF-8" also counts as English.
  if (rest == "C" || rest == "POSIX") return SystemLanguage::English;
  auto sep = rest.find_first_of("_-");
  std::string lang = Lower(rest.substr(0, sep));
  std::string tail = sep == std::string_view::npos ? std::string() : Lower(rest.substr(sep + 1));
  if (lang == "zh") {
    // Any subtag naming the traditional script or a region that uses it.
    std::string_view t = tail;
    // Walks the subtags one by one: "zh-Hant-HK" stops at "hant", while "zh_CN" and a bare "zh"
    // run out of subtags and count as simplified.
    while (!t.empty()) {
      auto next = t.find_first_of("_-");
      auto part = t.substr(0, next);
      if (part == "hant" || part == "tw" || part == "hk" || part == "mo") return SystemLanguage::ChineseTraditional;
      if (next == std::string_view::npos) break;
      t = t.substr(next + 1);
    }
    return SystemLanguage::ChineseSimplified;
  }
  for (const auto& c : kLanguageCodes) {
    if (lang == c.code) return c.language;
  }
  return SystemLanguage::Unknown;
}

// The reference is to the live string, so a caller that keeps it sees later SetVersion calls; copy
// it to hold on to a value.
const std::string& Application::version() { return State().version; }
void Application::SetVersion(std::string v) { State().version = std::move(v); }
const std::string& Application::productName() { return State().productName; }
void Application::SetProductName(std::string name) { State().productName = std::move(name); }

RuntimePlatform Application::platform() { return State().platform; }
void Application::SetPlatform(RuntimePlatform p) { State().platform = p; }
bool Application::isMobilePlatform() {
  auto p = State().platform;
  return p == RuntimePlatform::Android || p == RuntimePlatform::IPhonePlayer;
}

// The folder is checked on each call, so one deleted while running is made again. The path is
// returned even when it cannot be created, so callers must still handle failing writes.
std::string Application::persistentDataPath() {
  auto& s = State();
  if (!s.persistentDataPath) s.persistentDataPath = DefaultPersistentDataFolder().string();
  std::error_code ec;
  if (!fs::is_directory(*s.persistentDataPath, ec)) {
    fs::create_directories(*s.persistentDataPath, ec);
    // The warning is tied to the path, so repeated calls stay quiet but a different folder that
    // fails is reported too.
    if (ec && s.persistentPathWarned != *s.persistentDataPath) {
      s.persistentPathWarned = *s.persistentDataPath;
      Debug::LogWarning("Cannot create the data folder \"" + *s.persistentDataPath + "\": " + ec.message());
    }
  }
  return *s.persistentDataPath;
}
void Application::SetPersistentDataPath(std::string path) { State().persistentDataPath = std::move(path); }

// The first source that applies wins and is cached: a path from SetDataPath, then the QUORBIT_DATA
// variable, then the folder derived from the executable. Later changes to the variable have no
// effect.
std::string Application::dataPath() {
  auto& s = State();
  if (!s.dataPath) {
    // Never the working folder: a player starts the game from wherever it is installed.
    if (const char* v = std::getenv("QUORBIT_DATA"); v && *v) {
      std::error_code ec;
      // Made absolute so that a later change of working folder does not move it. Dots are resolved
      // textually: "/opt/game/../data" becomes "/opt/data". If this fails the raw value is used.
      const fs::path p = fs::absolute(v, ec);
      s.dataPath = ec ? std::string(v) : p.lexically_normal().string();
    } else {
      std::error_code ec;
      // This link exists on Linux-like systems; where it cannot be read, the bare name "quorbit"
      // stands in for the executable's path.
      const fs::path self = fs::read_symlink("/proc/self/exe", ec);
      s.dataPath = DataFolderBesideExecutable(ec ? fs::path("quorbit") : self).string();
    }
  }
  return *s.dataPath;
}
void Application::SetDataPath(std::string path) { State().dataPath = std::move(path); }

NetworkReachability Application::internetReachability() {
  // Copied first: the probe may replace itself.
  if (const auto probe = State().reachabilityProbe) return probe();
  return State().reachability;
}
// Drops the probe as well, since it would otherwise keep overriding the value set here. Passing an
// empty function to SetReachabilityProbe brings the stored value back.
void Application::SetInternetReachability(NetworkReachability r) {
  State().reachability = r;
  State().reachabilityProbe = nullptr;
}
void Application::SetReachabilityProbe(std::function<NetworkReachability()> probe) {
  State().reachabilityProbe = std::move(probe);
}

SystemLanguage Application::systemLanguage() {
  auto& s = State();
  if (!s.language) s.language = LanguageFromEnvironment();
  return *s.language;
}
void Application::SetSystemLanguage(SystemLanguage l) { State().language = l; }

// Takes the id from memory, then from the file, and otherwise makes a new one and tries to save
// it. Calling persistentDataPath() first also tries to create the folder the file goes into.
const std::string& Application::deviceUniqueIdentifier() {
  auto& s = State();
  if (s.deviceId) return *s.deviceId;
  const fs::path path = fs::path(persistentDataPath()) / "device-id";
  std::string text;
  if (std::ifstream in(path); in) std::getline(in, text);
  // An unreadable file leaves the text empty and so fails here, as does a first line with one
  // extra character such as a carriage return; either way a new id replaces it.
  const bool valid = text.size() == 32 && text.find_first_not_of("0123456789abcdef") == std::string::npos;
  if (!valid) {
    std::random_device rd;
    static constexpr char kHex[] = "0123456789abcdef";
    text.clear();
    // Each draw gives one hex digit, 4 bits, so 32 of them make a 128-bit id.
    for (int i = 0; i < 32; ++i) text += kHex[rd() % 16];
    std::string error;
    // If saving fails the id still holds for this run, but the next run will make a different one.
    if (!AtomicFile::Write(path, text, AtomicFile::Privacy::Secret, &error))
      Debug::LogWarning("Keeping the device id failed: " + error);
  }
  s.deviceId = text;
  return *s.deviceId;
}
void Application::SetDeviceUniqueIdentifier(std::string id) { State().deviceId = std::move(id); }

Event<>& Application::lowMemory() { return State().lowMemory; }
void Application::RaiseLowMemory() { State().lowMemory(); }

bool Application::isFocused() { return State().focused; }
// Handlers run only on a real change, and the flag is stored first so that isFocused() already
// agrees with the event's argument.
void Application::SetFocused(bool focused) {
  auto& s = State();
  if (s.focused == focused) return;
  s.focused = focused;
  s.focusChanged(focused);
}
Event<bool>& Application::focusChanged() { return State().focusChanged; }

// Only records the request and tells subscribers; it does not end the process. A later call still
// replaces the code: Quit(1) then Quit(0) leaves 0, with the event raised once.
void Application::Quit(int exitCode) {
  auto& s = State();
  s.exitCode = exitCode;
  if (s.quitting) return;
  s.quitting = true;  // before raising, so a handler calling Quit does not raise again
  s.quittingEvent();
}
bool Application::isQuitting() { return State().quitting; }
int Application::exitCode() { return State().exitCode; }
Event<>& Application::quitting() { return State().quittingEvent; }

const std::string& Application::identifier() { return State().identifier; }
void Application::SetIdentifier(std::string id) { State().identifier = std::move(id); }

// Without an opener the request is only logged.
void Application::OpenURL(const std::string& url) {
  Debug::Log("Application: open \"" + url + "\"");
  // Copied first: the opener may replace itself.
  if (const auto opener = State().urlOpener) opener(url);
}
void Application::SetUrlOpener(std::function<void(const std::string&)> opener) {
  State().urlOpener = std::move(opener);
}

// Leaves subscribers attached, so the next Quit raises the event to them again.
void Application::ResetQuitForTests() {
  auto& s = State();
  s.quitting = false;
  s.exitCode = 0;
}

// Puts each AppState field back by hand, so a field added there needs a line here too or it leaks
// from one test to the next. Emptied optionals are worked out again on the next read. The saved
// device-id file is not removed, so the same folder gives the same id again.
void Application::ResetForTests() {
  auto& s = State();
  s.identifier.clear();
  s.urlOpener = nullptr;
  s.focusChanged.Clear();
  s.quittingEvent.Clear();
  s.lowMemory.Clear();
  s.deviceId.reset();
  s.version = kDefaultVersion;
  s.productName = kDefaultProductName;
  s.platform = BuildPlatform();
  s.persistentDataPath.reset();
  s.persistentPathWarned.clear();
  s.dataPath.reset();
  s.reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  s.reachabilityProbe = nullptr;
  s.language.reset();
  s.focused = true;
  s.quitting = false;
  s.exitCode = 0;
  s.screen = ScreenState{};
}

int Screen::width() { return State().screen.width; }
int Screen::height() { return State().screen.height; }
// Negative sizes become 0: SetSize(-5, 100) stores 0 by 100.
void Screen::SetSize(int width, int height) {
  State().screen.width = std::max(0, width);
  State().screen.height = std::max(0, height);
}
float Screen::dpi() { return State().screen.dpi; }
void Screen::SetDpi(float dpi) { State().screen.dpi = dpi; }
// Without a set area this follows every SetSize. A set area is returned as it was given, neither
// clipped nor rescaled when the size changes, so set it again after a resize.
Rect Screen::safeArea() {
  const auto& sc = State().screen;
  if (sc.safeArea) return *sc.safeArea;
  return Rect{0.0f, 0.0f, static_cast<float>(sc.width), static_cast<float>(sc.height)};
}
void Screen::SetSafeArea(Rect area) { State().screen.safeArea = area; }
void Screen::ClearSafeArea() { State().screen.safeArea.reset(); }
int Screen::sleepTimeout() { return State().screen.sleepTimeout; }
// Only stored: no platform call is made here, and the same holds for the orientation.
void Screen::SetSleepTimeout(int timeout) { State().screen.sleepTimeout = timeout; }
ScreenOrientation Screen::orientation() { return State().screen.orientation; }
void Screen::SetOrientation(ScreenOrientation o) { State().screen.orientation = o; }

}  // namespace engine
