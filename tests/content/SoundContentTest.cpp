// The shipped sound lists: every effect and track the code can name has a clip that loads, effects
// are short and music loops last 20 to 40 seconds, the playlist names tracks that exist; the clip
// script writes the same bytes every time and refuses a bad recipe naming the clip and the field.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/assets/AssetStore.h"
#include "engine/async/MainThread.h"
#include "engine/audio/AudioClip.h"
#include "src/presentation/Sound.h"
#include "src/presentation/sound/AudioData.h"
#include "tests/content/ContentFiles.h"

namespace {

using namespace Quorbit;
namespace fs = std::filesystem;

// Checks the game's audio from two sides: the clips as the asset store loads them, and the raw
// files and clip script behind them. The fixture points the store at the data folder and gives
// each process a scratch folder, where script runs leave their log, output and recipes. Length
// checks trust the loaded clips. The loudness check takes only file paths from the list and
// decodes the samples itself, and the script checks compare bytes, exit status and printed text.
const std::string kSource = QUORBIT_SOURCE_DIR;
using content_files::kData;
using content_files::ReadFile;
// Built from kSource while the program's globals are initialised, so it must stay below kSource in
// this file.
const std::string kScript = kSource + "/authoring/sounds/make_sounds.py";

struct ScriptRun {
  // Stays -1 unless the command exits normally, so a run killed by a signal matches no expected
  // exit code.
  int status = -1;
  std::string output;
};

// Runs the clip script with the given arguments; its status and what it printed.
ScriptRun RunScript(const std::string& args, const fs::path& scratch) {
  // The scratch folder must already exist, because the shell opens this log before it starts
  // python3.
  const fs::path log = scratch / "script.log";
  // The script and log paths are quoted here, but args goes in as it is, so callers quote their
  // own paths. 2>&1 comes after the file redirection so that error messages land in the log too.
  const std::string command = "python3 \"" + kScript + "\" " + args + " > \"" + log.string() + "\" 2>&1";
  const int raw = std::system(command.c_str());
  ScriptRun r;
  // std::system returns a wait status, not the exit code: on Linux, exit code 2 arrives as 512 and
  // has to be unpacked.
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.output = ReadFile(log);
  return r;
}

// The samples of a 16-bit PCM WAV as the clip script writes them (mono), scaled to +-1, and its rate.
struct Samples {
  std::vector<float> values;
  // Remains 0 when no "fmt " chunk is found, which the mixing test asserts against.
  int rate = 0;
};
// Walks the file's chunks in order, taking the rate from "fmt " and the samples from "data", and
// steps over other chunks by their size.
Samples ReadWav16(const fs::path& p) {
  const std::string bytes = ReadFile(p);
  // Little-endian read. Each byte goes through unsigned char first, so a byte of 0x80 or more does
  // not spread its sign into the higher bits.
  auto u32 = [&](std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3])) << 24;
  };
  Samples out;
  // The first 12 bytes are "RIFF", a size and "WAVE". The condition keeps a whole 8-byte chunk
  // header readable.
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::string id = bytes.substr(at, 4);
    const std::size_t size = u32(at + 4);
    // The chunk's contents begin at at + 8 with a two-byte format and a two-byte channel count, so
    // the rate is at at + 12.
    if (id == "fmt ") out.rate = static_cast<int>(u32(at + 12));
    if (id == "data") {
      // Stops at the chunk's end or the file's end, whichever comes first, and takes only whole
      // two-byte samples.
      for (std::size_t i = at + 8; i + 1 < at + 8 + size && i + 1 < bytes.size(); i += 2) {
        // The cast restores the sign: bytes FF FF combine to 65535, which becomes -1.
        const auto v = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[i]) |
                                                 static_cast<unsigned char>(bytes[i + 1]) << 8);
        out.values.push_back(static_cast<float>(v) / 32767.0f);
      }
    }
    // Chunks are padded to an even length, so a size of 5 advances 8 + 5 + 1 = 14 bytes.
    at += 8 + size + (size & 1);
  }
  return out;
}

// Uses absolute values, so negative swings count; an empty list gives 0.
float Peak(const std::vector<float>& v) {
  float peak = 0.0f;
  for (float x : v) peak = std::max(peak, std::abs(x));
  return peak;
}

class SoundContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::MainThread::Bind();
    RegisterAudioDataAssets();
    engine::AssetStore::SetCatalog(std::make_shared<engine::AssetCatalog>(engine::AssetCatalog::Build(kData)));
    // The process id keeps test processes running side by side out of each other's files.
    scratch_ = fs::temp_directory_path() / ("quorbit-sounds-" + std::to_string(::getpid()));
    fs::create_directories(scratch_);
  }
  void TearDown() override {
    engine::AssetStore::ResetForTests();
    // With an error code, a failed removal does not throw out of the teardown.
    std::error_code ec;
    fs::remove_all(scratch_, ec);
  }
  fs::path scratch_;
};

TEST_F(SoundContentTest, EveryEffectAndTrackHasAClipOfTheRightLength) {
  auto list = engine::AssetStore::LoadNow<AudioDataList>("Data/Audio/AudioDataList.asset");
  ASSERT_TRUE(list);
  std::map<int, std::vector<std::shared_ptr<engine::AudioClip>>> fx, music;
  for (const auto& d : list->soundData) fx[static_cast<int>(d->soundId)] = d->audioClips;
  for (const auto& d : list->musicData) music[static_cast<int>(d->musicId)] = d->audioClips;
  // None (0) plays nothing by the service's own rule, so it needs no clip.
  for (int id = 1; id < Sound::kFxCount; ++id) {
    const std::string name(Sound::FxName(static_cast<Sound::Fx>(id)));
    // Must come before fx[id], which would itself add an empty entry for a missing id.
    ASSERT_TRUE(fx.count(id)) << "effect " << id << " " << name << " has no sound data";
    ASSERT_FALSE(fx[id].empty()) << "effect " << name << " has no clip";
    for (const auto& clip : fx[id]) {
      EXPECT_GT(clip->length(), 0.0f) << name;
      EXPECT_LT(clip->length(), 1.0f) << "effect " << name << " lasts " << clip->length() << " s";
    }
  }
  for (int id = 1; id < Sound::kMusicCount; ++id) {
    const std::string name(Sound::MusicName(static_cast<Sound::Music>(id)));
    ASSERT_TRUE(music.count(id)) << "track " << name << " has no sound data";
    ASSERT_FALSE(music[id].empty()) << "track " << name << " has no clip";
    for (const auto& clip : music[id]) {
      EXPECT_GE(clip->length(), 20.0f) << "track " << name;
      EXPECT_LE(clip->length(), 40.0f) << "track " << name;
    }
  }
  ASSERT_FALSE(list->inGameMusicIds.empty());
  for (Sound::Music id : list->inGameMusicIds) EXPECT_TRUE(music.count(static_cast<int>(id))) << static_cast<int>(id);
}

// The win panel starts three effects close together over the level's music; a device turns what
// goes past full scale into distortion. The music's loudest sample is counted as if it fell on
// the effects' loudest moment.
TEST_F(SoundContentTest, TheWinsEffectsOverTheMusicStayUnderFullScale) {
  auto list = engine::AssetStore::LoadNow<AudioDataList>("Data/Audio/AudioDataList.asset");
  ASSERT_TRUE(list);
  auto fileOf = [&](Sound::Fx fx) {
    // Takes the first clip of the matching effect; an empty path means there is none, and the
    // caller asserts on it.
    for (const auto& d : list->soundData)
      if (d->soundId == fx && !d->audioClips.empty()) return d->audioClips.front()->sourcePath();
    return fs::path();
  };
  struct Start {
    Sound::Fx fx;
    double at;  // seconds after the first, as the win panel starts them
  };
  const Start starts[] = {{Sound::Fx::VictoryTransition, 0.0}, {Sound::Fx::Victory, 0.1}, {Sound::Fx::SmallPopup, 0.65}};
  std::vector<float> mix;
  for (const Start& s : starts) {
    const fs::path file = fileOf(s.fx);
    ASSERT_FALSE(file.empty()) << Sound::FxName(s.fx);
    const Samples clip = ReadWav16(file);
    ASSERT_GT(clip.rate, 0) << file;
    ASSERT_FALSE(clip.values.empty()) << file;
    // Turns seconds into a sample index, rounded to nearest: 0.1 s at 22050 Hz gives 2205.
    const auto begin = static_cast<std::size_t>(s.at * clip.rate + 0.5);
    // Grows the mix with silence only when this clip ends later than those before it, so
    // overlapping samples add up. Positions line up only if the clips share one rate.
    if (mix.size() < begin + clip.values.size()) mix.resize(begin + clip.values.size(), 0.0f);
    for (std::size_t i = 0; i < clip.values.size(); ++i) mix[begin + i] += clip.values[i];
  }
  float music = 0.0f;
  for (const auto& d : list->musicData) {
    for (const auto& clip : d->audioClips) music = std::max(music, Peak(ReadWav16(clip->sourcePath()).values));
  }
  // Without this, music that could not be decoded would count as silent and the limit below would
  // pass too easily.
  ASSERT_GT(music, 0.0f);
  const float effects = Peak(mix);
  EXPECT_LT(effects + music * Sound::globalMusicModifier, 1.0f)
      << "effects " << effects << ", music " << music << " at " << Sound::globalMusicModifier;
}

// The build step wrote data/Audio/Generated; a second generation must give the same bytes.
TEST_F(SoundContentTest, TwoGenerationsGiveIdenticalBytes) {
  const fs::path built = kData + "/Audio/Generated";
  ASSERT_TRUE(fs::is_directory(built)) << "the build step has not written " << built;
  const ScriptRun run = RunScript("--out \"" + (scratch_ / "out").string() + "\"", scratch_);
  ASSERT_EQ(run.status, 0) << run.output;
  std::set<std::string> names;
  for (const auto& e : fs::recursive_directory_iterator(scratch_ / "out")) {
    if (!e.is_regular_file() || e.path().extension() != ".wav") continue;
    const fs::path rel = fs::relative(e.path(), scratch_ / "out");
    names.insert(rel.generic_string());
    ASSERT_TRUE(fs::exists(built / rel)) << rel;
    // Comparing inside EXPECT_TRUE keeps whole binary files out of the failure message.
    EXPECT_TRUE(ReadFile(e.path()) == ReadFile(built / rel)) << rel << " differs between two generations";
  }
  // The None slot is taken off each count. This also fails a run that wrote nothing, which the
  // loop alone would let pass.
  EXPECT_EQ(names.size(), static_cast<std::size_t>(Sound::kFxCount - 1 + Sound::kMusicCount - 1));
}

TEST_F(SoundContentTest, BadRecipesAreRefusedNamingTheClipAndNothingIsWritten) {
  const std::string tone = R"({"type": "tone", "freq": 440, "length": 0.1})";
  // The extra text lands after the layers array, so it has to begin with its own comma.
  auto effect = [&](const std::string& extra, const std::string& layer) {
    return R"({"effects": [{"name": "Zap", "id": 2, "duration": 0.2, "layers": [)" + layer + "]" + extra + "}]}";
  };
  const std::string music =
      R"({"name": "Tune", "id": 1, "bpm": 120, "bars": %B%, "key": 60, "scale": "major", "progression": [1, 4],
          "seed": 1, "voices": ["bass"]})";
  auto withBars = [&](const std::string& bars) {
    std::string m = music;
    // Replaces the three-character marker in a copy, leaving the template ready for the next case.
    m.replace(m.find("%B%"), 3, bars);
    return R"({"music": [)" + m + "]}";
  };
  // The expected lengths follow from 120 beats a minute and four beats a bar: 30 bars last 60 s
  // and 4 bars last 8 s. The late layer ends at 0.1 + 0.15 = 0.25 s, past its 0.2 s clip.
  struct Case {
    std::string recipes;
    std::vector<std::string> said;
  } cases[] = {
      {effect(R"(, "volume": 1)", tone), {"\"Zap\"", "unknown field \"volume\""}},
      {effect("", R"({"type": "tone", "freq": 440, "length": 0.1, "pitch": 2})"), {"\"Zap\"", "\"pitch\""}},
      {effect(R"(, "level": 0)", tone), {"\"Zap\"", "level", "out of range"}},
      {effect("", R"({"type": "tone", "freq": 50000, "length": 0.1})"), {"\"Zap\"", "layers[0].freq", "out of range"}},
      {effect("", R"({"type": "chirp", "length": 0.1})"), {"\"Zap\"", "layers[0].type"}},
      {effect("", R"({"type": "noise", "freq": 300, "length": 0.1})"), {"\"Zap\"", "\"freq\"", "tone layers"}},
      {effect("", R"({"type": "tone", "freq": 440, "length": 0.15, "start": 0.1})"), {"\"Zap\"", "after the clip"}},
      {R"({"effects": [{"name": "Long", "id": 2, "duration": 1.5, "layers": [)" + tone + "]}]}",
       {"\"Long\"", "duration", "out of range"}},
      {R"({"effects": [{"name": "A", "id": 2, "duration": 0.2, "layers": [)" + tone + R"(]},
                       {"name": "B", "id": 2, "duration": 0.2, "layers": [)" + tone + "]}]}",
       {"\"B\"", "id 2 already"}},
      {withBars("30"), {"\"Tune\"", "60.00 s", "not 20 to 40"}},
      {withBars("4"), {"\"Tune\"", "8.00 s"}},
      {R"({"effects": [{"name": "Zap", "id": 2, "duration": 0.2, "layers": [)" + tone + "]}], \"extra\": []}",
       {"unknown section \"extra\""}},
  };
  for (const Case& c : cases) {
    const fs::path recipes = scratch_ / "recipes.json";
    // The temporary stream closes at the end of this statement, so the recipes are on disk before
    // the script reads them.
    std::ofstream(recipes) << c.recipes;
    const fs::path out = scratch_ / "refused";
    const ScriptRun run = RunScript("--recipes \"" + recipes.string() + "\" --out \"" + out.string() + "\"", scratch_);
    EXPECT_EQ(run.status, 2) << c.recipes << "\n" << run.output;
    // Python also exits with 2 when it cannot open a script, so the status alone would not prove
    // that the recipe was refused.
    for (const std::string& s : c.said) EXPECT_NE(run.output.find(s), std::string::npos) << s << " not in: " << run.output;
    // The cases share this output folder, so one that wrote it would make the later ones fail here
    // too.
    EXPECT_FALSE(fs::exists(out)) << c.recipes;
  }
}

}  // namespace
