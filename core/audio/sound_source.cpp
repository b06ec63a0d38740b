/*
 * Connects a scene object's sound fields to a voice on the audio service's current device. play()
 * resolves the clip, makes a voice if it has none on this device, and hands over both with a
 * snapshot of the settings. A voice number means something only on the device that made it, so
 * each use first compares device_generation_ with the service's. Activation registers the source
 * with the service and may start it; deactivation gives the voice back and unregisters it.
 */
#include "core/audio/sound_source.h"

#include <algorithm>

#include "core/asset_path_field.h"
#include "core/audio/audio_service.h"
#include "core/field_types.h"
#include "core/host.h"
#include "core/scene_object.h"

namespace he {

void SoundSource::describe(ClassBuilder<SoundSource>& c) {
    c.field("clip", &SoundSource::clip);
    c.field("volume", &SoundSource::volume);
    c.field("loop", &SoundSource::loop);
    c.field("spatial", &SoundSource::spatial);
    c.field("playOnAwake", &SoundSource::playOnAwake);
    c.field("minDistance", &SoundSource::minDistance);
    c.field("maxDistance", &SoundSource::maxDistance);
}

VoiceSettings SoundSource::settings() const {
    VoiceSettings s;
    s.volume = std::clamp(volume, 0.0f, 1.0f);
    s.loop = loop;
    s.spatial = spatial;
    s.position = object().placement().position();
    s.min_distance = minDistance;
    s.max_distance = maxDistance;
    return s;
}

std::shared_ptr<const AudioClip> SoundSource::current_clip() {
    if (clip.empty()) return nullptr;
    // Only a successful load is taken from here. After a failure loaded_ is null, so the next call
    // looks for the file again, which lets a clip that has become available be picked up.
    if (loaded_path_ == clip.text() && loaded_) return loaded_;
    Audio* audio = host().service<Audio>();
    if (!audio) return nullptr;
    // Found as the scene was read (and warned about there when missing); a
    // clip set in code is looked for now, from the asset root.
    const std::string& file = clip.find(host(), audio->asset_root(), object().path());
    loaded_path_ = clip.text();
    loaded_ = nullptr;
    if (file.empty()) return loaded_;
    // This local hides the field of the same name, so clip.error() below is the reason the load
    // failed, not something about the path.
    auto clip = audio->clips().load(file);
    loaded_ = clip.take();
    // current_clip() runs on every play and length query; remembering the file keeps a bad one
    // from filling the log.
    if (!loaded_ && warned_path_ != file) {
        warned_path_ = file;
        host().log().warning("SoundSource on " + object().path() + " cannot play '" + file + "': " + clip.error(),
                             object().path());
    }
    return loaded_;
}

float SoundSource::clip_length() {
    auto c = current_clip();
    return c ? c->length() : 0.0f;
}

void SoundSource::play() {
    if (destroyed() || !object().active_in_hierarchy()) return;
    Audio* audio = host().service<Audio>();
    if (!audio) return;
    auto c = current_clip();
    if (!c) {
        stop();  // play cuts the old sound even when the new clip cannot sound
        return;
    }
    AudioDevice& device = audio->device();
    // A voice is kept between plays and made anew only on the first play or after the device was
    // replaced. If the device gives 0, the next play tries again.
    if (!voice_ || device_generation_ != audio->device_generation()) {
        voice_ = device.create_voice();
        device_generation_ = audio->device_generation();
        if (!voice_) return;
    }
    device.play(voice_, std::move(c), settings());
}

void SoundSource::stop() {
    Audio* audio = host().service<Audio>();
    // The voice itself stays, ready for the next play. One from an earlier device is left alone,
    // since its number could belong to another source now.
    if (audio && voice_ && device_generation_ == audio->device_generation()) audio->device().stop(voice_);
}

bool SoundSource::is_playing() const {
    Audio* audio = host().service<Audio>();
    if (!audio || !voice_ || device_generation_ != audio->device_generation()) return false;
    return audio->device().is_playing(voice_);
}

void SoundSource::release_voice() {
    Audio* audio = host().service<Audio>();
    if (audio && voice_ && device_generation_ == audio->device_generation()) audio->device().destroy_voice(voice_);
    // Cleared even when the device has changed or the service is gone, so a later play makes a new
    // voice.
    voice_ = 0;
}

void SoundSource::on_part_activated() {
    // Registered before playing, so the service already knows the source when its sound starts.
    if (Audio* audio = host().service<Audio>()) audio->add(*this);
    if (playOnAwake) play();
}

void SoundSource::on_part_deactivated() {
    release_voice();
    if (Audio* audio = host().service<Audio>()) audio->remove(*this);
}

HE_REGISTER_PART(SoundSource);

}  // namespace he
