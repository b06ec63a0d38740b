/*
 * Keeps a table of voices and works out from clip lengths and passed time which of them would
 * still be sounding, and how loud. play() resets a voice's clock, advance() moves it on, and
 * is_playing() and heard() read the result without changing it. Calls that name an unknown voice
 * do nothing or report silence.
 */
#include "core/audio/null_audio_device.h"

#include <algorithm>

namespace he {

float heard_gain(const VoiceSettings& settings, Vec3 listener) {
    if (!settings.spatial) return settings.volume;
    const float near = std::max(settings.min_distance, 0.0f);
    // Keeps far above near, so the division below never meets zero. With distances 1 and 30, a
    // listener 15.5 away gets 1 - 14.5 / 29, half the volume.
    const float far = std::max(settings.max_distance, near + 1e-3f);
    const float d = std::clamp(glm::length(settings.position - listener), near, far);
    return settings.volume * (1.0f - (d - near) / (far - near));
}

AudioDevice::Voice NullAudioDevice::create_voice() {
    Voice v = next_++;
    voices_[v] = VoiceState{};
    return v;
}

void NullAudioDevice::play(Voice voice, std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    VoiceState& s = it->second;
    s.clip = std::move(clip);
    s.settings = settings;
    // A voice marked as playing always has a clip; is_playing() and advance() rely on this when
    // they ask for its length.
    s.playing = s.clip != nullptr;
    s.elapsed = 0.0;
    s.fresh = true;
    ++s.plays;
}

void NullAudioDevice::stop(Voice voice) {
    auto it = voices_.find(voice);
    if (it != voices_.end()) it->second.playing = false;
}

bool NullAudioDevice::is_playing(Voice voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end() || !it->second.playing) return false;
    const VoiceState& s = it->second;
    return s.settings.loop || s.elapsed < s.clip->length();
}

void NullAudioDevice::update(Voice voice, const VoiceSettings& settings) {
    auto it = voices_.find(voice);
    if (it != voices_.end()) it->second.settings = settings;
}

void NullAudioDevice::set_listener(Vec3 position, Vec3 forward, Vec3) {
    listener_position_ = position;
    listener_forward_ = forward;
}

void NullAudioDevice::advance(float real_seconds) {
    for (auto& [id, s] : voices_) {
        if (!s.playing) continue;
        // The first advance after a play only clears the mark, as that time passed before the
        // sound began. Play, advance(0.5), advance(0.5) leaves elapsed at 0.5.
        if (s.fresh) {
            s.fresh = false;
            continue;
        }
        s.elapsed += real_seconds;
        // A one-shot that has played through is over, as on a real device; a later loop flag does not revive it.
        if (!s.settings.loop && s.elapsed >= s.clip->length()) s.playing = false;
    }
}

float NullAudioDevice::heard(Voice v) const {
    const VoiceState* s = voice(v);
    return s && is_playing(v) ? heard_gain(s->settings, listener_position_) : 0.0f;
}

const NullAudioDevice::VoiceState* NullAudioDevice::voice(Voice v) const {
    auto it = voices_.find(v);
    return it == voices_.end() ? nullptr : &it->second;
}

}  // namespace he
