#include "engine/backend/sdl/SdlMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/log/Log.h"

namespace engine {

std::shared_ptr<SdlMixer> SdlMixer::Open() {
  if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Debug::LogWarning(std::string("No audio: ") + SDL_GetError());
    return nullptr;
  }
  if (Mix_OpenAudio(44100, AUDIO_F32SYS, 2, 1024) != 0) {
    Debug::LogWarning(std::string("No audio device: ") + Mix_GetError());
    return nullptr;
  }
  Mix_AllocateChannels(32);
  std::shared_ptr<SdlMixer> m(new SdlMixer());
  Uint16 fmt = 0;
  Mix_QuerySpec(&m->frequency_, &fmt, &m->channels_);
  m->format_ = fmt;
  // The channels are summed as they are; the finished mix goes through the limiter before the
  // device, so many loud clips at once never pass full scale.
  if (fmt == AUDIO_F32SYS) {
    m->limiter_ = std::make_unique<PeakLimiter>(m->channels_, m->frequency_);
    Mix_SetPostMix(&SdlMixer::LimitMix, m->limiter_.get());
  }
  return m;
}

void SdlMixer::LimitMix(void* limiter, Uint8* stream, int bytes) {
  if (!limiter || !stream || bytes <= 0) return;
  static_cast<PeakLimiter*>(limiter)->Process(reinterpret_cast<float*>(stream),
                                              static_cast<std::size_t>(bytes) / sizeof(float));
}

SdlMixer::~SdlMixer() {
  Mix_SetPostMix(nullptr, nullptr);
  Mix_HaltChannel(-1);
  for (auto& [k, v] : chunks_) Mix_FreeChunk(v.second);
  Mix_CloseAudio();
}

Mix_Chunk* SdlMixer::ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
  if (auto it = chunks_.find(clip.get()); it != chunks_.end()) {
    if (it->second.first.lock() == clip) return it->second.second;
    Mix_FreeChunk(it->second.second);
    chunks_.erase(it);
  }
  Mix_Chunk* chunk = nullptr;
  if (clip->HasSampleData() && clip->channels() > 0 && clip->frequency() > 0) {
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, static_cast<Uint8>(clip->channels()), clip->frequency(), format_,
                          static_cast<Uint8>(channels_), frequency_) < 0)
      return nullptr;
    const auto& data = clip->sampleData();
    cvt.len = static_cast<int>(data.size() * sizeof(float));
    // SDL converts in place and may need up to len_mult times the space.
    auto* buf = static_cast<Uint8*>(SDL_malloc(static_cast<std::size_t>(cvt.len) * static_cast<std::size_t>(cvt.len_mult)));
    if (!buf) return nullptr;
    std::memcpy(buf, data.data(), static_cast<std::size_t>(cvt.len));
    cvt.buf = buf;
    if (SDL_ConvertAudio(&cvt) != 0) {
      SDL_free(buf);
      return nullptr;
    }
    chunk = Mix_QuickLoad_RAW(buf, static_cast<Uint32>(cvt.len_cvt));
    if (chunk) chunk->allocated = 1;  // Mix_FreeChunk frees the buffer
    else SDL_free(buf);
  } else if (!clip->sourcePath().empty()) {
    chunk = Mix_LoadWAV(clip->sourcePath().string().c_str());
  }
  if (!chunk) {
    Debug::LogWarning("Cannot play clip " + clip->name());
    return nullptr;
  }
  chunks_[clip.get()] = {clip, chunk};
  return chunk;
}

void SdlMixer::ApplyVolume(VoiceId voice) {
  auto ch = channelOf_.find(voice);
  auto info = Find(voice);
  if (ch == channelOf_.end() || !info) return;
  const float v = info->settings.mute ? 0.0f : info->settings.volume * masterVolume();
  Mix_Volume(ch->second, static_cast<int>(v * MIX_MAX_VOLUME + 0.5f));
}

void SdlMixer::Start(VoiceId voice) {
  auto info = Find(voice);
  if (!info || !info->clip) return;
  Mix_Chunk* chunk = ChunkFor(info->clip);
  if (!chunk) return;
  const int ch = Mix_PlayChannel(-1, chunk, info->settings.loop ? -1 : 0);
  if (ch < 0) return;
  // SDL hands out free channels only: a voice still holding this one has played out on the
  // device ahead of the game's clock, and its end, stop, pause or volume must not reach the
  // voice that plays there now.
  for (auto it = channelOf_.begin(); it != channelOf_.end();) {
    if (it->second == ch) it = channelOf_.erase(it);
    else ++it;
  }
  channelOf_[voice] = ch;
  ApplyVolume(voice);
  if (info->paused || masterPaused()) Mix_Pause(ch);
}

VoiceId SdlMixer::Play(const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& settings, double startTime,
                       double delay) {
  const VoiceId id = SilentMixer::Play(clip, settings, startTime, delay);
  if (id == 0) return 0;
  if (State(id) == VoiceState::Scheduled) waiting_.insert(id);
  else Start(id);
  return id;
}

void SdlMixer::Stop(VoiceId voice) {
  SilentMixer::Stop(voice);
  waiting_.erase(voice);
  if (auto it = channelOf_.find(voice); it != channelOf_.end()) {
    Mix_HaltChannel(it->second);
    channelOf_.erase(it);
  }
}

void SdlMixer::StopAll() {
  SilentMixer::StopAll();
  waiting_.clear();
  channelOf_.clear();
  Mix_HaltChannel(-1);
}

void SdlMixer::SetPaused(VoiceId voice, bool paused) {
  SilentMixer::SetPaused(voice, paused);
  if (auto it = channelOf_.find(voice); it != channelOf_.end()) {
    if (paused) Mix_Pause(it->second);
    else if (!masterPaused()) Mix_Resume(it->second);
  }
}

void SdlMixer::SetVolume(VoiceId voice, float volume) {
  SilentMixer::SetVolume(voice, volume);
  ApplyVolume(voice);
}

void SdlMixer::SetMute(VoiceId voice, bool mute) {
  SilentMixer::SetMute(voice, mute);
  ApplyVolume(voice);
}

void SdlMixer::SetMasterVolume(float volume) {
  SilentMixer::SetMasterVolume(volume);
  for (auto& [voice, ch] : channelOf_) ApplyVolume(voice);
}

void SdlMixer::SetMasterPaused(bool paused) {
  SilentMixer::SetMasterPaused(paused);
  if (paused) Mix_Pause(-1);
  else
    for (auto& [voice, ch] : channelOf_) {
      auto info = Find(voice);
      if (info && !info->paused) Mix_Resume(ch);
    }
}

void SdlMixer::Update(float unscaledDt) {
  SilentMixer::Update(unscaledDt);
  for (auto it = waiting_.begin(); it != waiting_.end();) {
    // A voice paused during its delay reads Paused, but its delay has not run out yet.
    const auto info = Find(*it);
    if (info && info->delay > 0.0) {
      ++it;
      continue;
    }
    if (info) Start(*it);
    it = waiting_.erase(it);
  }
  // Voices the clock has ended release their channel (a channel is reused by later voices).
  for (auto it = channelOf_.begin(); it != channelOf_.end();) {
    if (State(it->first) == VoiceState::None) {
      Mix_HaltChannel(it->second);
      it = channelOf_.erase(it);
    } else {
      ++it;
    }
  }
  // Every live voice holds its clip, so a clip that is gone has no channel left playing it.
  for (auto it = chunks_.begin(); it != chunks_.end();) {
    if (it->second.first.expired()) {
      Mix_FreeChunk(it->second.second);
      it = chunks_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
