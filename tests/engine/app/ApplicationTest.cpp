/*
 * Exercises the process-wide state behind Application and Screen, and the two lookups that choose
 * a data folder and a system language. That state is static, so tests touching it run between two
 * calls of ResetForTests, which restores the defaults and drops event handlers. Defaults are taken
 * from the environment at the reset, so a test that changes variables must reset again before it
 * reads them. The two lookups are also tested alone, with plain paths and locale names as input.
 */
#include "engine/app/Application.h"
#include "engine/core/DataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using engine::Application;
using engine::NetworkReachability;
using engine::Rect;
using engine::RuntimePlatform;
using engine::Screen;
using engine::SystemLanguage;

namespace {

// Sets environment variables for one test and puts the old values back.
class ScopedEnv {
 public:
  // A null value removes the variable. Only the first call for a name saves the old value, so a
  // test may set LC_MESSAGES twice and still get back what was there before it started.
  void Set(const char* name, const char* value) {
    if (!saved_.count(name)) {
      const char* old = std::getenv(name);
      // The value is copied at once, since the text getenv returns may be changed by a later
      // setenv.
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  // Runs when the test body ends, also on an early return. That is before TearDown, so the
  // fixture's last reset already sees the restored environment.
  ~ScopedEnv() {
    for (auto& [name, old] : saved_) {
      if (old) {
        ::setenv(name.c_str(), old->c_str(), 1);
      } else {
        ::unsetenv(name.c_str());
      }
    }
  }

 private:
  // An empty optional means the variable wasn't set at all, which is different from being set to
  // empty text.
  std::map<std::string, std::optional<std::string>> saved_;
};

// Resets on both sides, so a test neither inherits settings nor leaves its own behind.
class ApplicationTest : public ::testing::Test {
 protected:
  void SetUp() override { Application::ResetForTests(); }
  void TearDown() override { Application::ResetForTests(); }
};

TEST_F(ApplicationTest, DefaultsDescribeThisBuild) {
  EXPECT_EQ(Application::version(), "0.1.0");
  EXPECT_EQ(Application::platform(), RuntimePlatform::LinuxPlayer);
  EXPECT_FALSE(Application::isMobilePlatform());
  EXPECT_TRUE(Application::isFocused());
  EXPECT_FALSE(Application::isQuitting());
  EXPECT_EQ(Screen::sleepTimeout(), engine::SleepTimeout::SystemSetting);
}

TEST_F(ApplicationTest, SettersChangeWhatIsReported) {
  Application::SetVersion("2.3.4");
  Application::SetPlatform(RuntimePlatform::Android);
  Application::SetInternetReachability(NetworkReachability::NotReachable);
  Application::SetSystemLanguage(SystemLanguage::Turkish);
  Application::SetDataPath("/tmp/some-data");
  EXPECT_EQ(Application::version(), "2.3.4");
  EXPECT_EQ(Application::platform(), RuntimePlatform::Android);
  EXPECT_TRUE(Application::isMobilePlatform());
  EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
  EXPECT_EQ(Application::systemLanguage(), SystemLanguage::Turkish);
  EXPECT_EQ(Application::dataPath(), "/tmp/some-data");

  Application::ResetForTests();
  EXPECT_EQ(Application::version(), "0.1.0");
  EXPECT_EQ(Application::platform(), RuntimePlatform::LinuxPlayer);
}

TEST_F(ApplicationTest, PlatformNamesAndMobileFlag) {
  struct Case {
    RuntimePlatform p;
    const char* name;
    bool mobile;
  };
  for (const Case& c : {Case{RuntimePlatform::LinuxPlayer, "LinuxPlayer", false},
                        Case{RuntimePlatform::Android, "Android", true},
                        Case{RuntimePlatform::IPhonePlayer, "IPhonePlayer", true},
                        Case{RuntimePlatform::WindowsPlayer, "WindowsPlayer", false},
                        Case{RuntimePlatform::OSXPlayer, "OSXPlayer", false}}) {
    // The mobile flag follows from the platform, so setting the platform is enough to change it.
    Application::SetPlatform(c.p);
    EXPECT_STREQ(engine::RuntimePlatformName(c.p), c.name);
    EXPECT_EQ(Application::isMobilePlatform(), c.mobile) << c.name;
  }
}

TEST_F(ApplicationTest, QuitRaisesQuittingOnceAndKeepsTheLastExitCode) {
  int raised = 0;
  auto token = Application::quitting().Subscribe([&] {
    ++raised;
    // Runs inside the first Quit. The quitting event must not be raised again from here, or this
    // handler would call itself without end.
    Application::Quit(3);  // a handler asking again must not re-enter
  });
  Application::Quit();
  // Quitting is already under way, so the event stays at one call, but the exit code is still
  // replaced: the last request, 5, wins.
  Application::Quit(5);
  EXPECT_TRUE(Application::isQuitting());
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(Application::exitCode(), 5);
}

TEST_F(ApplicationTest, FocusChangedIsRaisedOnlyOnChange) {
  std::vector<bool> seen;
  auto token = Application::focusChanged().Subscribe([&](bool f) { seen.push_back(f); });
  Application::SetFocused(true);  // already focused
  Application::SetFocused(false);
  Application::SetFocused(false);
  Application::SetFocused(true);
  // Four calls give two events, as the first and third repeat the value already set.
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));
  EXPECT_TRUE(Application::isFocused());
}

TEST_F(ApplicationTest, ResetDropsHandlersOfEarlierTests) {
  int raised = 0;
  // The handler isn't removed by the test, so the reset alone has to drop it. It refers to the
  // local raised, and would be left with a dangling reference if it outlived this test.
  Application::quitting().Add([&] { ++raised; });
  Application::ResetForTests();
  Application::Quit();
  EXPECT_EQ(raised, 0);
}

TEST_F(ApplicationTest, PersistentDataPathIsCreatedOnDemand) {
  // The process id keeps test runs side by side apart. Neither the folder nor its parent exists,
  // so both levels have to be created.
  auto dir = fs::temp_directory_path() / ("quorbit-app-" + std::to_string(::getpid())) / "nested";
  fs::remove_all(dir.parent_path());
  Application::SetPersistentDataPath(dir.string());
  EXPECT_FALSE(fs::exists(dir));
  // Reading the path is what creates the folder; setting it left the disk alone, as the check
  // above shows.
  EXPECT_EQ(Application::persistentDataPath(), dir.string());
  EXPECT_TRUE(fs::is_directory(dir));
  fs::remove_all(dir.parent_path());
}

TEST_F(ApplicationTest, EnvironmentDefaults) {
  ScopedEnv env;
  auto xdg = fs::temp_directory_path() / ("quorbit-xdg-" + std::to_string(::getpid()));
  env.Set("XDG_DATA_HOME", xdg.c_str());
  env.Set("QUORBIT_DATA", "/content/root");
  // LC_ALL ranks above the other locale variables, so a value from the surrounding shell would
  // hide the ones set below.
  env.Set("LC_ALL", nullptr);
  env.Set("LC_MESSAGES", "de_DE.UTF-8");
  env.Set("LANG", "fr_FR.UTF-8");
  Application::ResetForTests();
  EXPECT_EQ(Application::dataPath(), "/content/root");
  EXPECT_EQ(Application::systemLanguage(), SystemLanguage::German);  // LC_MESSAGES wins over LANG
  // The program's own folder name is added below XDG_DATA_HOME. Reading the path also creates it,
  // hence the removal that follows.
  EXPECT_EQ(Application::persistentDataPath(), (xdg / "quorbit").string());
  fs::remove_all(xdg);

  env.Set("LC_MESSAGES", nullptr);
  env.Set("QUORBIT_DATA", nullptr);
  Application::ResetForTests();
  // With LC_MESSAGES gone, LANG decides.
  EXPECT_EQ(Application::systemLanguage(), SystemLanguage::French);
  // Not the working folder's: the one found from the running program (this test binary, in the
  // build tree under the source folder).
  EXPECT_EQ(Application::dataPath(), (fs::path(QUORBIT_SOURCE_DIR) / "data").lexically_normal().string());

  // No locale variable is left now, and the result is Unknown rather than English.
  env.Set("LANG", nullptr);
  Application::ResetForTests();
  EXPECT_EQ(Application::systemLanguage(), SystemLanguage::Unknown);
}

// The data folder of a program by where the program lies: installed, in a build tree under the
// source folder, or neither; a data folder in the working folder is never taken.
TEST(DataFolderBesideExecutable, InstalledLayoutThenTheNearestDataAboveThenBesideTheProgram) {
  const fs::path root = fs::temp_directory_path() / ("quorbit-datafolder-" + std::to_string(::getpid()));
  fs::remove_all(root);
  // Makes a folder count as a data folder: the lookup goes by catalog.json, not by the folder's
  // name.
  auto catalog = [&](const fs::path& data) {
    fs::create_directories(data);
    std::ofstream(data / "catalog.json") << "{}";
  };
  catalog(root / "prefix/share/quorbit/data");
  fs::create_directories(root / "prefix/bin");
  catalog(root / "source/data");
  fs::create_directories(root / "source/build/ci/apps/quorbit");
  fs::create_directories(root / "bare/bin");
  fs::create_directories(root / "elsewhere/data");  // no catalog: not a data folder
  fs::create_directories(root / "elsewhere/bin");
  struct Case {
    const char* program;
    const char* data;
  };
  // In turn: the installed layout, a search upwards from a deep build folder, the same from a
  // shallower one, and the fallback beside the program, whose folder doesn't exist. None of the
  // programs exist either, so the answer depends on the path alone.
  const Case cases[] = {
      {"prefix/bin/quorbit", "prefix/share/quorbit/data"},
      {"source/build/ci/apps/quorbit/quorbit", "source/data"},
      {"source/build/ci/tests/test_x", "source/data"},
      {"elsewhere/bin/quorbit", "elsewhere/bin/data"},
  };
  const fs::path before = fs::current_path();
  catalog(root / "bare/data");
  // bare/data has a catalog, so a lookup that consulted the working folder would return it and
  // fail the cases below.
  fs::current_path(root / "bare");  // a working folder with a data folder of its own
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    EXPECT_EQ(engine::DataFolderBesideExecutable(root / c.program), root / c.data);
  }
  // The working folder belongs to the whole process and lies inside the tree about to be deleted,
  // so it is put back first.
  fs::current_path(before);
  fs::remove_all(root);
}

TEST(SystemLanguageFromLocale, MapsPosixAndBcp47Names) {
  struct Case {
    const char* locale;
    SystemLanguage expected;
  };
  // Encoding and modifier are ignored, case doesn't matter, and both "_" and "-" separate the
  // parts. Chinese depends on script or region: TW and Hant give Traditional, plain "zh" gives
  // Simplified. "C" and "POSIX" count as English, but an empty name is Unknown.
  for (const Case& c : {
           Case{"en_US.UTF-8", SystemLanguage::English},
           Case{"C", SystemLanguage::English},
           Case{"C.UTF-8", SystemLanguage::English},
           Case{"POSIX", SystemLanguage::English},
           Case{"fr", SystemLanguage::French},
           Case{"pt-BR", SystemLanguage::Portuguese},
           Case{"PT_pt", SystemLanguage::Portuguese},
           Case{"es_MX.UTF-8@euro", SystemLanguage::Spanish},
           Case{"nb_NO", SystemLanguage::Norwegian},
           Case{"iw_IL", SystemLanguage::Hebrew},
           Case{"sr_RS@latin", SystemLanguage::SerboCroatian},
           Case{"zh_CN.GB2312", SystemLanguage::ChineseSimplified},
           Case{"zh", SystemLanguage::ChineseSimplified},
           Case{"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
           Case{"zh-Hant-HK", SystemLanguage::ChineseTraditional},
           Case{"zh-Hans-CN", SystemLanguage::ChineseSimplified},
           Case{"tlh_KL", SystemLanguage::Unknown},
           Case{"", SystemLanguage::Unknown},
       }) {
    EXPECT_EQ(engine::SystemLanguageFromLocale(c.locale), c.expected) << '"' << c.locale << '"';
  }
  EXPECT_STREQ(engine::SystemLanguageName(SystemLanguage::ChineseTraditional), "ChineseTraditional");
  // Fixes the numeric values, so adding or moving an enumerator ahead of these two shows up here.
  EXPECT_EQ(static_cast<int>(SystemLanguage::Spanish), 34);
  EXPECT_EQ(static_cast<int>(SystemLanguage::Unknown), 42);
}

TEST_F(ApplicationTest, ScreenFactsAreSettableAndSafeAreaFollowsTheSize) {
  Screen::SetSize(800, 600);
  Screen::SetDpi(326.0f);
  EXPECT_EQ(Screen::width(), 800);
  EXPECT_EQ(Screen::height(), 600);
  EXPECT_EQ(Screen::dpi(), 326.0f);
  // Until a safe area is set, it is the whole screen at the current size.
  EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 800, 600));

  Screen::SetSafeArea(Rect(0, 34, 800, 532));
  Screen::SetSize(1024, 768);  // an explicit safe area stays as the device reported it
  EXPECT_EQ(Screen::safeArea(), Rect(0, 34, 800, 532));
  // Drops the explicit area, and the safe area follows the current size again, here 1024 by 768.
  Screen::ClearSafeArea();
  EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 1024, 768));

  Screen::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
  Screen::SetOrientation(engine::ScreenOrientation::LandscapeLeft);
  EXPECT_EQ(Screen::sleepTimeout(), -1);
  EXPECT_EQ(Screen::orientation(), engine::ScreenOrientation::LandscapeLeft);

  Application::ResetForTests();
  EXPECT_EQ(Screen::sleepTimeout(), engine::SleepTimeout::SystemSetting);
  // Compared with the size reported after the reset, so the test doesn't depend on what the
  // default size is.
  EXPECT_EQ(Screen::safeArea(), Rect(0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())));
}

}  // namespace
