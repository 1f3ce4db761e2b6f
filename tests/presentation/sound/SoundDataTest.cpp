// The sound data assets read through the store, and the components that carry sound data.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "engine/assets/AssetStore.h"
#include "engine/assets/DataAssets.h"
#include "engine/audio/WavHeader.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "src/presentation/sound/AudioComponents.h"
#include "tests/presentation/sound/SoundFixture.h"

namespace sound_test {
namespace {

namespace fs = std::filesystem;
using Quorbit::ScopedSoundRecorder;

// A data folder of its own: a tone, two effect entries and lists written by each test.
class SoundDataTest : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    // The process id in the name keeps test processes running side by side out of each other's
    // folder. Clearing the folder first removes what an earlier run with the same id may have left
    // behind.
    root = fs::temp_directory_path() / ("quorbit-sound-data-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "Audio");
    WriteTone(root / "Audio/Tone.wav");
    // The reset has to come before the registration, so that whatever the sound components add to
    // the registry is still there when a test loads.
    engine::DataAssetRegistry::ResetForTests();
    Quorbit::RegisterSoundComponents();
  }
  void TearDown() override {
    // The catalog was built from the temporary folder, so it is dropped before the folder is
    // deleted. The base class is torn down last, the reverse of SetUp.
    engine::AssetStore::SetCatalog(nullptr);
    engine::DataAssetRegistry::ResetForTests();
    fs::remove_all(root);
    SoundTest::TearDown();
  }
  static void WriteTone(const fs::path& path) {
    // 16-bit mono PCM, 100 frames of silence: enough for a header reader.
    std::ofstream out(path, std::ios::binary);
    // Both helpers write the value's bytes as they lie in memory, which gives the little-endian
    // fields of a RIFF file on a little-endian machine.
    auto u32 = [&out](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&out](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 36 more bytes of header and 200 of samples,
    // for a file of 244 bytes.
    u32(36 + 200);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(8000);
    // Bytes per second follow from the other fields: 8000 frames of one 2-byte sample make 16000.
    // The next field is the 2 bytes of one frame. These must change together with the rate, the
    // channels or the sample size.
    u32(16000);
    u16(2);
    u16(16);
    out.write("data", 4);
    // 100 frames of 2 bytes each. This number has to match the loop below and the 200 in the RIFF
    // size.
    u32(200);
    for (int i = 0; i < 100; ++i) u16(0);
  }
  // The temporary stream is closed at the end of the statement, so the file is complete before the
  // next line of a test can read it.
  void Write(const std::string& rel, const nlohmann::json& j) { std::ofstream(root / rel) << j.dump(); }
  // The catalog is built from the folder as it stands, so the tests write their assets first and
  // call this afterwards.
  void UseCatalog() {
    engine::AssetStore::SetCatalog(std::make_shared<const engine::AssetCatalog>(engine::AssetCatalog::Build(root)));
  }
  // The load's error text, empty when it succeeded.
  std::string LoadError(const std::string& key) {
    try {
      engine::AssetStore::LoadNow<Quorbit::AudioDataList>(key);
      return "";
    } catch (const std::exception& e) {
      return e.what();
    }
  }

  fs::path root;
};

TEST_F(SoundDataTest, AListReadsItsEntriesClipsAndPlaylist) {
  // Ids are stored as numbers: sound 2 reads back as Pop, music 1 as MainMenu, and 2 and 3 in the
  // playlist as InGame01 and InGame02. The same clip address is given twice on purpose of the
  // count below: repeated addresses are kept as two clips.
  Write("Pop.asset", {{"$type", "AudioData"}, {"soundId", 2}, {"audioClips", {"Audio/Tone.wav", "Audio/Tone.wav"}}});
  Write("Theme.asset", {{"$type", "AudioData"}, {"musicId", 1}, {"audioClips", {"Audio/Tone.wav"}}});
  Write("List.asset", {{"$type", "AudioDataList"}, {"soundData", {"Pop.asset"}}, {"musicData", {"Theme.asset"}},
                       {"inGameMusicIds", {2, 3}}});
  UseCatalog();
  // Loading the list is enough to bring in its entries and their clips, since each level refers to
  // the next by address.
  auto loaded = engine::AssetStore::LoadNow<Quorbit::AudioDataList>("List.asset");
  ASSERT_EQ(loaded->soundData.size(), 1u);
  EXPECT_EQ(loaded->soundData[0]->soundId, Fx::Pop);
  ASSERT_EQ(loaded->soundData[0]->audioClips.size(), 2u);
  EXPECT_EQ(loaded->soundData[0]->audioClips[0]->name(), "Tone");
  EXPECT_EQ(loaded->musicData[0]->musicId, Sound::Music::MainMenu);
  EXPECT_EQ(loaded->inGameMusicIds, (std::vector<Sound::Music>{Sound::Music::InGame01, Sound::Music::InGame02}));
}

TEST_F(SoundDataTest, BadEntriesFailNamingTheMemberOrAddress) {
  struct Case {
    nlohmann::json entry;  // the one AudioData of the list
    nlohmann::json list;   // extra members of the list
    const char* expected;
  };
  // Ids are refused at both ends of their range, here 98 and -1. Inside an array the message gives
  // the index counted from zero, so the playlist {1, 7} fails at [1] because 1 is a valid music id
  // and 7 is not.
  const Case cases[] = {
      {{{"$type", "AudioData"}, {"soundId", 98}}, {}, "\"soundId\" 98 is out of range"},
      {{{"$type", "AudioData"}, {"soundId", -1}}, {}, "\"soundId\" -1 is out of range"},
      {{{"$type", "AudioData"}, {"musicId", 6}}, {}, "\"musicId\" 6 is out of range"},
      {{{"$type", "AudioData"}, {"soundId", "Pop"}}, {}, "\"soundId\""},
      {{{"$type", "AudioData"}, {"audioClips", "Audio/Tone.wav"}}, {}, "\"audioClips\" must be an array"},
      {{{"$type", "AudioData"}, {"audioClips", {3}}}, {}, "\"audioClips\"[0] must be an address"},
      {{{"$type", "AudioData"}, {"audioClips", {"Audio/Tone.wav", "Audio/Missing.wav"}}}, {}, "Audio/Missing.wav"},
      {{{"$type", "AudioDefData"}}, {}, "Entry.asset"},
      {{{"$type", "AudioData"}}, {{"inGameMusicIds", {1, 7}}}, "\"inGameMusicIds\"[1] 7 is out of range"},
      {{{"$type", "AudioData"}}, {{"soundData", {"Entry.asset", "Nowhere.asset"}}}, "\"soundData\"[1] \"Nowhere.asset\""},
  };
  for (const Case& c : cases) {
    Write("Entry.asset", c.entry);
    nlohmann::json list = {{"$type", "AudioDataList"}, {"soundData", {"Entry.asset"}}};
    // Extra members replace those of the same name, so the last case swaps the whole soundData
    // array for its own two addresses. Cases with no extras hold a null JSON value, which iterates
    // as empty.
    for (auto it = c.list.begin(); it != c.list.end(); ++it) list[it.key()] = it.value();
    Write("List.asset", list);
    // Each round rewrites the same two files, so the catalog is built again before the load.
    UseCatalog();
    const std::string error = LoadError("List.asset");
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.entry.dump() << " -> " << error;
    // Even when the mistake is in an entry or in a clip below it, the message must also name the
    // list whose load failed.
    EXPECT_NE(error.find("List.asset"), std::string::npos) << error;
  }
}

TEST_F(SoundDataTest, TheListHolderAndThePrefabScriptReadAddressesFromSceneFiles) {
  Write("Pop.asset", {{"$type", "AudioData"}, {"soundId", 2}, {"audioClips", {"Audio/Tone.wav"}}});
  Write("List.asset", {{"$type", "AudioDataList"}, {"soundData", {"Pop.asset"}}});
  Write("Def.asset", {{"$type", "AudioDefData"}, {"soundId", 2}, {"volume", 0.5}});
  UseCatalog();
  const nlohmann::json scene = {
      {"name", "Holders"},
      {"roots",
       {{{"name", "Audio"},
         {"components", {{{"type", "AudioDataScript"}, {"audioDataList", "List.asset"}},
                         {{"type", "AudioPrefabScript"}, {"audioDefData", "Def.asset"}}}}}}}};
  // The scene is opened by file path and not through the catalog, so it can be written after
  // UseCatalog. The assets it refers to by address had to be there before.
  Write("Holders.scene.json", scene);
  engine::SceneManager::LoadSceneFromFile((root / "Holders.scene.json").string());
  auto* holder = engine::GameObject::Find("Audio");
  ASSERT_NE(holder, nullptr);
  auto* lists = holder->GetComponent<Quorbit::AudioDataScript>();
  ASSERT_NE(lists, nullptr);
  ASSERT_NE(lists->audioDataList, nullptr);
  EXPECT_EQ(lists->audioDataList->soundData[0]->soundId, Fx::Pop);
  auto* prefab = holder->GetComponent<Quorbit::AudioPrefabScript>();
  ASSERT_NE(prefab->audioDefData, nullptr);
  EXPECT_EQ(prefab->audioDefData->volume, 0.5f);

  Write("Bad.scene.json", {{"name", "Bad"},
                           {"roots", {{{"name", "Audio"},
                                       {"components", {{{"type", "AudioDataScript"}, {"audioDataList", "None.asset"}}}}}}}});
  try {
    engine::SceneManager::LoadSceneFromFile((root / "Bad.scene.json").string(), engine::LoadSceneMode::Additive);
    // Reached only if the load returns normally. A missing address must make the scene load throw,
    // not leave the holder with a null list.
    ADD_FAILURE() << "a missing list loaded";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("None.asset"), std::string::npos) << e.what();
  }
}

TEST_F(SoundDataTest, AnimationAudioPlaysThroughTheServiceOrItsOwnSource) {
  AddEffect(Fx::Pop);
  auto* go = engine::GameObject::Create("Animated");
  auto* source = go->AddComponent<engine::AudioSource>();
  // With play on awake switched off, the source can be playing further down only because
  // PlaySoundNoInit started it.
  source->SetPlayOnAwake(false);
  source->SetClip(engine::AudioClip::Create("Own", 8000, 1, 8000));
  auto* audio = go->AddComponent<Quorbit::AnimationAudio>();
  audio->audioSource = source;

  // Without the slots: its own source, with the effects mute and volume.
  Sound::SetSoundMuted(true);
  audio->PlaySoundNoInit();
  EXPECT_TRUE(source->mute());
  Sound::SetSoundMuted(false);
  // Mute and volume are taken over at the call: the first call left the source muted, and the
  // second clears that and sets 0.3.
  Sound::SetSoundVolumeSetting(0.3f);
  audio->PlaySoundNoInit();
  EXPECT_FALSE(source->mute());
  EXPECT_FLOAT_EQ(source->volume(), 0.3f);
  EXPECT_TRUE(source->isPlaying());

  Sound::Init();
  ScopedSoundRecorder recorder;
  // None starts no slot but is still recorded as a call. That is why two calls are expected below
  // and the Pop is the one at index 1.
  audio->PlaySound(Fx::None);
  EXPECT_EQ(PlayingSlots(), 0);
  engine::AnimationEvent event;
  event.functionName = "PlaySound";
  // An animation event carries the effect as a plain integer, and the component turns the function
  // name and that number into a PlaySound call.
  event.intParameter = static_cast<int>(Fx::Pop);
  EXPECT_TRUE(audio->OnAnimationEvent(event));
  EXPECT_EQ(PlayingSlots(), 1);
  ASSERT_EQ(recorder.Calls().size(), 2u);
  EXPECT_EQ(recorder.Calls()[1].limitTimer, 0);
  // The recorded volume is the 1.0 of the request. The effects volume of 0.3 set earlier does not
  // show up in it.
  EXPECT_EQ(recorder.Calls()[1].volume, 1.0f);
}

}  // namespace
}  // namespace sound_test

namespace sound_test {
namespace {

TEST_F(SoundDataTest, TheShippedListBindsTheClickAndThePop) {
  engine::AssetStore::SetCatalog(std::make_shared<const engine::AssetCatalog>(
      engine::AssetCatalog::Build(fs::path(QUORBIT_SOURCE_DIR) / "data")));
  auto shipped = engine::AssetStore::LoadNow<Quorbit::AudioDataList>("Data/Audio/AudioDataList.asset");
  // The fixture's list source returns whatever this member points to when asked, so replacing it
  // before Init makes the service use the shipped list. The member also keeps the list alive for
  // the rest of the test.
  list = shipped;
  Sound::Init();
  for (Fx id : {Fx::Click01, Fx::Pop}) {
    auto clip = Sound::GetFxClip(id, -1);
    ASSERT_NE(clip, nullptr) << Sound::FxName(id);
    // Both clips must have some length yet stay under half a second, so an empty clip fails here
    // and so does a long recording bound by mistake.
    EXPECT_GT(clip->length(), 0.0f);
    EXPECT_LT(clip->length(), 0.5f);
  }
  EXPECT_NE(PlayAt(Fx::Click01), 0u);
}

}  // namespace
}  // namespace sound_test
