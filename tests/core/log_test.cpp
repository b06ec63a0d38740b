/*
 * Checks that Log folds repeated lines into one entry with a counter and keeps only a window of
 * recent entries. A line is a repeat when level, text and context match an entry still in the
 * window.
 */
#include "core/log.h"

#include <gtest/gtest.h>

namespace he {

TEST(Log, KeepsEveryLineWithLevelAndContext) {
    Log log;
    log.set_echo(false);
    log.info("plain");
    log.warning("careful", "Root/Child");
    log.error("broken");
    ASSERT_EQ(log.entries().size(), 3u);
    EXPECT_EQ(log.entries()[1].context, "Root/Child");
    EXPECT_TRUE(log.contains(LogLevel::Warning, "care"));
    EXPECT_FALSE(log.contains(LogLevel::Error, "care"));
    EXPECT_EQ(log.count(LogLevel::Error), 1u);
}

}  // namespace he

namespace he {

TEST(Log, ARepeatedMessageFromOnePlaceIsWrittenOnceAndCounted) {
    Log log;
    log.set_echo(false);
    // The line from "Other" comes between repeats and must not split them: the 720 from "Player"
    // stay one entry, and count adds the repeats up, 720 + 1 = 721.
    for (int frame = 0; frame < 720; ++frame) {
        log.error("PickupManager on Player: missing reference 'hud'", "Player");
        if (frame == 10) log.error("PickupManager on Player: missing reference 'hud'", "Other");  // another place
    }
    ASSERT_EQ(log.entries().size(), 2u);
    EXPECT_EQ(log.entries()[0].repeats, 720u);
    EXPECT_EQ(log.entries()[1].repeats, 1u);
    EXPECT_EQ(log.count(LogLevel::Error), 721u);
    log.warning("PickupManager on Player: missing reference 'hud'", "Player");  // another level is another line
    EXPECT_EQ(log.entries().size(), 3u);
}

TEST(Log, KeepsABoundedWindowOfTheLatestEntries) {
    Log log;
    log.set_echo(false);
    const size_t written = Log::kWindow * 3 + 17;
    for (size_t i = 0; i < written; ++i) log.info("line " + std::to_string(i));
    ASSERT_EQ(log.entries().size(), Log::kWindow);
    EXPECT_EQ(log.entries().back().text, "line " + std::to_string(written - 1));
    // Serials start at 0 and keep rising as old entries leave, so the oldest one kept is number
    // written - kWindow.
    EXPECT_EQ(log.entries().front().serial, written - Log::kWindow);
    EXPECT_EQ(log.next_serial(), written);
    // A line that left the window is new again when it comes back, and counts stay right.
    log.info("line 0");
    EXPECT_EQ(log.entries().back().text, "line 0");
    EXPECT_EQ(log.entries().back().repeats, 1u);
    log.info("line " + std::to_string(written - 1));
    EXPECT_EQ(log.entries().size(), Log::kWindow);
    // The window holds kWindow entries, one of them seen twice; lines that left it are no longer
    // counted.
    EXPECT_EQ(log.count(LogLevel::Info), Log::kWindow + 1);
}

}  // namespace he
