#pragma once
// The seam between sound sources and whatever makes the sound: OpenAL Soft
// in the game, a silent device that only keeps time in tests and headless
// runs. A voice is one playing channel, owned by one sound source.

#include <cstdint>
#include <memory>

#include "core/audio/audio_clip.h"
#include "core/math.h"

namespace he {

// How a voice sounds; sent again whenever the source or its object changes.
struct VoiceSettings {
    float volume = 1.0f;    // gain, 0..1
    bool loop = false;
    bool spatial = false;   // heard from `position`; otherwise at the listener, undimmed
    Vec3 position{0.0f};    // world position, for spatial voices
    float min_distance = 1.0f;   // spatial: full volume up to here
    float max_distance = 30.0f;  // spatial: silent from here on
};

// How loud a voice is heard at `listener`: its volume, times, for spatial
// voices, a straight fall from full at min_distance to nothing at
// max_distance. Linear rather than inverse, so an area's ambience ends at a
// stated distance instead of lingering faintly everywhere.
float heard_gain(const VoiceSettings& settings, Vec3 listener);

class AudioDevice {
public:
    using Voice = uint32_t;  // 0 is no voice
    virtual ~AudioDevice() = default;

    // A short name for the log: "OpenAL Soft", "null".
    virtual const char* name() const = 0;
    // A new silent voice, or 0 when the device has none left.
    virtual Voice create_voice() = 0;
    virtual void destroy_voice(Voice voice) = 0;
    // Plays the clip on the voice from its start, cutting whatever it played before.
    virtual void play(Voice voice, std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) = 0;
    virtual void stop(Voice voice) = 0;
    // Whether the voice is sounding: false once stopped or once a one-shot clip has played through.
    virtual bool is_playing(Voice voice) const = 0;
    virtual void update(Voice voice, const VoiceSettings& settings) = 0;
    // Where the ears are, in world coordinates.
    virtual void set_listener(Vec3 position, Vec3 forward, Vec3 up) = 0;
    // The gain every voice is heard through, 0..1 (the player's master volume).
    virtual void set_master_gain(float gain) = 0;
    // Real seconds since the last call; a device that plays on its own clock ignores it.
    virtual void advance(float /*real_seconds*/) {}
};

}  // namespace he
