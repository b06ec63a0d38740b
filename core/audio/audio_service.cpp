#include "core/audio/audio_service.h"

#include <algorithm>

#include "core/audio/null_audio_device.h"
#include "core/audio/sound_source.h"
#include "core/host.h"

namespace he {

namespace {
Audio::Opener& default_opener() {
    static Audio::Opener opener;
    return opener;
}
}  // namespace

void Audio::set_default_opener(Opener opener) { default_opener() = std::move(opener); }

AudioDevice& Audio::device() {
    if (!device_) {
        const Opener& open = opener_ ? opener_ : default_opener();
        Result<std::unique_ptr<AudioDevice>> opened = open ? open() : failure("no sound device is built in");
        device_ = opened.take();
        if (!device_) {
            device_ = std::make_unique<NullAudioDevice>();
            host_.log().info("sound is off: " + opened.error());
        }
        ++generation_;
    }
    return *device_;
}

void Audio::set_master_volume(float volume) {
    // A NaN would silence everything for good; it keeps the last volume instead.
    if (volume == volume) master_volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void Audio::set_device(std::unique_ptr<AudioDevice> device) {
    for (SoundSource* s : sources_.items()) s->release_voice();
    device_ = std::move(device);
    ++generation_;
}

void Audio::add(SoundSource& source) { sources_.add(&source); }

void Audio::remove(SoundSource& source) { sources_.remove(&source); }

void Audio::late_frame(float) {
    // With nothing playing yet, do not wake a sound card.
    const std::vector<SoundSource*>& sources = sources_.items();
    if (!device_ && std::none_of(sources.begin(), sources.end(), [](const SoundSource* s) { return s->voice_; })) return;
    AudioDevice& out = device();
    const float gain = muted_ ? 0.0f : master_volume_;
    if (gain != applied_gain_ || generation_ != applied_generation_) {
        out.set_master_gain(gain);
        applied_gain_ = gain;
        applied_generation_ = generation_;
    }
    if (Scene* scene = host_.scene())
        if (SceneObject* camera = scene->find_with_tag("MainCamera")) {
            const Placement& p = camera->placement();
            out.set_listener(p.position(), p.forward(), p.up());
        }
    for (SoundSource* s : sources)
        if (s->voice_ && s->device_generation_ == generation_) out.update(s->voice_, s->settings());
    // Sound runs on the wall clock: a pause of game time does not hold it.
    out.advance(host_.time().unscaled_delta());
}

void Audio::scene_started(Scene&) {
    // The old scene's sources stop and let go as it ends; none is updated again.
    sources_.clear();
}

HE_REGISTER_SERVICE(Audio, kSound);

}  // namespace he
