#include "engine/platform/sdl/SdlAudio.hpp"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <set>
#include <span>
#include <utility>

#include "engine/audio/Synth.hpp"

namespace sky {

namespace {
// Channels to start with, and how far to grow when every one is busy.
constexpr int kChannels = 32;
constexpr int kMaxChannels = 128;
constexpr int kChannelsMore = 16;
constexpr int kBufferFrames = 1024;  // about 23 ms at 44.1 kHz: short enough for punches
constexpr int kTuneLookPumps = 30;
}  // namespace

SdlAudio::Locked::Locked(SDL_AudioDeviceID device) : device_(device) {
  if (device_) SDL_LockAudioDevice(device_);
}

SdlAudio::Locked::~Locked() {
  if (device_) SDL_UnlockAudioDevice(device_);
}

SdlAudio::SdlAudio(Opened)
    : mixer_(kChannels),
      owner_(kChannels, 0),
      tune_(static_cast<std::size_t>(kChannels), false),
      tuneOf_(static_cast<std::size_t>(kChannels)) {}

void SDLCALL SdlAudio::feed(void* self, Uint8* stream, int bytes) {
  // SDL holds the device's lock while it asks us, so the game's changes wait until we are done.
  auto* out = reinterpret_cast<std::int16_t*>(stream);
  static_cast<SdlAudio*>(self)->mixer_.mix(
      std::span(out, static_cast<std::size_t>(bytes) / sizeof(std::int16_t)));
}

std::unique_ptr<SdlAudio> SdlAudio::open(const SoundBank& bank,
                                         const std::vector<std::string>& first, std::string& why) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    why = std::string("no sound: ") + SDL_GetError();
    return nullptr;
  }
  auto a = std::make_unique<SdlAudio>(Opened{});  // from here on it quits the subsystem again
  // Mono 16-bit at the synthesiser's rate, exactly: every clip is made so, each is kept once as
  // it is, and SDL turns the mixed buffer into what the hardware wants.
  SDL_AudioSpec want{};
  want.freq = kSampleRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = kBufferFrames;
  want.callback = &SdlAudio::feed;
  want.userdata = a.get();
  SDL_AudioSpec have{};
  a->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (a->device_ == 0) {
    why = std::string("no sound: the sound device did not open (") + SDL_GetError() + ")";
    return nullptr;
  }
  SDL_PauseAudioDevice(a->device_, 0);  // silence until something plays

  // Making the sounds is the slowest part of starting the game. The first clips are begun at
  // once, side by side on the work gang, while the window and the first screen are made (a tune
  // asked for before its clip is in starts when it comes); the other effects are ordered and
  // begun once the first screen is up (makeTheRest), the other tunes when they are asked for.
  // The jobs touch nothing shared; each clip is taken in on the game's thread, by pump(). The
  // bank lives as long as the game.
  a->bank_ = &bank;
  for (const auto& [name, desc] : bank.musics()) a->tunes_.insert(name);
  auto order = [&a](Orders& orders, const std::string& name, const MusicDesc* m,
                    const SoundDesc* d) {
    if (a->clips_.count(name) || a->pending_.count(name) || (!m && !d)) return;
    Order& o = orders.emplace_back();
    if (m)
      o.make = [m] { return Clip{synthesize(*m), true}; };
    else
      o.make = [d] { return Clip{synthesize(*d), false}; };
    a->pending_[name] = o.made.get_future();
  };
  auto firstOrders = std::make_shared<Orders>();
  for (const std::string& name : first)
    if (const MusicDesc* m = bank.music(name))
      order(*firstOrders, name, m, nullptr);
    else
      order(*firstOrders, name, nullptr, bank.sound(name));
  a->first_ = startMaking(std::move(firstOrders));
  a->rest_ = std::make_shared<Orders>();
  for (const auto& [name, desc] : bank.sounds()) order(*a->rest_, name, nullptr, &desc);
  a->pump();
  return a;
}

WorkGang::Batch SdlAudio::startMaking(std::shared_ptr<Orders> orders) {
  if (!orders || orders->empty()) return {};
  const int count = static_cast<int>(orders->size());
  return WorkGang::shared().start(
      count,
      [orders = std::move(orders)](int i) {
        Order& o = (*orders)[static_cast<std::size_t>(i)];
        try {
          o.made.set_value(o.make());
        } catch (...) {
          o.made.set_exception(std::current_exception());
        }
      },
      WorkGang::Pace::Background);
}

void SdlAudio::add(const std::string& name, Clip clip) {
  // A clip once in stays as it is while a voice may be playing it.
  if (clip.samples.empty()) return;
  const bool music = clip.music;
  if (clips_.try_emplace(name, std::move(clip)).second && music) idleTunes_[name] = 0;
}

void SdlAudio::orderTune(const std::string& name) {
  const MusicDesc* m = bank_ ? bank_->music(name) : nullptr;
  if (!m || clips_.count(name) || pending_.count(name)) return;
  auto orders = std::make_shared<Orders>();
  Order& o = orders->emplace_back();
  o.make = [m] { return Clip{synthesize(*m), true}; };
  pending_[name] = o.made.get_future();
  std::erase_if(tunesMaking_, [](const WorkGang::Batch& b) { return b.finished(); });
  tunesMaking_.push_back(startMaking(std::move(orders)));
}

void SdlAudio::dropIdleTunes() {
  // Looked at every kTuneLookPumps pumps: it takes the audio thread's lock.
  if (idleTunes_.empty() || ++sinceLook_ < kTuneLookPumps) return;
  sinceLook_ = 0;
  std::set<std::string> playing;
  {
    Locked lock(device_);
    for (std::size_t ch = 0; ch < tuneOf_.size(); ++ch)
      if (!tuneOf_[ch].empty() && mixer_.playing(ch)) playing.insert(tuneOf_[ch]);
  }
  for (auto it = idleTunes_.begin(); it != idleTunes_.end();) {
    if (playing.count(it->first)) {
      it->second = 0;
    } else if ((it->second += kTuneLookPumps) > kTuneKeepPumps) {
      // No voice reads it (a voice given it again would have counted as playing above, and
      // only this thread gives voices clips).
      clips_.erase(it->first);
      it = idleTunes_.erase(it);
      continue;
    }
    ++it;
  }
}

void SdlAudio::pump() {
  dropIdleTunes();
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
      start(it->first, clip->first, clip->second, it->second.volume, true);
    } else if (pending_.count(it->second.clip)) {
      ++it;
      continue;
    }
    it = waiting_.erase(it);  // started, or the clip came out empty
  }
}

void SdlAudio::makeTheRest() {
  if (rest_) making_ = startMaking(std::exchange(rest_, nullptr));
}

void SdlAudio::waitForAll() {
  makeTheRest();
  for (const std::string& name : tunes_) orderTune(name);
  first_.wait();  // and lends a hand
  making_.wait();
  for (WorkGang::Batch& b : tunesMaking_) b.wait();
  tunesMaking_.clear();
  pump();
}

SdlAudio::~SdlAudio() {
  making_.drop();  // the jobs read the bank: none runs past here
  first_.drop();
  for (WorkGang::Batch& b : tunesMaking_) b.drop();
  rest_.reset();
  pending_.clear();
  // The audio thread ends here, before the clips its voices point into go with the members.
  if (device_) SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudio::channelOf(std::uint64_t sourceId) const {
  auto it = channels_.find(sourceId);
  if (it == channels_.end() || it->second >= static_cast<int>(owner_.size()) ||
      owner_[it->second] != sourceId)
    return -1;
  return it->second;
}

float SdlAudio::volumeOf(std::uint64_t sourceId) const {
  const int ch = channelOf(sourceId);
  if (ch < 0) return -1;
  Locked lock(device_);
  return static_cast<float>(mixer_.volumeOf(static_cast<std::size_t>(ch))) /
         SoundMixer::kFullVolume;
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
    if (owner_[ch] == 0 || !mixer_.playing(static_cast<std::size_t>(ch))) return claim(ch);
  if (static_cast<int>(owner_.size()) < kMaxChannels) {
    const int before = static_cast<int>(owner_.size());
    const auto now = static_cast<std::size_t>(std::min(kMaxChannels, before + kChannelsMore));
    mixer_.grow(now);
    owner_.resize(now, 0);
    tune_.resize(now, false);
    tuneOf_.resize(now);
    return claim(before);
  }
  // Every channel busy: take over one that is not a tune.
  for (int ch = 0; ch < static_cast<int>(owner_.size()); ++ch)
    if (!tune_[static_cast<std::size_t>(ch)]) return claim(ch);
  return claim(0);
}

void SdlAudio::play(std::uint64_t sourceId, const std::string& clipName, float volume, bool loop) {
  waiting_.erase(sourceId);
  auto it = clips_.find(clipName);
  if (it == clips_.end()) {
    if (tunes_.count(clipName)) orderTune(clipName);  // made when first asked for, or again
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
  start(sourceId, it->first, it->second, volume, loop);
}

void SdlAudio::start(std::uint64_t sourceId, const std::string& name, const Clip& clip,
                     float volume, bool loop) {
  Locked lock(device_);
  const auto ch = static_cast<std::size_t>(channelFor(sourceId));
  tune_[ch] = clip.music;
  tuneOf_[ch] = clip.music ? name : std::string();
  mixer_.start(ch, clip.samples, volume, loop || clip.music);  // tunes always loop
}

void SdlAudio::stop(std::uint64_t sourceId) {
  waiting_.erase(sourceId);
  const int ch = channelOf(sourceId);
  if (ch < 0) return;
  {
    Locked lock(device_);
    mixer_.stop(static_cast<std::size_t>(ch));
  }
  owner_[ch] = 0;
  channels_.erase(sourceId);
}

void SdlAudio::setVolume(std::uint64_t sourceId, float volume) {
  if (auto w = waiting_.find(sourceId); w != waiting_.end()) w->second.volume = volume;
  const int ch = channelOf(sourceId);
  if (ch < 0) return;
  Locked lock(device_);
  mixer_.setVolume(static_cast<std::size_t>(ch), volume);
}

}  // namespace sky
