/*
 * Drives sound sources through a host whose audio service plays into a null device, which makes no
 * sound but records each voice's clip, settings and elapsed time. The fixture gives that device to
 * the service, keeps a plain pointer for reading it back and writes a half-second silent clip to a
 * temporary folder. Tests then set up sources, advance frames of a known length and compare what
 * the source reports with what the device recorded. Three tests stand apart: one builds its own
 * host with no output, one drives the OpenAL device directly and one checks the distance gain as a
 * plain function.
 */
#include <cstdlib>

#include "core/audio/audio_service.h"
#include "core/audio/null_audio_device.h"
#include "platform/openal_device.h"
#include "core/audio/sound_source.h"
#include "support/host_fixture.h"
#include "wav_bytes.h"
#include "support/temp_dir.h"

namespace he {
namespace {

class SoundSourceTest : public testing::HostTest {
protected:
    SoundSourceTest() {
        auto null = std::make_unique<NullAudioDevice>();
        device = null.get();
        // Ownership passes to the service here; `device` only observes, so it was taken before the
        // move.
        audio().set_device(std::move(null));
        audio().set_asset_root(dir);
        testing::WavLayout half_second;  // 4000 frames at 8 kHz
        // The layout's defaults give 16-bit mono PCM, so these 8000 zero bytes last 4000 / 8000 =
        // 0.5 s.
        half_second.data = testing::silence16(4000);
        testing::write_file(dir + "half_second.wav", testing::wav_bytes(half_second));
    }
    Audio& audio() { return *host.service<Audio>(); }
    // Initialised before the constructor body, which already uses it. File names are appended
    // directly, so the path has to end in a separator.
    const std::string dir = testing::unique_temp_dir();
    // The object is left active, so with play_on_awake the returned source has already been
    // started.
    SoundSource& source(SceneObject& o, const std::string& clip, bool play_on_awake = false) {
        // Switched off while set up, so playOnAwake sees the settings the scene would give it.
        o.set_active(false);
        auto& s = o.add_part<SoundSource>();
        s.clip = clip;
        s.playOnAwake = play_on_awake;
        o.set_active(true);
        return s;
    }
    // Finds a voice by its clip's path, not by its source: the last match among voices 1 to 63
    // wins, and null means none. Sources sharing a clip cannot be told apart, so a test that uses
    // this should give one source the clip.
    const NullAudioDevice::VoiceState* voice_of(SoundSource& s) {
        const NullAudioDevice::VoiceState* found = nullptr;
        for (AudioDevice::Voice v = 1; v < 64; ++v)
            if (auto* state = device->voice(v); state && state->clip && state->clip->path.find(s.clip) != std::string::npos)
                found = state;
        return found;
    }
    size_t warnings() { return host.log().count(LogLevel::Warning); }

    NullAudioDevice* device = nullptr;
};

TEST_F(SoundSourceTest, PlayStopAndRestartOnTheNullDevice) {
    SoundSource& bell = source(make("Bell"), "half_second.wav");
    EXPECT_FALSE(bell.is_playing());
    EXPECT_FLOAT_EQ(bell.clip_length(), 0.5f);

    bell.play();
    EXPECT_TRUE(bell.is_playing());
    frames(4, 0.125f);  // the frame it started in does not count: 0.375 s heard
    EXPECT_TRUE(bell.is_playing());
    // The fourth counted frame brings the time heard to 4 x 0.125 = 0.5 s, the whole clip.
    frames(1, 0.125f);
    EXPECT_FALSE(bell.is_playing());  // a one-shot ends at the end of its clip

    bell.play();
    frames(2, 0.125f);
    bell.play();  // restarts from the start
    frames(4, 0.125f);
    EXPECT_TRUE(bell.is_playing());
    // All three play() calls landed on the same voice, so a restart reuses it instead of taking
    // another.
    EXPECT_EQ(voice_of(bell)->plays, 3);
    // Four frames less the starting one give 3 x 0.125 = 0.375 s. Without the restart the earlier
    // frames would count too and the clip would have ended.
    EXPECT_NEAR(voice_of(bell)->elapsed, 0.375, 1e-6);

    bell.stop();
    EXPECT_FALSE(bell.is_playing());
    bell.stop();  // stopping twice is harmless
    EXPECT_EQ(warnings(), 0u);
}

TEST_F(SoundSourceTest, LoopingPlaysOnAndGameTimePauseDoesNotHoldSound) {
    SoundSource& hum = source(make("Hum"), "half_second.wav");
    hum.loop = true;
    hum.play();
    // About 2.5 s, several times the clip's length, so only looping can keep it playing.
    frames(20, 0.125f);
    EXPECT_TRUE(hum.is_playing());

    SoundSource& bell = source(make("Bell"), "half_second.wav");
    bell.play();
    host.time().set_time_scale(0.0f);
    // One starting frame and four counted ones make up the clip's 0.5 s, although game time stands
    // still throughout.
    frames(5, 0.125f);
    EXPECT_FALSE(bell.is_playing());  // sound runs on the wall clock
}

TEST_F(SoundSourceTest, PlayOnAwakeAndDeactivationStops) {
    SceneObject& radio = make("Radio");
    SoundSource& s = source(radio, "half_second.wav", true);
    EXPECT_TRUE(s.is_playing());
    radio.set_active(false);
    EXPECT_FALSE(s.is_playing());
    s.play();  // an inactive source stays silent
    EXPECT_FALSE(s.is_playing());
    radio.set_active(true);  // and wakes playing again
    EXPECT_TRUE(s.is_playing());
    scene().destroy(radio);
    // The source count is read only after a frame has run, so removal need not be immediate.
    frames(1);
    EXPECT_EQ(audio().source_count(), 0u);
}

TEST_F(SoundSourceTest, MissingOrBadClipWarnsOnceNamingFileAndObjectAndStaysSilent) {
    // The RIFF tag is there but the file breaks off before a WAVE tag, so it exists and still
    // fails to parse.
    testing::write_file(dir + "garbled.wav", {'R', 'I', 'F', 'F', 1, 2});
    SceneObject& door = make("Door");
    SoundSource& creak = source(door, "sounds/creak.ogg", true);
    SoundSource& slam = source(make("Slam"), "garbled.wav");
    creak.play();
    creak.play();
    slam.play();
    frames(2);
    EXPECT_FALSE(creak.is_playing());
    EXPECT_FALSE(slam.is_playing());
    // Four attempts were made: creak on waking and twice by hand, slam once. Repeats add nothing,
    // which leaves one warning for each clip.
    EXPECT_EQ(warnings(), 2u);
    // Creak tried to play as soon as it was activated, before slam was even set up, so its warning
    // comes first.
    const LogEntry& first = host.log().entries().front();
    EXPECT_NE(first.text.find("sounds/creak.ogg"), std::string::npos) << first.text;
    EXPECT_NE(first.text.find("Door"), std::string::npos) << first.text;
    EXPECT_EQ(first.context, "Door");
    EXPECT_TRUE(host.log().contains(LogLevel::Warning, "not a RIFF/WAVE file"));
    EXPECT_EQ(errors(), 0u);
}

TEST_F(SoundSourceTest, ListenerFollowsTheMainCameraAndSourcesTheirObjects) {
    SceneObject& camera = make("Eyes");
    camera.set_tag("MainCamera");
    camera.placement().set_position(Vec3(1, 2, 3));
    // A yaw of 90 degrees turns the view towards +X, which the forward check below relies on.
    camera.placement().set_euler_angles(Vec3(0, 90, 0));
    SceneObject& ghost = make("Ghost");
    SoundSource& moan = source(ghost, "half_second.wav");
    moan.spatial = true;
    moan.loop = true;
    moan.volume = 3.0f;
    moan.play();
    // Moved after play(), so the device can only learn this position from the update in the next
    // frame.
    ghost.placement().set_position(Vec3(5, 0, -2));
    frames(1);
    EXPECT_EQ(device->listener_position(), Vec3(1, 2, 3));
    EXPECT_NEAR(device->listener_forward().x, 1.0f, 1e-5f);
    const auto* v = voice_of(moan);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->settings.position, Vec3(5, 0, -2));
    EXPECT_TRUE(v->settings.spatial);
    EXPECT_EQ(v->settings.volume, 1.0f);  // clamped to what a device can give
}

TEST_F(SoundSourceTest, WithoutAnOutputTheServiceGoesSilentWithOneInfoLine) {
    // A host of its own is needed because the fixture's service already has a device, and then no
    // opener would be needed.
    Host quiet;
    quiet.log().set_echo(false);
    quiet.new_scene("Quiet");
    Audio& a = *quiet.service<Audio>();
    // Stands in for a machine without sound. The opener is not used until a source first plays a
    // clip, as the has_device() checks before and after play() show.
    a.set_opener([]() -> Result<std::unique_ptr<AudioDevice>> { return failure("no sound card here"); });
    a.set_asset_root(dir);
    auto& s = quiet.scene()->create_object("Bell").add_part<SoundSource>();
    EXPECT_FALSE(a.has_device());  // nothing opens for a source with no clip
    s.clip = "half_second.wav";
    s.play();
    ASSERT_TRUE(a.has_device());
    EXPECT_STREQ(a.device().name(), "null");
    EXPECT_TRUE(s.is_playing());  // the null device still keeps track
    quiet.step(0.1f);
    // Still a single line after a further step: the fallback is reported once, not on each update.
    EXPECT_EQ(quiet.log().count(LogLevel::Info), 1u);
    EXPECT_TRUE(quiet.log().contains(LogLevel::Info, "no sound card here"));
}

TEST_F(SoundSourceTest, ReplacingTheDeviceSilencesSourcesUntilPlayedAgain) {
    SoundSource& hum = source(make("Hum"), "half_second.wav");
    // Looping rules out the clip's end as the reason for the silence checked below.
    hum.loop = true;
    hum.play();
    // From here `device` no longer names the service's current device, so the checks ask the
    // source instead.
    audio().set_device(std::make_unique<NullAudioDevice>());
    EXPECT_FALSE(hum.is_playing());
    hum.play();
    EXPECT_TRUE(hum.is_playing());
}

// OpenAL Soft's own null output opens with no sound card; checks the real back end end to end.
TEST(OpenAlDevice, PlaysAndStopsThroughTheNullDriver) {
    setenv("ALSOFT_DRIVERS", "null", 0);  // before the first AL call; keeps a driver the caller chose
    auto opened = OpenAlDevice::open();
    // A machine where OpenAL cannot open skips the test rather than failing it.
    if (!opened) GTEST_SKIP() << "OpenAL did not open: " << opened.error();
    std::unique_ptr<OpenAlDevice> device = opened.take();
    auto clip = std::make_shared<AudioClip>();
    clip->sample_rate = 8000;
    clip->samples.assign(8000 * 5, 0);  // long enough not to end during the test
    AudioDevice::Voice v = device->create_voice();
    ASSERT_NE(v, 0u);
    EXPECT_FALSE(device->is_playing(v));
    VoiceSettings settings;
    settings.spatial = true;
    settings.position = Vec3(1, 0, 2);
    device->set_listener(Vec3(0), Vec3(0, 0, 1), Vec3(0, 1, 0));
    device->play(v, clip, settings);
    EXPECT_TRUE(device->is_playing(v));
    device->stop(v);
    EXPECT_FALSE(device->is_playing(v));
    device->destroy_voice(v);
    // The handle is stale by now, and asking about it has to answer false rather than fail.
    EXPECT_FALSE(device->is_playing(v));
}

}  // namespace
}  // namespace he

namespace he {
namespace {

TEST(HeardGain, SpatialSoundsFallInAStraightLineFromTheirNearToTheirFarDistance) {
    struct Case {
        const char* what;
        bool spatial;
        float distance;
        float heard;
    };
    // Between the two distances the gain is volume x (max - distance) / (max - min). Halfway that
    // is 0.8 x (11 - 6) / (11 - 1) = 0.4; nearer than min it stays at 0.8, and from max outwards
    // it is 0. Flat sounds ignore distance.
    const Case cases[] = {
        {"flat, far away: its volume", false, 50.0f, 0.8f},
        {"inside the near distance", true, 0.5f, 0.8f},
        {"at the near distance", true, 1.0f, 0.8f},
        {"halfway", true, 6.0f, 0.4f},
        {"at the far distance", true, 11.0f, 0.0f},
        {"beyond it", true, 30.0f, 0.0f},
    };
    for (const Case& c : cases) {
        VoiceSettings s;
        s.volume = 0.8f;
        s.spatial = c.spatial;
        s.min_distance = 1.0f;
        s.max_distance = 11.0f;
        s.position = {0, 0, c.distance};
        EXPECT_NEAR(heard_gain(s, Vec3(0.0f)), c.heard, 1e-5f) << c.what;
    }
}

TEST_F(SoundSourceTest, ASourcesDistancesReachTheDeviceAndTheListenerHearsByThem) {
    SceneObject& far = make("Far");
    SoundSource& s = source(far, "half_second.wav");
    s.spatial = true;
    s.loop = true;
    s.minDistance = 2.0f;
    s.maxDistance = 12.0f;
    far.placement().set_position({0, 0, 7});
    s.play();
    frames(2);
    AudioDevice::Voice v = 0;
    // Stops at the first playing voice; 0 means none was found, which is why the scan starts at 1.
    for (AudioDevice::Voice i = 1; i < 64 && !v; ++i)
        if (device->voice(i) && device->voice(i)->playing) v = i;
    ASSERT_NE(v, 0u);
    EXPECT_FLOAT_EQ(device->voice(v)->settings.min_distance, 2.0f);
    EXPECT_FLOAT_EQ(device->voice(v)->settings.max_distance, 12.0f);
    // At distance 7 the gain is (12 - 7) / (12 - 2) = 0.5, with the source's volume left at its
    // default.
    EXPECT_NEAR(device->heard(v), 0.5f, 1e-5f);  // no listener object: heard from the origin
}

}  // namespace
}  // namespace he
