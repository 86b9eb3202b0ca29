#include "engine/platform/sdl/SdlAudio.hpp"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <future>

#include "engine/audio/Synth.hpp"

namespace sky {

namespace {
// Channels to start with, and how far to grow when every one is busy.
constexpr int kChannels = 32;
constexpr int kMaxChannels = 128;
constexpr int kBufferFrames = 1024;  // about 23 ms at 44.1 kHz: short enough for punches

// Converts our 16-bit mono samples into the device's format.
bool convert(const std::vector<std::int16_t>& samples, int freq, Uint16 format, int channels,
             std::vector<std::uint8_t>& out) {
  SDL_AudioCVT cvt;
  const int made = SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, kSampleRate, format,
                                     static_cast<Uint8>(channels), freq);
  if (made < 0) return false;
  const int bytes = static_cast<int>(samples.size() * sizeof(std::int16_t));
  if (made == 0) {
    out.resize(static_cast<std::size_t>(bytes));
    std::memcpy(out.data(), samples.data(), out.size());
    return true;
  }
  out.assign(static_cast<std::size_t>(bytes) * static_cast<std::size_t>(cvt.len_mult), 0);
  std::memcpy(out.data(), samples.data(), static_cast<std::size_t>(bytes));
  cvt.buf = out.data();
  cvt.len = bytes;
  if (SDL_ConvertAudio(&cvt) != 0) return false;
  out.resize(static_cast<std::size_t>(cvt.len_cvt));
  return true;
}
}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::open(const SoundBank& bank,
                                         const std::vector<std::string>& first, std::string& why) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    why = std::string("no sound: ") + SDL_GetError();
    return nullptr;
  }
  // Mono: every sound is made mono, and a stereo mixer would keep each clip twice over.
  if (Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, 1, kBufferFrames) != 0) {
    why = std::string("no sound: the sound device did not open (") + Mix_GetError() + ")";
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  auto a = std::make_unique<SdlAudio>(Opened{});
  int freq = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&freq, &format, &channels);
  a->owner_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kChannels)), 0);

  // Making the sounds is the slowest part of starting the game. The first clips are made side
  // by side and waited for, with nothing else competing for the cores; then the rest are queued
  // (tunes first: they take longest) on a few threads that touch nothing shared. The mixer gets
  // each clip here on the game's thread. The bank lives as long as the game.
  auto make = [freq, format, channels](std::vector<std::int16_t> samples, bool music) {
    Clip clip;
    clip.music = music;
    if (!samples.empty() && !convert(samples, freq, format, channels, clip.data)) clip.data.clear();
    return clip;
  };
  for (const auto& [name, desc] : bank.musics()) a->tunes_.insert(name);
  std::map<std::string, std::future<Clip>> firstMade;
  for (const std::string& name : first) {
    if (firstMade.count(name)) continue;
    if (const MusicDesc* m = bank.music(name))
      firstMade[name] =
          std::async(std::launch::async, [m, make] { return make(synthesize(*m), true); });
    else if (const SoundDesc* d = bank.sound(name))
      firstMade[name] =
          std::async(std::launch::async, [d, make] { return make(synthesize(*d), false); });
  }
  for (auto& [name, made] : firstMade) a->add(name, made.get());

  a->workshop_ =
      std::make_unique<Workshop>(std::clamp(std::thread::hardware_concurrency(), 2u, 5u) - 1);
  auto queue = [&a](const std::string& name, auto job) {
    if (a->clips_.count(name) || a->pending_.count(name)) return;
    auto promise = std::make_shared<std::promise<Clip>>();
    a->pending_[name] = promise->get_future();
    a->workshop_->add([promise, job] { promise->set_value(job()); });
  };
  for (const auto& [name, desc] : bank.musics())
    queue(name, [&d = desc, make] { return make(synthesize(d), true); });
  for (const auto& [name, desc] : bank.sounds())
    queue(name, [&d = desc, make] { return make(synthesize(d), false); });
  a->pump();
  return a;
}

void SdlAudio::add(const std::string& name, Clip clip) {
  if (clip.data.empty()) return;
  auto& slot = clips_[name] = std::move(clip);
  slot.chunk = Mix_QuickLoad_RAW(slot.data.data(), static_cast<Uint32>(slot.data.size()));
  if (!slot.chunk) clips_.erase(name);
}

void SdlAudio::pump() {
  bool arrived = false;
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (it->second.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
      ++it;
      continue;
    }
    add(it->first, it->second.get());
    it = pending_.erase(it);
    arrived = true;
  }
  if (!arrived) return;
  for (auto it = waiting_.begin(); it != waiting_.end();) {
    auto clip = clips_.find(it->second.clip);
    if (clip != clips_.end()) {
      start(it->first, clip->second, it->second.volume, true);
    } else if (pending_.count(it->second.clip)) {
      ++it;
      continue;
    }
    it = waiting_.erase(it);  // started, or the clip came out empty
  }
}

void SdlAudio::waitForAll() {
  for (auto& [name, made] : pending_) made.wait();
  pump();
}

SdlAudio::Workshop::Workshop(unsigned threads) {
  for (unsigned i = 0; i < threads; ++i) threads_.emplace_back([this] { work(); });
}

SdlAudio::Workshop::~Workshop() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
    jobs_.clear();
  }
  wake_.notify_all();
  for (auto& t : threads_) t.join();
}

void SdlAudio::Workshop::add(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void SdlAudio::Workshop::work() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
      if (stop_) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    job();
  }
}

SdlAudio::~SdlAudio() {
  if (!started_) return;
  workshop_.reset();  // the threads read the bank: none runs past here
  pending_.clear();
  Mix_HaltChannel(-1);
  for (auto& [name, clip] : clips_)
    if (clip.chunk) Mix_FreeChunk(clip.chunk);  // the samples are ours; this frees the header
  clips_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudio::channelOf(std::uint64_t sourceId) const {
  auto it = channels_.find(sourceId);
  if (it == channels_.end() || it->second >= static_cast<int>(owner_.size()) ||
      owner_[it->second] != sourceId)
    return -1;
  return it->second;
}

int SdlAudio::channelFor(std::uint64_t sourceId) {
  if (const int mine = channelOf(sourceId); mine >= 0) return mine;
  auto claim = [&](int ch) {
    if (owner_[ch] != 0) channels_.erase(owner_[ch]);
    owner_[ch] = sourceId;
    channels_[sourceId] = ch;
    return ch;
  };
  for (int ch = 0; ch < static_cast<int>(owner_.size()); ++ch)
    if (owner_[ch] == 0 || !Mix_Playing(ch)) return claim(ch);
  if (static_cast<int>(owner_.size()) < kMaxChannels) {
    const int before = static_cast<int>(owner_.size());
    owner_.resize(
        static_cast<std::size_t>(Mix_AllocateChannels(std::min(kMaxChannels, before + 16))), 0);
    if (static_cast<int>(owner_.size()) > before) return claim(before);
  }
  // Every channel busy: take over one that is not a tune.
  for (int ch = 0; ch < static_cast<int>(owner_.size()); ++ch) {
    const Mix_Chunk* playing = Mix_GetChunk(ch);
    bool isMusic = false;
    for (const auto& [n, c] : clips_)
      if (c.chunk == playing) isMusic = c.music;
    if (!isMusic) return claim(ch);
  }
  return claim(0);
}

void SdlAudio::play(std::uint64_t sourceId, const std::string& clipName, float volume, bool loop) {
  waiting_.erase(sourceId);
  auto it = clips_.find(clipName);
  if (it == clips_.end()) {
    if (auto p = pending_.find(clipName); p != pending_.end()) {
      // Still being made: a loop or a tune starts when it is ready; an effect would come too
      // late to mean anything.
      if (loop || tunes_.count(p->first) != 0) waiting_[sourceId] = {clipName, volume};
      return;
    }
    if (!warned_[clipName] && note) note("no sound named '" + clipName + "'");
    warned_[clipName] = true;
    return;
  }
  start(sourceId, it->second, volume, loop);
}

void SdlAudio::start(std::uint64_t sourceId, const Clip& clip, float volume, bool loop) {
  const int ch = channelFor(sourceId);
  Mix_HaltChannel(ch);
  Mix_Volume(ch, static_cast<int>(std::lround(clampf(volume, 0, 1) * MIX_MAX_VOLUME)));
  Mix_PlayChannel(ch, clip.chunk, loop || clip.music ? -1 : 0);
}

void SdlAudio::stop(std::uint64_t sourceId) {
  waiting_.erase(sourceId);
  const int ch = channelOf(sourceId);
  if (ch < 0) return;
  Mix_HaltChannel(ch);
  owner_[ch] = 0;
  channels_.erase(sourceId);
}

void SdlAudio::setVolume(std::uint64_t sourceId, float volume) {
  if (auto w = waiting_.find(sourceId); w != waiting_.end()) w->second.volume = volume;
  const int ch = channelOf(sourceId);
  if (ch >= 0) Mix_Volume(ch, static_cast<int>(std::lround(clampf(volume, 0, 1) * MIX_MAX_VOLUME)));
}

}  // namespace sky
