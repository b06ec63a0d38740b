#pragma once
// Sound for the host: the output device, decoded clips, and once a frame the
// listener (from the active object tagged "MainCamera") and every playing
// positional source. The device opens on first need: OpenAL when a sound
// device opens, otherwise a silent null device, so the game goes on without
// sound rather than stopping.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/audio/audio_device.h"
#include "core/audio/clip_cache.h"
#include "core/result.h"
#include "core/host_service.h"
#include "core/slot_list.h"

namespace he {

class SoundSource;

class Audio : public HostService {
public:
    explicit Audio(Host& host) : host_(host) {}

    // The output; opened on first call when none was set.
    AudioDevice& device();
    // Replaces the output (tests and headless runs set a NullAudioDevice).
    // Sources lose their voices and are silent until played again.
    void set_device(std::unique_ptr<AudioDevice> device);
    // How the device is opened on first need; by default the process's
    // default opener. An opener that gives a problem instead of a device
    // makes the service go silent.
    using Opener = std::function<Result<std::unique_ptr<AudioDevice>>()>;
    void set_opener(Opener opener) { opener_ = std::move(opener); }
    // The opener of every service that was given none. The platform's sound
    // device (OpenAL Soft, platform/openal_device.cpp) sets it as the program
    // starts; without one, sound stays off.
    static void set_default_opener(Opener opener);
    // Whether a device has been opened or set.
    bool has_device() const { return device_ != nullptr; }
    // Changes each time the device is replaced; voices of an older device are gone.
    uint64_t device_generation() const { return generation_; }

    // Decoded clips by path.
    ClipCache& clips() { return clips_; }
    // Folder that relative clip paths set in code start at (the content
    // folder when empty); a clip the scene file names starts at that file.
    void set_asset_root(std::string root) { asset_root_ = std::move(root); }
    const std::string& asset_root() const { return asset_root_; }

    // The player's master volume, 0..1, and mute. They belong to the host, not
    // to a scene, so they hold across scene loads until the game quits.
    float master_volume() const { return master_volume_; }
    void set_master_volume(float volume);
    bool muted() const { return muted_; }
    void set_muted(bool muted) { muted_ = muted; }

    // Sources register while their object is active in the hierarchy.
    void add(SoundSource& source);
    void remove(SoundSource& source);
    size_t source_count() const { return sources_.size(); }

    void late_frame(float dt) override;
    void scene_started(Scene& scene) override;

private:
    Host& host_;
    std::unique_ptr<AudioDevice> device_;
    Opener opener_;
    uint64_t generation_ = 0;
    ClipCache clips_;
    std::string asset_root_;
    SlotList<SoundSource> sources_;
    float master_volume_ = 1.0f;
    bool muted_ = false;
    float applied_gain_ = -1.0f;    // last gain given to the device ...
    uint64_t applied_generation_ = 0;  // ... and which device it was
};

}  // namespace he
