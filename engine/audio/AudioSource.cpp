/*
 * Keeps a source's volume and playing state and passes each change to the audio service under the
 * object's id; without a service, only the state changes.
 */
#include "engine/audio/AudioSource.hpp"

#include "engine/core/Engine.hpp"

namespace sky {

void AudioSource::setVolume(float v) {
  volume_ = clampf(v, 0, 1);
  if (auto* out = engine().services().audio) out->setVolume(gameObject().id(), volume_);
}

void AudioSource::play() {
  ++plays_;
  playing_ = true;
  if (auto* out = engine().services().audio) out->play(gameObject().id(), clip, volume_, loop);
}

void AudioSource::stop() {
  playing_ = false;
  if (auto* out = engine().services().audio) out->stop(gameObject().id());
}

}  // namespace sky
