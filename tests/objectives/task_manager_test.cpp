/*
 * Runs the objective steps by name and checks all that a step can touch: the text line, the three
 * cue sources, the notice, the picture and the map's markers. The fixture gives the sources real
 * files, so that is_playing() can tell which cue a step started. Step one also depends on the
 * layout number held by the map, so tests that expect its marker report a layout first. Steps keep
 * no order among themselves, and what one leaves alone stays as an earlier one set it.
 */
#include <string>

#include "core/audio/wav_bytes.h"
#include "core/hook_dispatch.h"
#include "core/ui/label.h"
#include "level_fixture.h"
#include "support/temp_dir.h"

namespace he {
namespace {

using Strings = std::vector<std::string>;

// The objective line with cues that can be heard: each of the three sources gets a clip of its own.
class ObjectiveSteps : public testing::LevelTest {
protected:
    ObjectiveSteps() {
        const std::string dir = testing::unique_temp_dir();
        // The sources name their clips relative to this root, so the files must be written into
        // the same directory.
        host.service<Audio>()->set_asset_root(dir);
        testing::WavLayout two_seconds;
        // Silent samples are enough, because the tests ask whether a source is playing and not
        // what it sounds like.
        two_seconds.data = testing::silence16(16000);
        for (const char* name : {"a.wav", "b.wav", "c.wav"}) testing::write_file(dir + name, testing::wav_bytes(two_seconds));
        tasks().EdSoundA->clip = "a.wav";
        tasks().EdSoundB->clip = "b.wav";
        tasks().EdSoundC->clip = "c.wav";
    }
    std::string objective() { return at("Canvas/TaskText").get_part<Label>()->text(); }
    bool shown(const std::string& path) { return at(path).active_self(); }
    // Which cues sound now, as letters.
    std::string cues() {
        // Letters are added in a fixed order, so "AC" means A and C sound together, whichever
        // began first, and an empty string means no cue.
        std::string out;
        if (tasks().EdSoundA->is_playing()) out += 'A';
        if (tasks().EdSoundB->is_playing()) out += 'B';
        if (tasks().EdSoundC->is_playing()) out += 'C';
        return out;
    }
    // Needed between steps, because a cue still sounding from one step would be counted for the
    // next.
    void silence() {
        tasks().EdSoundA->stop();
        tasks().EdSoundB->stop();
        tasks().EdSoundC->stop();
    }
};

TEST_F(ObjectiveSteps, TheNoticeAndThePictureStartHidden) {
    // Both are switched on before the first frame, so finding them hidden afterwards proves that
    // the start hides them, whatever the scene file says.
    at("Canvas/MapNotifier").set_active(true);
    at("Canvas/liftImage").set_active(true);
    frames(1);
    EXPECT_FALSE(shown("Canvas/MapNotifier"));
    EXPECT_FALSE(shown("Canvas/liftImage"));
    EXPECT_EQ(objective(), "Escape the house");  // the line keeps what the scene gave it
}

TEST_F(ObjectiveSteps, EveryStepWritesItsObjectivePlaysItsCueAndSetsNoticePictureAndMap) {
    struct Step {
        const char* operation;
        const char* text;
        const char* cue;
        bool notice;
        bool picture;
        const char* marker;  // the one marker left shown, or null when the map is left alone
    };
    // In this table the notice goes with a marker: each row that shows the notice also names one,
    // and the rows without it leave the map alone. The picture belongs to SetTaskfiv and
    // SetTaskfott.
    const Step steps[] = {
        {"SetTaskone", "Find Plasma Key, Check your MAPS", "A", true, false, "PlasmakeyMarker4"},
        {"SetTasktwo", "Unlock Plasma Using key Check location in MAPS", "A", true, false, "UsageOfPlasma"},
        {"SetTaskthre", "Go to the tunnel now", "A", true, false, "tunnelmarker"},
        {"SetTaskfor", "Visit to temple, use undergroud tunnel, I know you will face some problems", "A", true, false, "markTemple"},
        {"SetTaskfiv", "Find something like this in temple", "A", false, true, nullptr},
        {"SetTasksix", "Go to the tower use lift to go to 1st floor", "A", true, false, "markTower"},
        {"SetTasksvn", "Now second floor", "B", false, false, nullptr},
        {"SetTaskegt", "Time to solve the last one", "B", false, false, nullptr},
        {"SetTasknin", "Follow the Cat, it will take you to a engine", "C", false, false, nullptr},
        {"SetTaskten", "Find Something to give engine power Check the Lab (Tunnel Room)", "A", false, false, nullptr},
        {"SetTaskelvn", "Grease the engine, Grease location marked", "A", true, false, "GreaseMarker"},
        {"SetTasktwlv", "Find the Dome, following cat", "A", false, false, nullptr},
        {"SetTasktht", "Place all stones there, in correct sequence! Blue Green Red", "A", false, false, nullptr},
        {"SetTaskfott", "Now you must use lift, put the stone mask in the mold in LIFT", "A", false, true, nullptr},
        {"SetTaskfift", "Get Sword Be prepared for fight", "A", false, false, nullptr},
        {"SetTasksixt", "Get Sword Be prepared for fight", "A", false, false, nullptr},
        {"SetTasksvet", "Now get back HOME, Meet me again in Chapter 2", "A", false, false, nullptr},
    };
    frames(2);
    // SetTaskone reads this number, hence PlasmakeyMarker4 in its row; with 0 it would change no
    // marker. No frame runs inside the loop, so the timed loot layout cannot replace the 4.
    ASSERT_TRUE(HookDispatch::call(map(), "randomfour"));
    for (const Step& s : steps) {
        SCOPED_TRACE(s.operation);
        // Start each step from the opposite of what it must leave, so every change shows.
        silence();
        show_all_markers();
        at("Canvas/MapNotifier").set_active(!s.notice);
        at("Canvas/liftImage").set_active(!s.picture);
        // SetTaskfift and SetTasksixt write the same words, so without clearing the line the
        // second could pass without writing anything.
        at("Canvas/TaskText").get_part<Label>()->set_text("");

        ASSERT_TRUE(HookDispatch::call(tasks(), s.operation));
        EXPECT_EQ(objective(), s.text);
        EXPECT_EQ(cues(), s.cue);
        EXPECT_EQ(shown("Canvas/MapNotifier"), s.notice);
        EXPECT_EQ(shown("Canvas/liftImage"), s.picture);
        // Comparing with the full list when no marker is named catches a step that hides markers
        // it should not touch.
        EXPECT_EQ(shown_markers(), s.marker ? Strings{s.marker} : all_markers());
    }
    EXPECT_EQ(errors(), 0u);
}

TEST_F(ObjectiveSteps, StepsRepeatAndComeInAnyOrder) {
    frames(2);
    ASSERT_TRUE(HookDispatch::call(tasks(), "SetTasknin"));
    silence();
    ASSERT_TRUE(HookDispatch::call(tasks(), "SetTasktwo"));
    ASSERT_TRUE(HookDispatch::call(tasks(), "SetTasknin"));  // back to an earlier step: no order check
    EXPECT_EQ(objective(), "Follow the Cat, it will take you to a engine");
    // The A is from SetTasktwo and the C from the repeated SetTasknin: starting one cue does not
    // stop another source.
    EXPECT_EQ(cues(), "AC");
    // With the sources stopped first, a C heard afterwards can only come from the repeated call.
    silence();
    ASSERT_TRUE(HookDispatch::call(tasks(), "SetTasknin"));  // the same step again plays its cue again
    EXPECT_EQ(cues(), "C");
    EXPECT_EQ(shown_markers(), Strings{"UsageOfPlasma"});  // left by step 2
}

TEST_F(ObjectiveSteps, StepOneBeforeTheLootIsLaidOutShowsTheNoticeButNoMarker) {
    run_for(0.5f);
    ASSERT_TRUE(HookDispatch::call(tasks(), "SetTaskone"));
    EXPECT_EQ(objective(), "Find Plasma Key, Check your MAPS");
    EXPECT_TRUE(shown("Canvas/MapNotifier"));
    EXPECT_EQ(shown_markers(), all_markers());
    // This brings the total to 1.5 s, past the one-second layout. The step asked the map once, at
    // 0.5 s, when the number was still 0.
    run_for(1.0f);
    EXPECT_NE(map().randomNum, 0);
    EXPECT_EQ(shown_markers(), all_markers());  // the later layout does not reach back
}

TEST_F(ObjectiveSteps, AMapObjectWithoutTheMapStopsTheStepBeforeTheMarker) {
    frames(2);
    // With a layout reported, the unchanged markers below must come from the failed lookup and not
    // from a missing number.
    ASSERT_TRUE(HookDispatch::call(map(), "randomtwo"));
    tasks().Mapmanager.reset(&at("Canvas"));
    ASSERT_TRUE(HookDispatch::call(tasks(), "SetTaskone"));
    // Text, cue and notice are all in place although the step failed, which fixes the order: the
    // map is reached last.
    EXPECT_EQ(objective(), "Find Plasma Key, Check your MAPS");
    EXPECT_EQ(cues(), "A");
    EXPECT_TRUE(shown("Canvas/MapNotifier"));
    EXPECT_EQ(shown_markers(), all_markers());
    EXPECT_EQ(errors(), 1u);
}

}  // namespace
}  // namespace he
