/*
 * Tests the volume row from its operations to the output: a press changes the level kept by the
 * host's Audio service, and the label and the audio device follow. control() builds the row, and
 * press() drives it by operation name and then runs a frame before anything is checked. The level
 * and the mute belong to Audio, not to the scene, so they survive a scene load.
 */
#include "flow/volume_control.h"

#include <memory>

#include "core/audio/audio_service.h"
#include "core/audio/null_audio_device.h"
#include "core/hook_dispatch.h"
#include "core/scene.h"
#include "support/host_fixture.h"

namespace he {
namespace {

class VolumeControlTest : public testing::HostTest {
protected:
    void SetUp() override {
        auto device = std::make_unique<NullAudioDevice>();
        // The pointer is taken before the move, as Audio owns the device afterwards; rely on it
        // only until another device is set.
        device_ = device.get();
        audio().set_device(std::move(device));
    }
    Audio& audio() { return *host.service<Audio>(); }
    // The pause overlay's sound row: a VolumeControl and its label, first frame run.
    VolumeControl& control() {
        Label& text = make("Level").add_part<Label>();
        VolumeControl& c = make("Sound").add_part<VolumeControl>();
        c.VolumeText.reset(&text);
        // Opened as the pause overlay opens it.
        scene().find("Sound")->set_active(false);
        scene().find("Sound")->set_active(true);
        frames(1, 0.1f);
        return c;
    }
    void press(VolumeControl& c, const char* op, int times = 1) {
        for (int i = 0; i < times; ++i) ASSERT_TRUE(HookDispatch::call(c, op)) << op;
        frames(1, 0.1f);
    }
    const std::string& shown() { return scene().find("Level")->get_part<Label>()->text(); }

    NullAudioDevice* device_ = nullptr;
};

TEST_F(VolumeControlTest, StepsOfATenthReachTheDeviceAndStopAtSilenceAndFull) {
    VolumeControl& c = control();
    EXPECT_EQ(shown(), "Volume 100%");
    press(c, "VolumeDown", 3);
    EXPECT_EQ(shown(), "Volume 70%");
    EXPECT_FLOAT_EQ(device_->master_gain(), 0.7f);
    // Seven presses reach 0 and the other five change nothing. Without the stop the level would be
    // -50%, and the 14 steps up would end at 90% instead of 100%.
    press(c, "VolumeDown", 12);
    EXPECT_EQ(shown(), "Volume 0%");
    EXPECT_FLOAT_EQ(device_->master_gain(), 0.0f);
    press(c, "VolumeUp", 14);
    EXPECT_EQ(shown(), "Volume 100%");
    EXPECT_FLOAT_EQ(device_->master_gain(), 1.0f);
}

TEST_F(VolumeControlTest, MuteSilencesKeepsTheLevelAndLouderEndsIt) {
    VolumeControl& c = control();
    press(c, "VolumeDown", 5);
    press(c, "ToggleMute");
    EXPECT_EQ(shown(), "Muted");
    EXPECT_FLOAT_EQ(device_->master_gain(), 0.0f);
    press(c, "ToggleMute");
    EXPECT_EQ(shown(), "Volume 50%");
    EXPECT_FLOAT_EQ(device_->master_gain(), 0.5f);
    press(c, "ToggleMute");
    press(c, "VolumeDown");  // quieter while muted: still muted, one step lower underneath
    EXPECT_EQ(shown(), "Muted");
    // Louder both ends the mute and steps up: the level underneath had gone from 50% to 40%, and
    // this press brings it back to 50%.
    press(c, "VolumeUp");
    EXPECT_EQ(shown(), "Volume 50%");
}

TEST_F(VolumeControlTest, TheSettingOutlivesTheSceneAndANewDeviceGetsIt) {
    press(control(), "VolumeDown", 4);
    press(*scene().find("Sound")->get_part<VolumeControl>(), "ToggleMute");
    Problems p = host.load_scene_file(std::string(HE_TEST_DATA) + "/flow/fixtures/menu.json");
    ASSERT_TRUE(p.empty()) << p.format();
    EXPECT_FLOAT_EQ(audio().master_volume(), 0.6f);
    EXPECT_TRUE(audio().muted());
    auto fresh = std::make_unique<NullAudioDevice>();
    NullAudioDevice* second = fresh.get();
    audio().set_device(std::move(fresh));
    // While muted the device gets a gain of 0, so the mute is lifted to let the kept 0.6 show.
    audio().set_muted(false);
    host.step(0.1f, {});
    EXPECT_FLOAT_EQ(second->master_gain(), 0.6f);
}

}  // namespace
}  // namespace he
