#include "flow/volume_control.h"

#include <cmath>

#include "core/audio/audio_service.h"
#include "core/host.h"

namespace he {

namespace {
constexpr float kStep = 0.1f;
}

// The overlay opens with what the player set last, in this scene or an earlier one.
void VolumeControl::on_enable() { show(); }

void VolumeControl::VolumeUp() { step(kStep); }

void VolumeControl::VolumeDown() { step(-kStep); }

void VolumeControl::ToggleMute() {
    Audio* audio = host().service<Audio>();
    if (!audio) return;
    audio->set_muted(!audio->muted());
    show();
}

void VolumeControl::step(float by) {
    Audio* audio = host().service<Audio>();
    if (!audio) return;
    // Whole tenths, so ten presses down are silence and not a float's leftover.
    audio->set_master_volume(std::round((audio->master_volume() + by) / kStep) * kStep);
    if (by > 0) audio->set_muted(false);
    show();
}

void VolumeControl::show() {
    Audio* audio = host().service<Audio>();
    if (!audio) return;
    VolumeText->set_text(audio->muted() ? std::string("Muted")
                                        : "Volume " + std::to_string(static_cast<int>(std::lround(audio->master_volume() * 100))) + "%");
}

void VolumeControl::describe(ClassBuilder<VolumeControl>& c) {
    c.field("VolumeText", &VolumeControl::VolumeText);
    c.operation("VolumeUp", &VolumeControl::VolumeUp)
        .operation("VolumeDown", &VolumeControl::VolumeDown)
        .operation("ToggleMute", &VolumeControl::ToggleMute);
}

HE_REGISTER_SCRIPT(VolumeControl);

}  // namespace he
