// The music side of the sound service: the one music source, the fader and the endless playlist.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "engine/async/Delay.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "src/presentation/Sound.h"
#include "src/presentation/sound/AudioData.h"
#include "src/presentation/sound/MusicFader.h"

namespace Quorbit {

namespace {

// How long before a track's end the playlist starts fading it.
constexpr std::int64_t kFadeLeadMilliseconds = 1001;

struct MusicState {
  std::unique_ptr<MusicFader> fader;
  // A source is a handle to its shared state: held in place, not behind a pointer of its own.
  std::optional<engine::CancellationTokenSource> playListCanceller;
};

// The waiting track's source, taken out before it is canceled, as the cancellation may start
// the next track, which puts a new source in its place.
std::optional<engine::CancellationTokenSource> TakePlayListCanceller(MusicState& m) {
  std::optional<engine::CancellationTokenSource> taken = std::move(m.playListCanceller);
  m.playListCanceller.reset();
  return taken;
}

MusicState& M() {
  static MusicState state;
  return state;
}

// The playlist track at the position, or None when the playlist is empty.
bool PlaylistTrack(const AudioDataList* list, int index, Sound::Music& out) {
  if (!list || list->inGameMusicIds.empty()) return false;
  const int count = static_cast<int>(list->inGameMusicIds.size());
  out = list->inGameMusicIds[static_cast<std::size_t>(((index % count) + count) % count)];
  return true;
}

engine::Task<> PlaylistCycle(int waitMilliseconds, engine::CancellationToken token) {
  try {
    // Never less than a frame: a cycle that finished inline would start the next one inline,
    // without end, for a track shorter than the fade lead.
    auto wait = waitMilliseconds > 0 ? engine::Delay(waitMilliseconds, token) : engine::Yield();  // named first
    co_await wait;
  } catch (const engine::OperationCanceledException&) {
    co_return;  // a newer cycle or a fade ended this one
  }
  if (token.IsCancellationRequested()) co_return;
  if (!Sound::IsInitialised()) co_return;
  Sound::MoveToNextPlaylistTrack();
  Sound::FadeMusic();
  Sound::PlayMusicFromPlaylist();  // queued behind the fade, then the next cycle
}

}  // namespace

void Sound::InitMusic(engine::AudioSource* source) { M().fader = std::make_unique<MusicFader>(source); }

void Sound::ResetMusic() {
  MusicState& m = M();
  if (m.playListCanceller) m.playListCanceller->Cancel();
  m.playListCanceller.reset();
  m.fader.reset();
}

MusicFader* Sound::musicFader() { return M().fader.get(); }

bool Sound::IsPlaylistWaiting() { return static_cast<bool>(M().playListCanceller); }

std::shared_ptr<engine::AudioClip> Sound::GetMusicClip(Music track, std::int32_t trackNumber) {
  if (track == Music::None) return nullptr;
  const AudioDataList* list = Lists();
  if (!list) return nullptr;
  // The last entry for the track wins, as for the effects.
  const std::vector<std::shared_ptr<engine::AudioClip>>* clips = nullptr;
  for (const auto& data : list->musicData)
    if (data && data->musicId == track) clips = &data->audioClips;
  if (!clips || clips->empty()) return nullptr;
  const auto count = static_cast<std::int32_t>(clips->size());
  if (trackNumber < 0) return (*clips)[static_cast<std::size_t>(engine::Random::Range(0, count))];
  if (trackNumber >= count) return nullptr;
  return (*clips)[static_cast<std::size_t>(trackNumber)];
}

void Sound::PlayMusic(Music track, bool looping) {
  engine::AudioSource* source = musicSource();
  if (!isInitialised_ || !source) return;
  if (!source->isPlaying()) {
    std::shared_ptr<engine::AudioClip> clip = GetMusicClip(track, -1);
    if (!clip) engine::Debug::LogWarning("Could not get music track of type: " + std::string(MusicName(track)));
    source->SetClip(clip);
    source->SetVolume(MusicVolume() * globalMusicModifier);
    source->SetLoop(looping);
    if (clip) source->Play();
    return;
  }
  if (MusicFader* fader = M().fader.get(); fader && fader->IsFading()) fader->QueueNextTrack(track);
}

void Sound::MoveToNextPlaylistTrack() {
  const AudioDataList* list = Lists();
  const int count = list ? static_cast<int>(list->inGameMusicIds.size()) : 0;
  currentInGameTrackIndex = count > 0 && currentInGameTrackIndex + 1 < count ? currentInGameTrackIndex + 1 : 0;
}

void Sound::StopMusic() {
  if (!isInitialised_) return;
  if (engine::AudioSource* source = musicSource()) source->Stop();
}

void Sound::FadeMusic() {
  if (!isInitialised_) return;
  MusicState& m = M();
  if (auto canceller = TakePlayListCanceller(m)) canceller->Cancel();
  if (m.fader) m.fader->FadeMusic();
}

void Sound::PlayMusicFromPlaylist() {
  Music track = Music::None;
  if (!PlaylistTrack(Lists(), currentInGameTrackIndex, track)) {
    engine::Debug::LogError("Sound: the music playlist is empty");
    return;
  }
  PlayMusic(track, false);
  ProcessPlayList();
}

void Sound::ProcessPlayList() {
  if (!isInitialised_) return;
  Music track = Music::None;
  if (!PlaylistTrack(Lists(), currentInGameTrackIndex, track)) {
    engine::Debug::LogError("Sound: the music playlist is empty");
    return;
  }
  std::shared_ptr<engine::AudioClip> clip = GetMusicClip(track, -1);
  if (!clip) return;  // nothing to measure: the playlist ends here (PlayMusic warned)
  MusicState& m = M();
  if (auto previous = TakePlayListCanceller(m)) previous->Cancel();
  m.playListCanceller.emplace();
  const auto lengthMs = static_cast<std::int64_t>(clip->lengthAsDouble() * 1000.0);
  const int wait = static_cast<int>(std::clamp<std::int64_t>(lengthMs - kFadeLeadMilliseconds, 0, 0x7FFFFFFF));
  PlaylistCycle(wait, m.playListCanceller->Token()).Forget();
}

void Sound::SetMusicVolume(float vol) {
  if (!isInitialised_) return;
  SetMusicVolumeSetting(vol);
  if (engine::AudioSource* source = musicSource()) source->SetVolume(vol * globalMusicModifier);
}

void Sound::MuteMusic(bool mute) {
  if (engine::AudioSource* source = musicSource()) source->SetMute(mute);
  SetMusicVolume(MusicVolume());
  SetMusicMuted(mute);
}

void Sound::MuteMusicDuringAd(bool mute) {
  if (MusicMuted()) return;
  if (engine::AudioSource* source = musicSource()) source->SetMute(mute);
}

}  // namespace Quorbit
