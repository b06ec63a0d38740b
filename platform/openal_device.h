#pragma once
// Sound through OpenAL Soft: one AL source per voice, one AL buffer per clip.

#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "core/audio/audio_device.h"
#include "core/result.h"

namespace he {

class OpenAlDevice : public AudioDevice {
public:
    // Opens the default output, or says why there is none (no sound card, no driver).
    static Result<std::unique_ptr<OpenAlDevice>> open();
    ~OpenAlDevice() override;

    const char* name() const override { return "OpenAL Soft"; }
    Voice create_voice() override;
    void destroy_voice(Voice voice) override;
    void play(Voice voice, std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) override;
    void stop(Voice voice) override;
    bool is_playing(Voice voice) const override;
    void update(Voice voice, const VoiceSettings& settings) override;
    void set_listener(Vec3 position, Vec3 forward, Vec3 up) override;
    void set_master_gain(float gain) override;

private:
    OpenAlDevice(void* device, void* context) : device_(device), context_(context) {}
    // Several hosts may each hold a device; AL calls go to whichever context is current.
    void make_current() const;
    unsigned buffer_for(const std::shared_ptr<const AudioClip>& clip);

    void* device_;   // ALCdevice*
    void* context_;  // ALCcontext*
    std::unordered_map<Voice, unsigned> sources_;
    struct Buffer {
        std::shared_ptr<const AudioClip> clip;  // kept alive while the buffer exists
        unsigned id = 0;
    };
    std::map<const AudioClip*, Buffer> buffers_;
    Voice next_ = 1;
};

}  // namespace he
