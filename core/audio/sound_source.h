#pragma once
// A sound source part: one clip, played flat or from the object's place.
// The Audio service gives it a voice on the current device and keeps that
// voice's volume and position up to date every frame.

#include <cstdint>
#include <memory>
#include <string>

#include "core/asset_path.h"
#include "core/audio/audio_clip.h"
#include "core/audio/audio_device.h"
#include "core/part.h"
#include "core/registry.h"

namespace he {

class SoundSource : public Part {
public:
    static const char* kind_name() { return "sound source"; }
    static void describe(ClassBuilder<SoundSource>& c);

    AssetPath clip;           // a .wav or .ogg file, from the file that names it (set in code: from the Audio service's asset root)
    float volume = 1.0f;      // 0..1; values outside are clamped when heard
    bool loop = false;        // start over at the end until stopped
    bool spatial = false;     // heard from the object's world position rather than at the listener
    bool playOnAwake = true;  // starts playing each time the object becomes active
    float minDistance = 1.0f;   // spatial: heard at full volume up to this distance
    float maxDistance = 30.0f;  // spatial: fades linearly to silence at this distance

    // Plays the clip from its start, cutting the sound it was making. Does
    // nothing on an inactive object; a missing or bad clip warns once and stays silent.
    void play();
    void stop();
    // Whether the source is sounding; a one-shot stops by itself at the end of its clip.
    bool is_playing() const;
    // Length of the clip in seconds, 0 when it cannot be loaded.
    float clip_length();

    // The device settings this source asks for now (volume, loop, spatial, position).
    VoiceSettings settings() const;

private:
    friend class Audio;
    void on_part_activated() override;
    void on_part_deactivated() override;
    // The clip for the current path, loaded on first need; warns once per bad path.
    std::shared_ptr<const AudioClip> current_clip();
    // Drops the voice, as when the device it lived on was replaced.
    void release_voice();

    std::shared_ptr<const AudioClip> loaded_;
    std::string loaded_path_;     // the `clip` text `loaded_` was read for
    std::string warned_path_;     // the unreadable file already warned about
    AudioDevice::Voice voice_ = 0;
    uint64_t device_generation_ = 0;  // the device the voice lives on
};

}  // namespace he
