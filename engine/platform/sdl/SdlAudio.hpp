#pragma once
// Sound on plain SDL audio with a mixer of our own: every effect of the sound bank is
// synthesised at start-up and kept once, as the 16-bit mono samples the synthesiser makes; the
// device is opened in that same format and SDL converts the mixed result to whatever the
// hardware takes. The clips named first (the menu's tune and clicks) are begun at once, while the
// window and the first screen are made; the other effects are made in the background on the work
// gang once the first screen is up, and a game that quits before they are done does not wait for
// the ones not yet begun. A tune (several seconds of samples, most of the sound's memory) is
// made when first asked for, and let go once no channel has played it for kTuneKeepPumps frames
// (the screen that played it is gone), to be made again when asked for again. A looping clip or
// tune asked for before it is ready starts as soon as it is; a one-shot effect asked for too
// early is skipped, never waited for. Each sound source of the scene plays on a voice (a
// channel) of its own, so it can be stopped or turned down later.

#include <SDL_audio.h>

#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/WorkGang.hpp"
#include "engine/platform/sdl/SoundMixer.hpp"

namespace sky {

class SoundBank;

class SdlAudio final : public AudioOut {
 public:
  // Opens the device; returns nullptr (with `why`) when there is no sound to be had.
  // `first`: the clips to make first; they are begun at once, and nothing else is until
  // makeTheRest().
  static std::unique_ptr<SdlAudio> open(const SoundBank& bank,
                                        const std::vector<std::string>& first, std::string& why);

 private:
  struct Opened {};  // only open() can name it, so only open() makes one

 public:
  explicit SdlAudio(Opened);
  ~SdlAudio() override;

  void play(std::uint64_t sourceId, const std::string& clip, float volume, bool loop) override;
  void stop(std::uint64_t sourceId) override;
  void setVolume(std::uint64_t sourceId, float volume) override;

  bool hasClip(const std::string& name) const { return clips_.count(name) != 0; }
  // Takes in the clips made since the last call and starts what was waiting for them; once a
  // frame. Never blocks.
  void pump();
  // Sets the work gang to making the clips not made yet. Until then nothing competes with the
  // first screen for the processor: the platform calls it once that is on show.
  void makeTheRest();
  // Waits until every clip is made, the tunes too (tests, tools), then pumps.
  void waitForAll();
  // A tune no channel plays is let go after this many pumps (frames) without one.
  static constexpr int kTuneKeepPumps = 120;
  std::size_t clipsPending() const { return pending_.size(); }
  int channelOf(std::uint64_t sourceId) const;  // -1 if none
  // The volume the source's channel mixes at, 0..1; -1 if it has none.
  float volumeOf(std::uint64_t sourceId) const;
  // Called with a line for anything worth telling once (an unknown clip name).
  std::function<void(const std::string&)> note;

 private:
  struct Clip {
    std::vector<std::int16_t> samples;  // mono, kSampleRate: what the device is opened with
    bool music = false;
  };
  // Keeps the audio thread out of the mixer while the game changes a voice.
  class Locked {
   public:
    explicit Locked(SDL_AudioDeviceID device);
    ~Locked();
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

   private:
    SDL_AudioDeviceID device_;
  };
  static void SDLCALL feed(void* self, Uint8* stream, int bytes);  // the audio thread
  int channelFor(std::uint64_t sourceId);                          // with the device locked
  void add(const std::string& name, Clip clip);
  void start(std::uint64_t sourceId, const std::string& name, const Clip& clip, float volume,
             bool loop);

  // Clips to be made on the work gang, in the order asked, each promised to pending_.
  struct Order {
    std::function<Clip()> make;
    std::promise<Clip> made;
  };
  using Orders = std::vector<Order>;
  // Starts the orders on the gang, in the background; null or empty: nothing.
  static WorkGang::Batch startMaking(std::shared_ptr<Orders> orders);
  // Begins making the tune `name` of the bank unless it is made or being made.
  void orderTune(const std::string& name);
  // Lets go of the tunes no channel has played for kTuneKeepPumps pumps.
  void dropIdleTunes();

  // Clips still being made, and the looping plays waiting for one of them (by source).
  std::map<std::string, std::future<Clip>> pending_;
  struct Waiting {
    std::string clip;
    float volume = 1;
  };
  std::map<std::uint64_t, Waiting> waiting_;
  std::set<std::string> tunes_;

  // Every clip made, until the end: a voice may be reading any of them. Never replaced.
  std::map<std::string, Clip> clips_;
  SoundMixer mixer_;                       // shared with the audio thread: only under Locked
  std::map<std::uint64_t, int> channels_;  // source -> channel it last played on
  std::vector<std::uint64_t> owner_;       // channel -> source (0 = free)
  std::vector<bool> tune_;                 // channel -> it was last given a tune
  std::vector<std::string> tuneOf_;        // channel -> the tune it was last given, or ""
  std::map<std::string, int> idleTunes_;   // tune made -> pumps since a channel last played it
  int sinceLook_ = 0;
  const SoundBank* bank_ = nullptr;  // outlives the sound
  std::map<std::string, bool> warned_;
  SDL_AudioDeviceID device_ = 0;  // 0 until open() has it; closed first when we go
  // The clips being made, and those left until makeTheRest(). Last: dropped first when we go
  // (the clips not yet begun are never made; those in hand are waited for, as they read the
  // bank), while the rest still stands.
  std::shared_ptr<Orders> rest_;
  WorkGang::Batch first_, making_;
  std::vector<WorkGang::Batch> tunesMaking_;
};

}  // namespace sky
