/*
 * Checks that footsteps follow the ground covered, by counting plays on a null audio device. The
 * fixture wires a walker's SoundSource to Footsteps; the test then moves the placement directly,
 * runs a frame after each move and reads the count back.
 */
#include <memory>

#include "controls/footsteps.h"
#include "core/audio/audio_service.h"
#include "core/audio/null_audio_device.h"
#include "core/audio/sound_source.h"
#include "core/audio/wav_bytes.h"
#include "support/host_fixture.h"
#include "support/temp_dir.h"

namespace he {
namespace {

class FootstepsTest : public testing::HostTest {
protected:
    FootstepsTest() {
        testing::WavLayout step;
        step.data = testing::silence16(400);
        testing::write_file(dir + "step.wav", testing::wav_bytes(step));
        auto null = std::make_unique<NullAudioDevice>();
        // Taken before the move, since the audio service owns the device from then on.
        device = null.get();
        host.service<Audio>()->set_device(std::move(null));
        host.service<Audio>()->set_asset_root(dir);
        // Inactive while its parts are wired, so activation finds the clip, playOnAwake and
        // StepLength already set.
        walker.set_active(false);
        sound = &walker.add_part<SoundSource>();
        sound->clip = "step.wav";
        sound->playOnAwake = false;
        steps = &walker.add_part<Footsteps>();
        steps->Step.reset(sound);
        steps->StepLength = 0.8f;
        walker.set_active(true);
        frames(1);
    }
    int plays() const {
        const NullAudioDevice::VoiceState* v = device->voice(1);
        // No voice yet counts as no plays.
        return v ? v->plays : 0;
    }
    // Walks `metres` along x in steps of `stride` a frame.
    void walk(float metres, float stride) {
        // The tolerance keeps rounding in the summed strides from adding an extra frame.
        for (float done = 0; done < metres - 1e-4f; done += stride) {
            walker.placement().set_position(walker.placement().position() + Vec3(stride, 0, 0));
            frames(1);
        }
    }

    const std::string dir = testing::unique_temp_dir();
    NullAudioDevice* device = nullptr;
    SceneObject& walker = make("Player");
    SoundSource* sound = nullptr;
    Footsteps* steps = nullptr;
};

TEST_F(FootstepsTest, OneStepForEveryStrideWalkedAndNoneForStandingOrBeingPutElsewhere) {
    frames(30);
    EXPECT_EQ(plays(), 0);  // standing still is silent
    walk(4.2f, 0.05f);      // over four metres at three metres a second
    // 4.2 / 0.8 = 5.25, so five whole steps.
    EXPECT_EQ(plays(), 5);
    walker.placement().set_position({40, 0, 0});  // a respawn is not a walk
    frames(1);
    walk(0.5f, 0.05f);
    // Even with the 0.2 left over, 0.5 more makes 0.7, short of a step.
    EXPECT_EQ(plays(), 5);
    // Climbing is no walking either: only ground covered counts.
    walker.placement().set_position(walker.placement().position() + Vec3(0, 1.2f, 0));
    // The 1.2 rise exceeds StepLength, so counting height would add a play.
    frames(1);
    EXPECT_EQ(plays(), 5);
}

}  // namespace
}  // namespace he
