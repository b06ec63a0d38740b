// Every reader takes its files through one door: regular files only, within
// a size, so a folder, a FIFO with no writer or /dev/zero is a clear problem
// at once instead of a crash, a hang or a read until memory runs out.

#include "core/content_file.h"

#include <sys/stat.h>

#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/audio/clip_cache.h"
#include "core/json_document.h"
#include "support/temp_dir.h"

namespace he {
namespace {

using ::testing::HasSubstr;

struct Refusal {
    std::string path;
    const char* reason;
};

std::vector<Refusal> refusals(const std::string& dir) {
    const std::string fifo = dir + "pipe.json";
    EXPECT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::ofstream(dir + "big.json") << std::string(2048, ' ');
    return {{dir, "it is a directory"},
            {fifo, "not a regular file"},
            {"/dev/zero", "not a regular file"},
            {dir + "missing.json", "no such file"},
            {dir + "big.json", "larger than the limit of 1024 bytes"}};
}

TEST(ContentFile, OnlyRegularFilesWithinTheLimitAreRead) {
    const std::string dir = testing::unique_temp_dir();
    for (const Refusal& r : refusals(dir)) {
        SCOPED_TRACE(r.path);
        const Result<std::string> read = read_regular_file(r.path, 1024);
        EXPECT_FALSE(read);
        EXPECT_THAT(read.error(), HasSubstr(r.reason));
    }
    std::ofstream(dir + "fine.json") << "{}";
    const Result<std::string> fine = read_regular_file(dir + "fine.json", 1024);
    ASSERT_TRUE(fine) << fine.error();
    EXPECT_EQ(*fine, "{}");
}

TEST(ContentFile, ScenesTimelinesAndClipsRefuseWhatIsNotAFile) {
    const std::string dir = testing::unique_temp_dir();
    ClipCache clips;
    for (const Refusal& r : refusals(dir)) {
        if (r.path.ends_with("big.json")) continue;  // the readers' own limits are far larger
        SCOPED_TRACE(r.path);
        Problems problems;
        EXPECT_FALSE(JsonDocument::load(r.path, problems));
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_THAT(problems.list()[0].message, HasSubstr(r.reason));
        const auto clip = clips.load(r.path);
        EXPECT_FALSE(clip);
        EXPECT_THAT(clip.error(), HasSubstr(r.reason));
    }
}

TEST(ContentFile, PathsStayInsideTheirFolders) {
    const std::string dir = testing::unique_temp_dir();
    std::filesystem::create_directories(dir + "content/scenes");
    std::filesystem::create_directory_symlink("/etc", dir + "content/etc");
    const std::vector<std::string> roots = {dir + "content"};
    struct Case {
        std::string from;  // the folder of the file that names the path, under dir
        std::string written;
        bool inside;
    };
    for (const Case& c : {Case{"content/scenes", "../templates/wall.json", true}, Case{"content", "scenes/./../sounds/a.ogg", true},
                          Case{"content/scenes", "../../passwd", false}, Case{"content", "/etc/passwd", false},
                          Case{"content", "etc/passwd", false},  // a link that leads out
                          Case{"content", "../content2/x.json", false}}) {
        SCOPED_TRACE(c.written);
        const auto full = resolve_content_path(c.written, dir + c.from, roots);
        EXPECT_EQ(static_cast<bool>(full), c.inside) << full.error();
        if (!c.inside) {
            EXPECT_THAT(full.error(), HasSubstr("leads outside the content"));
        }
    }
}

}  // namespace
}  // namespace he
