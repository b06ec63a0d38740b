#pragma once
// A device that makes no sound but keeps track of what would be heard: which
// voices play which clip, and for how long. It counts real seconds, as a
// sound card does, so a pause of game time does not hold its sounds either.
// A voice started during a frame counts from the next frame on.

#include <unordered_map>

#include "core/audio/audio_device.h"

namespace he {

class NullAudioDevice : public AudioDevice {
public:
    const char* name() const override { return "null"; }
    Voice create_voice() override;
    void destroy_voice(Voice voice) override { voices_.erase(voice); }
    void play(Voice voice, std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) override;
    void stop(Voice voice) override;
    bool is_playing(Voice voice) const override;
    void update(Voice voice, const VoiceSettings& settings) override;
    void set_listener(Vec3 position, Vec3 forward, Vec3 up) override;
    void set_master_gain(float gain) override { master_gain_ = gain; }
    void advance(float real_seconds) override;

    // What a test may ask about a voice.
    struct VoiceState {
        std::shared_ptr<const AudioClip> clip;
        VoiceSettings settings;
        bool playing = false;
        double elapsed = 0.0;  // seconds since the last play
        int plays = 0;         // how many times play was called
        bool fresh = false;    // started since the last advance
    };
    // The voice's state, or null for an unknown voice.
    const VoiceState* voice(Voice v) const;
    size_t voice_count() const { return voices_.size(); }
    Vec3 listener_position() const { return listener_position_; }
    // How loud the voice is heard at the listener now (0 for an unknown or silent voice).
    float heard(Voice v) const;
    Vec3 listener_forward() const { return listener_forward_; }
    float master_gain() const { return master_gain_; }

private:
    std::unordered_map<Voice, VoiceState> voices_;
    Voice next_ = 1;
    Vec3 listener_position_{0.0f};
    Vec3 listener_forward_{0.0f, 0.0f, 1.0f};
    float master_gain_ = 1.0f;
};

}  // namespace he
