#include "game/settings/VolumeMixer.hpp"

#include <algorithm>

namespace sky {

namespace {
// Sources that stopped are forgotten once this many are known: scenes come and go all game long.
constexpr std::size_t kKeptSources = 256;
}  // namespace

float VolumeMixer::levelOf(const std::string& clip) const {
  return music_.count(clip) ? music01_ : sound01_;
}

void VolumeMixer::play(std::uint64_t id, const std::string& clip, float volume, bool loop) {
  if (sources_.size() >= kKeptSources) forgetStopped();
  sources_[id] = {clip, volume, true};
  if (out_) out_->play(id, clip, volume * levelOf(clip), loop);
}

void VolumeMixer::stop(std::uint64_t id) {
  if (auto it = sources_.find(id); it != sources_.end()) it->second.playing = false;
  if (out_) out_->stop(id);
}

void VolumeMixer::setVolume(std::uint64_t id, float volume) {
  auto it = sources_.find(id);
  if (it == sources_.end()) {
    // Never played: nothing to turn down yet; its next play carries the volume.
    if (out_) out_->setVolume(id, volume * sound01_);
    return;
  }
  it->second.volume = volume;
  if (out_) out_->setVolume(id, volume * levelOf(it->second.clip));
}

void VolumeMixer::setLevels(int musicPercent, int soundPercent) {
  music01_ = std::clamp(musicPercent, 0, 100) / 100.f;
  sound01_ = std::clamp(soundPercent, 0, 100) / 100.f;
  if (!out_) return;
  for (const auto& [id, s] : sources_)
    if (s.playing) out_->setVolume(id, s.volume * levelOf(s.clip));
}

void VolumeMixer::forgetStopped() {
  std::erase_if(sources_, [](const auto& kv) { return !kv.second.playing; });
}

}  // namespace sky
