/*
 * Plays audio clips through OpenAL, with one source for each voice and one buffer for each clip
 * played. play() finds the voice's source, has buffer_for() upload the clip if it is new, and
 * applies the settings through update() before starting it. OpenAL calls act on whichever context
 * is current, so the public methods make this device's own current before they touch it. At
 * start-up the end of the code registers open() as the default way to get an audio device.
 */
#include "platform/openal_device.h"

#include <algorithm>

#include <AL/al.h>
#include <AL/alc.h>

#include "core/audio/audio_service.h"

namespace he {

namespace {
ALCdevice* as_device(void* p) { return static_cast<ALCdevice*>(p); }
ALCcontext* as_context(void* p) { return static_cast<ALCcontext*>(p); }

// OpenAL's frame is right-handed with the listener looking down -z; ours is
// left-handed looking down +z. Mirroring z maps one onto the other and keeps
// left and right where they belong.
void al_vector(Vec3 v, ALfloat out[3]) {
    // A point 3 ahead, (1, 2, 3), becomes (1, 2, -3), still ahead and still to the right.
    out[0] = v.x;
    out[1] = v.y;
    out[2] = -v.z;
}
}  // namespace

Result<std::unique_ptr<OpenAlDevice>> OpenAlDevice::open() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return failure("no sound output device could be opened");
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        // The context may exist and yet not become current; it has to go before its device, which
        // cannot be closed while it still has contexts.
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return failure("the sound device gave no context");
    }
    // The same fall with distance as heard_gain(): full near, silent far.
    alDistanceModel(AL_LINEAR_DISTANCE_CLAMPED);
    return std::unique_ptr<OpenAlDevice>(new OpenAlDevice(device, context));
}

OpenAlDevice::~OpenAlDevice() {
    make_current();
    // Sources before buffers: a buffer still attached to a source cannot be deleted.
    for (auto& [voice, source] : sources_) alDeleteSources(1, &source);
    for (auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer.id);
    // A context should not be destroyed while it is current, so it is let go first.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(as_context(context_));
    alcCloseDevice(as_device(device_));
}

void OpenAlDevice::make_current() const {
    if (alcGetCurrentContext() != as_context(context_)) alcMakeContextCurrent(as_context(context_));
}

AudioDevice::Voice OpenAlDevice::create_voice() {
    make_current();
    // OpenAL holds an error until it is read, so an old one is cleared here; otherwise it would be
    // taken for a failure of alGenSources.
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return 0;
    Voice v = next_++;
    sources_[v] = source;
    return v;
}

void OpenAlDevice::destroy_voice(Voice voice) {
    auto it = sources_.find(voice);
    if (it == sources_.end()) return;
    make_current();
    alSourceStop(it->second);
    alDeleteSources(1, &it->second);
    sources_.erase(it);
}

// Gives the clip's buffer, or 0 when OpenAL refuses it; a refusal is not stored, so the next play
// tries again. The caller must have made the context current. Clips are told apart by address, so
// two clips with equal samples get two buffers.
unsigned OpenAlDevice::buffer_for(const std::shared_ptr<const AudioClip>& clip) {
    auto it = buffers_.find(clip.get());
    if (it != buffers_.end()) return it->second.id;
    alGetError();
    ALuint id = 0;
    alGenBuffers(1, &id);
    if (alGetError() != AL_NO_ERROR) return 0;
    // Any channel count but 2 is taken as mono. The size passed below is in bytes: 1000 samples of
    // 16 bits make 2000.
    ALenum format = clip->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    alBufferData(id, format, clip->samples.data(), static_cast<ALsizei>(clip->samples.size() * sizeof(int16_t)),
                 clip->sample_rate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &id);
        return 0;
    }
    buffers_[clip.get()] = Buffer{clip, id};
    return id;
}

void OpenAlDevice::play(Voice voice, std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) {
    auto it = sources_.find(voice);
    if (it == sources_.end() || !clip) return;
    make_current();
    ALuint source = it->second;
    // OpenAL will not change the buffer of a source that is playing. If the upload then fails, the
    // voice stays silent, its old sound already cut.
    alSourceStop(source);
    unsigned buffer = buffer_for(clip);
    if (!buffer) return;
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    // Set before the source starts, so its first moment already has the right volume and place.
    update(voice, settings);
    alSourceRewind(source);
    alSourcePlay(source);
}

void OpenAlDevice::stop(Voice voice) {
    auto it = sources_.find(voice);
    if (it == sources_.end()) return;
    make_current();
    alSourceStop(it->second);
}

bool OpenAlDevice::is_playing(Voice voice) const {
    auto it = sources_.find(voice);
    if (it == sources_.end()) return false;
    make_current();
    // Starts as stopped, so a query that fails reads as not playing.
    ALint state = AL_STOPPED;
    alGetSourcei(it->second, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

void OpenAlDevice::update(Voice voice, const VoiceSettings& settings) {
    auto it = sources_.find(voice);
    if (it == sources_.end()) return;
    make_current();
    ALuint source = it->second;
    alSourcef(source, AL_GAIN, settings.volume);
    alSourcei(source, AL_LOOPING, settings.loop ? AL_TRUE : AL_FALSE);
    // A flat sound rides on the listener, so distance and direction never touch it.
    alSourcei(source, AL_SOURCE_RELATIVE, settings.spatial ? AL_FALSE : AL_TRUE);
    // For a flat sound this zero, taken relative to the listener, is distance 0. It is sent each
    // time, since the voice may have held a position from an earlier spatial sound.
    ALfloat p[3] = {0.0f, 0.0f, 0.0f};
    if (settings.spatial) al_vector(settings.position, p);
    alSourcefv(source, AL_POSITION, p);
    alSourcef(source, AL_REFERENCE_DISTANCE, std::max(settings.min_distance, 0.0f));
    // Kept above the near distance, as the linear fall divides by the gap between them: near 5 and
    // far 5 become 5 and 5.001.
    alSourcef(source, AL_MAX_DISTANCE, std::max(settings.max_distance, settings.min_distance + 1e-3f));
    // At 1 the fall reaches silence just at the far distance: with near 1 and far 11, a sound at 6
    // is heard at 1 - 5/10 = 0.5.
    alSourcef(source, AL_ROLLOFF_FACTOR, 1.0f);
}

void OpenAlDevice::set_master_gain(float gain) {
    make_current();
    alListenerf(AL_GAIN, gain);
}

void OpenAlDevice::set_listener(Vec3 position, Vec3 forward, Vec3 up) {
    make_current();
    ALfloat p[3];
    al_vector(position, p);
    alListenerfv(AL_POSITION, p);
    ALfloat orientation[6];
    // OpenAL reads the orientation as six numbers, forward first and then up.
    al_vector(forward, orientation);
    al_vector(up, orientation + 3);
    alListenerfv(AL_ORIENTATION, orientation);
}

namespace {
// Every program links the platform, so a host's sound opens OpenAL Soft unless it is told otherwise.
const bool kOpensByDefault = [] {
    // Runs while globals are initialised and only hands over the function; no device is opened
    // until that function is called.
    Audio::set_default_opener([]() -> Result<std::unique_ptr<AudioDevice>> {
        auto opened = OpenAlDevice::open();
        if (!opened) return opened.problem();
        return std::unique_ptr<AudioDevice>(opened.take());
    });
    return true;
}();
}  // namespace

}  // namespace he
