#pragma once
// Facts about the running application and its screen. Each value has a real default (the build,
// the environment) and a setter, so the backend can report what the device says and a test can
// pretend to be any device. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/math/Rect.h"

namespace engine {

enum class RuntimePlatform {
  LinuxPlayer,
  Android,
  IPhonePlayer,
  WindowsPlayer,
  OSXPlayer,
};

// The enumerator's name, e.g. "LinuxPlayer".
const char* RuntimePlatformName(RuntimePlatform p);

enum class NetworkReachability {
  NotReachable = 0,
  ReachableViaCarrierDataNetwork = 1,
  ReachableViaLocalAreaNetwork = 2,
};

// The device language; the values are fixed (the game's own language list mirrors them).
enum class SystemLanguage {
  Afrikaans = 0, Arabic = 1, Basque = 2, Belarusian = 3, Bulgarian = 4, Catalan = 5, Chinese = 6,
  Czech = 7, Danish = 8, Dutch = 9, English = 10, Estonian = 11, Faroese = 12, Finnish = 13,
  French = 14, German = 15, Greek = 16, Hebrew = 17, Hungarian = 18, Icelandic = 19,
  Indonesian = 20, Italian = 21, Japanese = 22, Korean = 23, Latvian = 24, Lithuanian = 25,
  Norwegian = 26, Polish = 27, Portuguese = 28, Romanian = 29, Russian = 30, SerboCroatian = 31,
  Slovak = 32, Slovenian = 33, Spanish = 34, Swedish = 35, Thai = 36, Turkish = 37,
  Ukrainian = 38, Vietnamese = 39, ChineseSimplified = 40, ChineseTraditional = 41, Unknown = 42,
};

const char* SystemLanguageName(SystemLanguage l);
// The language of a POSIX or BCP 47 locale name ("fr_FR.UTF-8", "pt-BR", "zh_TW", "C").
// Chinese is Traditional for Taiwan, Hong Kong and Macau or the Hant script, else Simplified;
// "C" and "POSIX" read as English; anything else unrecognised is Unknown.
SystemLanguage SystemLanguageFromLocale(std::string_view locale);

class Application {
 public:
  // The game version; "0.1.0" unless set.
  static const std::string& version();
  static void SetVersion(std::string v);
  // The product's name as the stores show it; "Quorbit" unless set.
  static const std::string& productName();
  static void SetProductName(std::string name);

  static RuntimePlatform platform();
  static void SetPlatform(RuntimePlatform p);
  // Android and iPhone.
  static bool isMobilePlatform();
  static bool isEditor() { return false; }

  // Folder for files that survive updates ($XDG_DATA_HOME/quorbit, else ~/.local/share/quorbit).
  // Created when read if it does not exist.
  static std::string persistentDataPath();
  static void SetPersistentDataPath(std::string path);

  // The content folder: $QUORBIT_DATA when set, else the one found from the running program
  // (DataFolderBesideExecutable), never the working folder; SetDataPath (--data) overrides both.
  static std::string dataPath();
  // Files read as they are (the splash video): <dataPath>/StreamingAssets.
  static std::string streamingAssetsPath() { return dataPath() + "/StreamingAssets"; }
  static void SetDataPath(std::string path);

  // The probe's answer when one is installed (the game installs the system's), else the value
  // last set (LAN by default, so tests and fake runs never look at the real network).
  static NetworkReachability internetReachability();
  // A fixed value; it replaces any probe.
  static void SetInternetReachability(NetworkReachability r);
  static void SetReachabilityProbe(std::function<NetworkReachability()> probe);

  // From the locale environment ($LC_ALL, $LC_MESSAGES, $LANG, first one set) unless set.
  static SystemLanguage systemLanguage();
  static void SetSystemLanguage(SystemLanguage l);

  // This device's stable anonymous id: 32 lower-case hex digits drawn once and kept (owner-only)
  // in the persistent folder as "device-id", so it survives restarts. A test may set it.
  static const std::string& deviceUniqueIdentifier();
  static void SetDeviceUniqueIdentifier(std::string id);

  // The package identifier the stores know the application by; empty unless set (the start-up
  // sets it from the backend settings).
  static const std::string& identifier();
  static void SetIdentifier(std::string id);

  // Hands an address (a store page, a web page) to the platform to open. There is no platform
  // browser on this machine: the address is logged and given to the installed opener (tests
  // install a recorder with SetUrlOpener; null restores the default).
  static void OpenURL(const std::string& url);
  static void SetUrlOpener(std::function<void(const std::string&)> opener);

  // Raised when the platform says memory is short (the SDL backend forwards its low-memory event).
  static Event<>& lowMemory();
  static void RaiseLowMemory();

  static bool isFocused();
  // Records a focus change; raises focusChanged only when the value changes.
  static void SetFocused(bool focused);
  static Event<bool>& focusChanged();

  // Asks the frame loop to stop. The first call raises quitting (once per run); later calls only
  // update the exit code.
  static void Quit(int exitCode = 0);
  static bool isQuitting();
  static int exitCode();
  static Event<>& quitting();

  // Restores every default of Application and Screen and drops the event handlers.
  static void ResetForTests();
  // Forgets a quit request and its exit code, as a new process has none; everything else, the
  // handlers too, stays (a test binary that starts the game again after a quit).
  static void ResetQuitForTests();
};

struct SleepTimeout {
  static constexpr int NeverSleep = -1;
  static constexpr int SystemSetting = -2;
};

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

class Screen {
 public:
  static int width();
  static int height();
  static void SetSize(int width, int height);
  // Dots per inch; 0 when the device does not say.
  static float dpi();
  static void SetDpi(float dpi);
  // In screen pixels, origin at the bottom left; the full screen unless a safe area has been set.
  static Rect safeArea();
  static void SetSafeArea(Rect area);
  static void ClearSafeArea();
  // Seconds without input before the display dims, or a SleepTimeout constant.
  static int sleepTimeout();
  static void SetSleepTimeout(int timeout);
  static ScreenOrientation orientation();
  static void SetOrientation(ScreenOrientation o);
};

}  // namespace engine
