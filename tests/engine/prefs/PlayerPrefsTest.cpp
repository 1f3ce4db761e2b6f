/*
 * Checks the file and memory preference stores: typed access, the exact JSON text, and saves that
 * fail, overlap or meet an unusable file. Persistence tests write through one FilePreferences and
 * read through another opened later on the same path, so the values compared have really been on
 * disk. An unusable file loads as empty and is copied to a ".corrupt" neighbour before the first
 * save may replace it. The file fixture gives each test its own folder and afterwards undoes the
 * global step hook and the PlayerPrefs backend. Shared helpers put both stores through the same
 * typed and threaded steps.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "engine/log/Log.h"
#include "engine/core/AtomicFile.h"
#include "engine/prefs/FilePreferences.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/prefs/PlayerPrefs.h"

namespace fs = std::filesystem;
using engine::AtomicFile;
using engine::FilePreferences;
using engine::LogType;
using engine::MemoryPreferences;
using engine::PlayerPrefs;

namespace {

// Binary mode keeps the bytes unchanged for exact comparison. A file that cannot be opened reads
// as an empty string, the same as an empty file.
std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Replaces the whole content. The stream closes on return, so a store opened on the next line sees
// all the bytes.
void WriteAll(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

class PrefsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Process id, suite and test name together make the folder unique, so tests running in
    // parallel never share a file.
    std::string name = std::string("quorbit-prefs-") + std::to_string(::getpid()) + "-" + info->test_suite_name() +
                       "-" + info->name();
    // Parameterised tests have a slash in their suite and test names, as in
    // "Cases/CorruptPrefsFile". Left in, it would split the name into nested folders, and removing
    // the innermost would leave the outer ones behind.
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    dir_ = fs::temp_directory_path() / name;
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    file_ = dir_ / "prefs.json";
  }
  void TearDown() override {
    // A hook may capture locals of the test body by reference, and these are gone by now, so it
    // must not stay installed.
    AtomicFile::SetStepHookForTests(nullptr);
    PlayerPrefs::UseMemory();  // never leave the facade pointing at a deleted file
    fs::remove_all(dir_);
  }
  fs::path dir_;
  fs::path file_;
};

// Every store shares the typed rules, so run them over both implementations.
template <typename Store>
void CheckTypedAccess(Store& p) {
  // The store must come in without the key. A missing key gives the caller's default, or 0 for an
  // int when no default is passed.
  EXPECT_FALSE(p.HasKey("a"));
  EXPECT_EQ(p.GetInt("a"), 0);
  EXPECT_EQ(p.GetInt("a", 7), 7);
  EXPECT_EQ(p.GetFloat("a", 1.5f), 1.5f);
  EXPECT_EQ(p.GetString("a", "dflt"), "dflt");

  p.SetInt("a", 42);
  EXPECT_TRUE(p.HasKey("a"));
  EXPECT_EQ(p.GetInt("a"), 42);
  EXPECT_EQ(p.GetFloat("a", 9.0f), 9.0f);  // an int key does not read as a float
  EXPECT_EQ(p.GetString("a", "x"), "x");

  // A key holds one value of one type, so after this the int is gone and GetInt falls back to its
  // default of -1.
  p.SetFloat("a", 0.25f);  // a new type replaces the old one
  EXPECT_EQ(p.GetFloat("a"), 0.25f);
  EXPECT_EQ(p.GetInt("a", -1), -1);

  p.SetString("s", "text");
  EXPECT_EQ(p.GetString("s"), "text");
  EXPECT_EQ(p.GetInt("s", 3), 3);

  p.DeleteKey("a");
  EXPECT_FALSE(p.HasKey("a"));
  EXPECT_TRUE(p.HasKey("s"));
  p.DeleteKey("never-set");  // no effect, no error
  p.DeleteAll();
  EXPECT_FALSE(p.HasKey("s"));
}

TEST(MemoryPreferences, TypedGetSetHasDelete) {
  MemoryPreferences p;
  CheckTypedAccess(p);
}

TEST_F(PrefsFileTest, TypedGetSetHasDelete) {
  FilePreferences p(file_);
  CheckTypedAccess(p);
}

TEST(MemoryPreferences, RecordsSavesAndUnsavedChanges) {
  MemoryPreferences p;
  p.SetInt("k", 1);
  EXPECT_TRUE(p.HasUnsavedChanges());
  // The saved values are a separate snapshot: they stay empty until the first Save, and a later
  // SetInt does not reach them.
  EXPECT_TRUE(p.saved().empty());
  p.Save();
  EXPECT_EQ(p.saveCount(), 1u);
  EXPECT_FALSE(p.HasUnsavedChanges());
  p.SetInt("k", 2);
  EXPECT_EQ(std::get<std::int32_t>(p.saved().at("k")), 1);  // what the last save wrote
}

TEST_F(PrefsFileTest, SaveThenReopenKeepsValuesTypesAndOrder) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  {
    // The inner scope ends the first store before the second one opens the file, so nothing can be
    // carried over in memory.
    FilePreferences p(file_);
    p.SetInt("Music Muted", 1);
    p.SetInt("min", std::numeric_limits<std::int32_t>::min());
    p.SetFloat("Sound Volume", 0.1f);  // not exact in binary: must come back bit-identical
    // The smallest positive float would turn into zero if the text kept too few digits.
    p.SetFloat("tiny", std::numeric_limits<float>::denorm_min());
    // JSON has no number for NaN or the infinities, so these values are stored as texts and must
    // still come back as floats.
    p.SetFloat("nan", nan);
    p.SetFloat("-inf", -inf);
    p.SetString("Language", "Portuguese_Brazil");
    p.SetString("quoted", "a \"b\"\n\\ ünï €");
    p.SetString("empty", "");
    ASSERT_TRUE(p.Save());
  }
  FilePreferences q(file_);
  EXPECT_FALSE(q.loadedCorruptFile());
  EXPECT_EQ(q.GetInt("Music Muted"), 1);
  EXPECT_EQ(q.GetInt("min"), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(q.GetFloat("Sound Volume"), 0.1f);
  EXPECT_EQ(q.GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
  // NaN is not equal to itself, so an equality check could not pass here.
  EXPECT_TRUE(std::isnan(q.GetFloat("nan")));
  EXPECT_EQ(q.GetFloat("-inf"), -inf);
  EXPECT_EQ(q.GetString("Language"), "Portuguese_Brazil");
  EXPECT_EQ(q.GetString("quoted"), "a \"b\"\n\\ ünï €");
  EXPECT_TRUE(q.HasKey("empty"));
  EXPECT_EQ(q.GetFloat("Music Muted", -1.0f), -1.0f);  // still an int after the round trip

  auto text = ReadAll(file_);
  EXPECT_LT(text.find("Music Muted"), text.find("Language"));  // written in the order first set
}

// The saved document is written without the JSON library's document tree: it must be the text
// the library writes, byte for byte, for every kind of value, key and text, and a buffer kept
// between saves must hold only the newest document.
TEST(PrefsDocument, IsTheJsonLibrarysTextWrittenIntoAKeptBuffer) {
  using Map = engine::PreferenceStore::Map;
  using engine::PreferenceValue;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // Builds the expected text with the library itself. Each value is wrapped in an object naming
  // its type, so the int 1 under "b" becomes "b": {"int": 1}, with the format number ahead of all
  // values.
  auto reference = [](const Map& values) {
    nlohmann::ordered_json doc = nlohmann::ordered_json::object();
    doc["format"] = 1;
    nlohmann::ordered_json& out = doc["values"] = nlohmann::ordered_json::object();
    for (const auto& [key, value] : values) {
      if (const auto* i = std::get_if<std::int32_t>(&value)) {
        out[key] = nlohmann::ordered_json{{"int", *i}};
      } else if (const auto* f = std::get_if<float>(&value)) {
        // The float is widened to double before it is printed, so 0.1f appears as
        // 0.10000000149011612. Narrowing that number again gives exactly the same float.
        nlohmann::ordered_json v = std::isnan(*f)   ? nlohmann::ordered_json("NaN")
                                   : std::isinf(*f) ? nlohmann::ordered_json(*f > 0 ? "Infinity" : "-Infinity")
                                                    : nlohmann::ordered_json(static_cast<double>(*f));
        out[key] = nlohmann::ordered_json{{"float", v}};
      } else {
        out[key] = nlohmann::ordered_json{{"string", std::get<std::string>(value)}};
      }
    }
    // Two-space indent, and non-ASCII characters are written as they are. Bytes that are not valid
    // UTF-8 become the replacement character; the library's default handler would throw on them.
    return doc.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
  };
  auto map = [](std::initializer_list<std::pair<std::string, PreferenceValue>> entries) {
    Map m;
    for (const auto& [k, v] : entries) m.insert_or_assign(k, v);
    return m;
  };
  // This text makes the first document over 5000 bytes long, and the next case is the empty map.
  // Any tail left in the reused buffer would show there at once.
  std::string longText(5000, 'z');
  const std::vector<std::pair<const char*, Map>> cases{
      {"long first", map({{"a", longText}, {"b", 1}, {"c", 2.5f}})},
      {"empty", Map{}},
      {"integers", map({{"zero", 0}, {"neg", -1}, {"min", std::numeric_limits<std::int32_t>::min()},
                        {"max", std::numeric_limits<std::int32_t>::max()}})},
      {"floats", map({{"0", 0.0f}, {"-0", -0.0f}, {"tenth", 0.1f}, {"whole", 100.0f}, {"big", 3.4e38f},
                      {"tiny", std::numeric_limits<float>::denorm_min()}, {"small", 1e-30f}, {"neg", -2.75f},
                      {"nan", nan}, {"inf", inf}, {"-inf", -inf}})},
      {"texts", map({{"empty", std::string()}, {"quoted", std::string("a \"b\"\n\\ \u00fcn\u00ef \u20ac")},
                     {"controls", std::string("\x01\x1f\b\f\r\t\x7f end")}, {"emoji", std::string("\xf0\x9f\x8e\xb5")},
                     {"key \"with\"\tescapes\x02", 3}})},
      {"ill-formed bytes", map({{"bad", std::string("a\xff\xfe b \xe2\x82")}, {"ok", 1},
                                {"\xc0\xafkey", std::string("\xed\xa0\x80")}})},
      {"one", map({{"Sound Volume", 0.8f}})},
  };
  // Deliberately declared outside the loop and never cleared here, since SerializeInto has to drop
  // the old content itself.
  std::string kept;
  for (const auto& [name, values] : cases) {
    SCOPED_TRACE(name);
    FilePreferences::SerializeInto(values, kept);
    EXPECT_EQ(kept, reference(values));
    EXPECT_EQ(FilePreferences::Serialize(values), kept);
    // Only the number of entries is compared: ill-formed bytes come back as replacement characters
    // and NaN never equals itself, so whole maps could not match.
    EXPECT_EQ(FilePreferences::Parse(kept).size(), values.size());
  }
}

TEST_F(PrefsFileTest, ChangesAreVisibleAtOnceButOnlySavePersists) {
  {
    FilePreferences p(file_);
    p.SetInt("kept", 1);
    p.Save();
    // From here on nothing is saved. Closing the store must not write either, so the reopened file
    // still has the deleted key and lacks the new one.
    p.SetInt("unsaved", 2);
    p.DeleteKey("kept");
    EXPECT_EQ(p.GetInt("unsaved"), 2);
    EXPECT_FALSE(p.HasKey("kept"));
  }
  FilePreferences q(file_);
  EXPECT_EQ(q.GetInt("kept"), 1);
  EXPECT_FALSE(q.HasKey("unsaved"));
}

TEST_F(PrefsFileTest, SaveLeavesNoTemporaryFileAndCreatesMissingFolders) {
  // Neither "a" nor "b" exists yet; the save has to create both.
  auto nested = dir_ / "a" / "b" / "prefs.json";
  FilePreferences p(nested);
  p.SetString("k", "v");
  ASSERT_TRUE(p.Save());
  p.SetString("k", "w");
  ASSERT_TRUE(p.Save());  // replaces an existing file
  // The whole folder is listed, so a leftover temporary file would show up under whatever name it
  // has.
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(nested.parent_path())) names.push_back(e.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"prefs.json"});
  EXPECT_EQ(FilePreferences(nested).GetString("k"), "w");
}

TEST_F(PrefsFileTest, FailedSaveReportsKeepsValuesAndOldFile) {
  // A plain file stands where the parent folder should be. Unlike a read-only folder, this also
  // stops a save made by the root user.
  fs::path blocker = dir_ / "not-a-folder";
  WriteAll(blocker, "x");
  // Capture begins before the store is opened, so the count of one error covers opening and saving
  // together.
  engine::ScopedLogCapture log;
  FilePreferences p(blocker / "prefs.json");
  p.SetInt("k", 5);
  EXPECT_FALSE(p.Save());
  EXPECT_EQ(log.sink().Count(LogType::Error), 1u);
  EXPECT_EQ(p.GetInt("k"), 5);
  EXPECT_EQ(ReadAll(blocker), "x");
}

struct CorruptCase {
  // Becomes part of the test's name, where googletest accepts only letters, digits and
  // underscores.
  const char* name;
  std::string bytes;
};

class CorruptPrefsFile : public PrefsFileTest, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(CorruptPrefsFile, ReadsAsEmptyWithOneWarningAndKeepsTheFileUntilSave) {
  const auto& c = GetParam();
  WriteAll(file_, c.bytes);
  engine::ScopedLogCapture log;
  {
    FilePreferences p(file_);
    EXPECT_TRUE(p.loadedCorruptFile());
    EXPECT_FALSE(p.HasKey("a"));
    // There must be exactly one log entry in all, a warning that contains the file's path, so that
    // a user can find the file.
    EXPECT_EQ(log.sink().Count(LogType::Warning), 1u);
    EXPECT_TRUE(log.sink().Contains(LogType::Warning, file_.string()));
    EXPECT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(ReadAll(file_), c.bytes);  // reading never rewrites it

    // The first save after a corrupt load does two things in order: it copies the old bytes aside,
    // then replaces the file. Success clears the corrupt flag.
    p.SetInt("a", 1);
    ASSERT_TRUE(p.Save());
    EXPECT_FALSE(p.loadedCorruptFile());
  }
  auto backup = file_;
  // Appending with += adds to the file name and gives "prefs.json.corrupt"; the / operator would
  // name a child of the file instead.
  backup += ".corrupt";
  EXPECT_EQ(ReadAll(backup), c.bytes);  // the unusable bytes survive the overwrite
  FilePreferences q(file_);
  EXPECT_FALSE(q.loadedCorruptFile());
  EXPECT_EQ(q.GetInt("a"), 1);
}

// The inputs range from no JSON at all to valid JSON that breaks a single rule. For example,
// 4294967296 is 2 to the power 32 and does not fit an int32, and 1e39 is above the largest float,
// about 3.4e38. The explicit length 6 is needed because that string starts with a zero byte, which
// would otherwise end it at once.
INSTANTIATE_TEST_SUITE_P(
    Cases, CorruptPrefsFile,
    ::testing::Values(CorruptCase{"Empty", ""}, CorruptCase{"Garbage", std::string("\x00\xff\xfe{{\x01", 6)},
                      CorruptCase{"Truncated", R"({"format":1,"values":{"a":{"int":)"},
                      CorruptCase{"TopLevelArray", "[1,2,3]"},
                      CorruptCase{"MissingFormat", R"({"values":{}})"},
                      CorruptCase{"FutureFormat", R"({"format":2,"values":{}})"},
                      CorruptCase{"ValuesNotObject", R"({"format":1,"values":[1]})"},
                      CorruptCase{"UntypedEntry", R"({"format":1,"values":{"a":3}})"},
                      CorruptCase{"TwoTypes", R"({"format":1,"values":{"a":{"int":1,"float":2}}})"},
                      CorruptCase{"WrongValueType", R"({"format":1,"values":{"a":{"int":"1"}}})"},
                      CorruptCase{"FractionalInt", R"({"format":1,"values":{"a":{"int":1.5}}})"},
                      CorruptCase{"IntOutOfRange", R"({"format":1,"values":{"a":{"int":4294967296}}})"},
                      CorruptCase{"FloatOutOfRange", R"({"format":1,"values":{"a":{"float":1e39}}})"},
                      CorruptCase{"UnknownType", R"({"format":1,"values":{"a":{"bool":true}}})"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsFileTest, CorruptFileIsNotReplacedWhenItsBackupFails) {
  WriteAll(file_, "{not json");
  auto backup = file_;
  backup += ".corrupt";
  // The child folder also keeps the obstacle from being removed or renamed over as an empty folder
  // would be.
  fs::create_directories(backup / "in-the-way");  // copying onto a folder fails
  FilePreferences p(file_);
  ASSERT_TRUE(p.loadedCorruptFile());
  p.SetInt("a", 1);
  {
    engine::ScopedLogCapture log;
    // When the copy fails, the save must stop before it touches the original. The error names the
    // file, the old bytes stay, and the new value remains in memory for another try.
    EXPECT_FALSE(p.Save());
    EXPECT_EQ(log.sink().Count(LogType::Error), 1u);
    EXPECT_TRUE(log.sink().Contains(LogType::Error, file_.string()));
  }
  EXPECT_EQ(ReadAll(file_), "{not json");
  // The flag has to stay set, because it makes the next save attempt the backup again. That is
  // what lets the save succeed once the obstacle is gone.
  EXPECT_TRUE(p.loadedCorruptFile());
  EXPECT_EQ(p.GetInt("a"), 1);

  fs::remove_all(backup);  // once the copy can be made, saving works again
  ASSERT_TRUE(p.Save());
  EXPECT_EQ(ReadAll(backup), "{not json");
  EXPECT_EQ(FilePreferences(file_).GetInt("a"), 1);
}

TEST_F(PrefsFileTest, CorruptFileRemovedBeforeSaveLeavesNothingToKeep) {
  WriteAll(file_, "{not json");
  FilePreferences p(file_);
  // The file vanishes between loading and saving. With no bytes left to preserve, the missing
  // source must not count as a failed backup.
  fs::remove(file_);
  p.SetInt("a", 1);
  EXPECT_TRUE(p.Save());
  EXPECT_FALSE(p.loadedCorruptFile());
  EXPECT_EQ(FilePreferences(file_).GetInt("a"), 1);
}

// Preferences may hold tokens: a new file is the owner's alone, an existing one keeps its mode.
TEST_F(PrefsFileTest, NewFileIsOwnerOnlyAndAReplacedFileKeepsItsMode) {
  // The mask is fixed so that the result does not depend on the caller's shell. Under 022 a file
  // created with the usual 0666 would get 0644, so seeing 0600 proves that the store asks for it.
  // The mask belongs to the whole process and is restored at the end.
  const mode_t oldMask = ::umask(022);
  struct Case {
    const char* name;
    bool existing;
    unsigned expected;
  };
  for (const Case c : {Case{"new", false, 0600}, Case{"existing 0644", true, 0644}}) {
    fs::remove(file_);
    if (c.existing) {
      // This save creates the file with mode 0600; it is then widened to 0644, and the save below
      // must keep that mode although it replaces the file.
      FilePreferences(file_).Save();
      fs::permissions(file_, static_cast<fs::perms>(0644));
    }
    FilePreferences p(file_);
    p.SetInt("k", 1);
    EXPECT_TRUE(p.Save()) << c.name;
    struct stat st {};
    ASSERT_EQ(::stat(file_.c_str(), &st), 0);
    // The mask drops the file type bits that st_mode also carries.
    EXPECT_EQ(st.st_mode & 0777, c.expected) << c.name;
  }
  ::umask(oldMask);
}

// Uses the step hook to start a second save from inside the first one. If the saves did not wait
// for each other, the second could finish with k = 2 and then be overwritten by the first one's
// older snapshot of k = 1.
TEST_F(PrefsFileTest, ASaveStartedDuringAnotherWaitsAndItsNewerSnapshotWins) {
  FilePreferences p(file_);
  p.SetInt("k", 1);
  std::thread second;
  std::atomic<bool> started{false};
  std::atomic<bool> secondDone{false};
  AtomicFile::SetStepHookForTests([&](AtomicFile::Step step, const fs::path&) {
    // The exchange lets only the first sync step start a thread. The second save reaches the same
    // hook and must pass straight through.
    if (step == AtomicFile::Step::SyncFile && !started.exchange(true)) {
      // The first save holds its snapshot (k = 1); a newer one is taken and saved meanwhile.
      second = std::thread([&] {
        p.SetInt("k", 2);
        p.Save();
        secondDone = true;
      });
      // Unserialised saves let the second one finish first; serialised, it waits for this one.
      for (int i = 0; i < 40 && !secondDone; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return 0;
  });
  ASSERT_TRUE(p.Save());
  // The second save may still be running when the first returns, so the file is read only after
  // the join.
  second.join();
  EXPECT_EQ(FilePreferences(file_).GetInt("k"), 2);
}

// Many threads setting and saving one store: no data race (run under ThreadSanitizer) and the
// last save holds the values last set.
constexpr int kSavingThreads = 4;
// The last value each thread sets is therefore 7, one less than this count.
constexpr int kSavesPerThread = 8;

// Each thread has its own key, "t0" to "t3", and saves after every change. However the threads
// interleave, every key must end at 7. All threads are joined before the return, so the reference
// to the store stays valid for them.
void SetAndSaveFromManyThreads(engine::IPreferences& p) {
  std::vector<std::thread> threads;
  for (int t = 0; t < kSavingThreads; ++t) {
    // The index is captured by value, because the loop goes on changing it while the threads run.
    threads.emplace_back([&p, t] {
      for (int i = 0; i < kSavesPerThread; ++i) {
        p.SetInt("t" + std::to_string(t), i);
        EXPECT_TRUE(p.Save());
      }
    });
  }
  for (auto& th : threads) th.join();
}

TEST_F(PrefsFileTest, ConcurrentSavesOfACorruptFileKeepOneBackupAndEndWithTheLastValues) {
  WriteAll(file_, "garbage");
  engine::ScopedLogCapture log;
  FilePreferences p(file_);
  // Reads the flag while the saves are clearing it. Either answer is valid at that moment, so the
  // result is discarded; the point is to give the race detector a concurrent read.
  std::thread reader([&p] {
    for (int i = 0; i < 100; ++i) (void)p.loadedCorruptFile();
  });
  SetAndSaveFromManyThreads(p);
  reader.join();
  EXPECT_FALSE(p.loadedCorruptFile());
  auto backup = file_;
  backup += ".corrupt";
  // Only the save that first replaces the file may make the copy. A second copy would put the new
  // JSON over the original bytes.
  EXPECT_EQ(ReadAll(backup), "garbage");
  FilePreferences q(file_);
  for (int t = 0; t < kSavingThreads; ++t) EXPECT_EQ(q.GetInt("t" + std::to_string(t), -1), kSavesPerThread - 1) << t;
}

TEST(MemoryPreferences, ConcurrentSavesEndWithTheLastValues) {
  MemoryPreferences p;
  std::thread reader([&p] {
    for (int i = 0; i < 100; ++i) (void)p.HasUnsavedChanges();
  });
  SetAndSaveFromManyThreads(p);
  reader.join();
  // Four threads with eight saves each must count as 32: saves that overlap are not merged into
  // one.
  EXPECT_EQ(p.saveCount(), static_cast<std::size_t>(kSavingThreads * kSavesPerThread));
  EXPECT_FALSE(p.HasUnsavedChanges());
  // Copies the snapshot once, after all threads have ended, and checks every key against that same
  // copy.
  const auto saved = p.saved();
  for (int t = 0; t < kSavingThreads; ++t) {
    EXPECT_EQ(std::get<std::int32_t>(saved.at("t" + std::to_string(t))), kSavesPerThread - 1) << t;
  }
}

TEST_F(PrefsFileTest, FolderInPlaceOfTheFileReadsAsEmptyWithWarning) {
  // A folder takes the file's name, so the path exists but cannot be read as a file.
  fs::create_directories(file_);
  engine::ScopedLogCapture log;
  FilePreferences p(file_);
  EXPECT_TRUE(p.loadedCorruptFile());
  EXPECT_EQ(log.sink().Count(LogType::Warning), 1u);
  p.SetInt("a", 1);
  EXPECT_FALSE(p.Save());  // cannot replace a folder; reported, not thrown
}

TEST_F(PrefsFileTest, MissingFileIsAFirstRunWithoutWarning) {
  engine::ScopedLogCapture log;
  FilePreferences p(file_);
  EXPECT_FALSE(p.loadedCorruptFile());
  // A missing file is the normal first start and stays silent, whereas a file of zero length
  // counts as corrupt, as the "Empty" case shows.
  EXPECT_TRUE(log.entries().empty());
  EXPECT_FALSE(fs::exists(file_));  // nothing is written before Save
}

TEST_F(PrefsFileTest, FacadeUsesTheOpenedFileAndAnInstalledFake) {
  PlayerPrefs::Open(file_);
  PlayerPrefs::SetFloat("Music Volume", 0.5f);
  EXPECT_TRUE(PlayerPrefs::Save());
  // Opening the same path again builds the values from disk, so the 0.5 below comes from the saved
  // file.
  PlayerPrefs::Open(file_);
  EXPECT_EQ(PlayerPrefs::GetFloat("Music Volume", 1.0f), 0.5f);
  EXPECT_EQ(PlayerPrefs::GetInt("Music Volume", 3), 3);

  auto fake = std::make_shared<MemoryPreferences>();
  // The test keeps its own pointer to the store, so it can look behind the facade at what was set
  // and saved.
  PlayerPrefs::SetBackend(fake);
  PlayerPrefs::SetString("Language", "French");
  PlayerPrefs::Save();
  EXPECT_EQ(fake->saveCount(), 1u);
  EXPECT_EQ(fake->GetString("Language"), "French");
  // The key exists in the file opened earlier, but the installed store replaces it completely and
  // nothing falls back to the file.
  EXPECT_FALSE(PlayerPrefs::HasKey("Music Volume"));

  // Installs an empty store, which is why the language set a moment ago is gone, and returns the
  // very object the facade now uses.
  auto memory = PlayerPrefs::UseMemory();
  EXPECT_FALSE(PlayerPrefs::HasKey("Language"));
  EXPECT_EQ(PlayerPrefs::Backend(), memory);
}

TEST(PlayerPrefsDefaults, DefaultFileFollowsXdgDataHome) {
  const char* old = std::getenv("XDG_DATA_HOME");
  // Copied into a string because the pointer from getenv may no longer be valid once setenv
  // changes the same variable.
  std::string saved = old ? old : "";
  ::setenv("XDG_DATA_HOME", "/some/where", 1);
  EXPECT_EQ(PlayerPrefs::DefaultFilePath(), fs::path("/some/where/quorbit/prefs.json"));
  ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
  // A relative XDG_DATA_HOME is ignored in favour of the folder under HOME. That can only be
  // checked when HOME is set and not empty.
  if (const char* home = std::getenv("HOME"); home && *home) {
    EXPECT_EQ(PlayerPrefs::DefaultFilePath(), fs::path(home) / ".local/share/quorbit/prefs.json");
  }
  // A variable that was not set is removed again and not left as an empty one, since the two are
  // different states for later tests.
  if (old) {
    ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
  } else {
    ::unsetenv("XDG_DATA_HOME");
  }
}

}  // namespace
