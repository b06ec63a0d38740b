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
