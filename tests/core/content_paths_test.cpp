// Every path a content file writes is found once, as the file is read, from
// the folder of the file it is written in; a path that leads nowhere is told
// at its own file, line and column, and no later step looks anywhere else.

#include "core/content_paths.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <stb_image_write.h>
#include <unistd.h>

#include "core/audio/sound_source.h"
#include "core/host.h"
#include "core/log.h"
#include "core/render/mesh_renderer.h"
#include "core/ui/image.h"
#include "runner/runner.h"
#include "support/temp_dir.h"

namespace he {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// A small content folder: scenes/, templates/deep/, and one good file of each kind.
class ContentPathsTest : public ::testing::Test {
protected:
    ContentPathsTest() : content(testing::unique_temp_dir() + "content") {
        host.log().set_echo(false);
        for (const char* folder : {"scenes", "templates/deep", "materials", "textures", "sounds", "models"})
            fs::create_directories(content + "/" + folder);
        const uint8_t grey[] = {90, 90, 90, 255};
        EXPECT_NE(stbi_write_png((content + "/textures/wall.png").c_str(), 1, 1, 4, grey, 4), 0);
        write("materials/wall.json", R"({ "name": "Wall", "textures": { "_MainTex": "../textures/wall.png" } })");
        write("materials/smudged.json", "{ \"name\": \"Smudged\",\n  \"textures\": { \"_MainTex\": \"../textures/wal.png\" } }");
        write("sounds/step.wav", "RIFF");     // found at load, decoded only when played
        write("models/chair.gltf", "{}");     // found at load, read only when drawn
        host.set_content_folder(content);
    }
    ~ContentPathsTest() override {
        if (!cwd.empty()) fs::current_path(cwd);
    }

    void write(const std::string& name, const std::string& text) { std::ofstream(content + "/" + name) << text; }
    std::string file(const std::string& name) const { return fs::path(content + "/" + name).lexically_normal().string(); }
    // Runs the next lines from `folder`, as someone starting the program there would.
    void work_in(const std::string& folder) {
        if (cwd.empty()) cwd = fs::current_path().string();
        fs::current_path(folder);
    }
    std::vector<std::string> warnings() {
        std::vector<std::string> out;
        for (const LogEntry& e : host.log().entries())
            if (e.level == LogLevel::Warning) out.push_back(e.text);
        return out;
    }

    const std::string content;
    std::string cwd;
    Host host;
};

// "line:column" of the string `value` in `text`, counted from 1, as an author's editor shows it.
std::string position_of(const std::string& text, const std::string& value) {
    const size_t at = text.find("\"" + value + "\"");
    EXPECT_NE(at, std::string::npos) << value;
    const size_t line_start = text.rfind('\n', at);
    const size_t column = at - (line_start == std::string::npos ? 0 : line_start + 1) + 1;
    const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n');
    return std::to_string(line) + ":" + std::to_string(column);
}

TEST_F(ContentPathsTest, AMistypedPathOfEachKindIsToldAtLoadWithItsFileLineAndColumn) {
    struct Case {
        const char* kind;
        const char* part;   // the part as the scene writes it, naming `path`
        const char* path;   // the path that leads nowhere
        const char* named;  // the file whose line and column the warning carries, from the content folder
    };
    for (const Case& c : {
             Case{"mesh", R"({ "type": "MeshRenderer", "mesh": "../models/chiar.gltf" })", "../models/chiar.gltf", "scenes/s.json"},
             Case{"clip", R"({ "type": "SoundSource", "clip": "../sounds/stepp.wav" })", "../sounds/stepp.wav", "scenes/s.json"},
             Case{"picture", R"({ "type": "Image", "texture": "../textures/icon.png" })", "../textures/icon.png", "scenes/s.json"},
             Case{"material", R"({ "type": "MeshRenderer", "material": "../materials/wal.json" })", "../materials/wal.json",
                  "scenes/s.json"},
             Case{"texture in place", R"({ "type": "MeshRenderer", "material": { "textures": { "_MainTex": "../textures/wal.png" } } })",
                  "../textures/wal.png", "scenes/s.json"},
             Case{"texture in a material file", R"({ "type": "MeshRenderer", "material": "../materials/smudged.json" })",
                  "../textures/wal.png", "materials/smudged.json"},
             Case{"clip outside the content", R"({ "type": "SoundSource", "clip": "../../../../../../etc/passwd" })",
                  "../../../../../../etc/passwd", "scenes/s.json"},
         }) {
        SCOPED_TRACE(c.kind);
        host.log().clear();
        const std::string text = std::string("{ \"objects\": [\n  { \"name\": \"Thing\",\n    \"parts\": [\n      ") + c.part +
                                 " ] } ] }\n";
        write("scenes/s.json", text);
        std::ifstream named(content + "/" + c.named);
        const std::string named_text((std::istreambuf_iterator<char>(named)), std::istreambuf_iterator<char>());

        const Problems problems = host.load_scene_file(content + "/scenes/s.json");
        EXPECT_TRUE(problems.empty()) << problems.format();  // the scene loads, with the field empty
        const std::vector<std::string> said = warnings();
        ASSERT_EQ(said.size(), 1u) << ::testing::PrintToString(said);
        EXPECT_THAT(said[0], HasSubstr(content + "/" + c.named + ":" + position_of(named_text, c.path) + ":"));
        EXPECT_THAT(said[0], HasSubstr("path '" + std::string(c.path) + "' cannot be used"));
    }
}

TEST_F(ContentPathsTest, AFileThatIsFoundButCannotBeReadIsToldAndLeavesTheFieldEmpty) {
    write("textures/broken.png", "not a picture");
    write("materials/broken.json", "{ \"name\": ");
    for (const auto& [kind, part] : std::vector<std::pair<std::string, std::string>>{
             {"picture", R"({ "type": "BGFaceMakeupManager", "browTextureList": ["../textures/broken.png"] })"},
             {"material", R"({ "type": "MeshRenderer", "material": "../materials/broken.json" })"},
         }) {
        SCOPED_TRACE(kind);
        host.log().clear();
        write("scenes/s.json", "{ \"objects\": [ { \"name\": \"Thing\", \"parts\": [ " + part + " ] } ] }\n");
        const Problems problems = host.load_scene_file(content + "/scenes/s.json");
        EXPECT_TRUE(problems.empty()) << problems.format();
        const std::vector<std::string> said = warnings();
        ASSERT_EQ(said.size(), 1u) << ::testing::PrintToString(said);
        EXPECT_THAT(said[0], HasSubstr(kind + " '" + content));
        EXPECT_THAT(said[0], HasSubstr("could not be read"));
    }
}

TEST_F(ContentPathsTest, AMissingTemplateIsAProblemAtItsLineAndColumn) {
    const std::string text = "{ \"objects\": [\n  { \"instance\": \"../templates/dep/chair.json\" } ] }\n";
    write("scenes/s.json", text);
    const Problems problems = host.load_scene_file(content + "/scenes/s.json");
    ASSERT_EQ(problems.size(), 1u) << problems.format();
    const Problem& p = problems.list()[0];
    EXPECT_EQ(std::to_string(p.line) + ":" + std::to_string(p.column), position_of(text, "../templates/dep/chair.json"));
    EXPECT_THAT(p.message, HasSubstr("cannot open file '" + file("templates/dep/chair.json") + "': no such file"));
}

TEST_F(ContentPathsTest, PathsInATemplateStartAtTheTemplatesOwnFolder) {
    // Two levels below the content folder, so the same text read from scenes/ would lead outside it.
    write("templates/deep/chair.json", R"({ "template": { "name": "Chair", "parts": [
        { "type": "MeshRenderer", "mesh": "../../models/chair.gltf", "material": "../../materials/wall.json" },
        { "type": "SoundSource", "clip": "../../sounds/step.wav", "playOnAwake": false },
        { "type": "Image", "texture": "../../textures/wall.png" } ],
      "children": [ { "name": "Seat", "parts": [
        { "type": "MeshRenderer", "material": { "textures": { "_MainTex": "../../textures/wall.png" } } } ] } ] } })");
    write("scenes/s.json", R"({ "objects": [ { "instance": "../templates/deep/chair.json",
        "children": [ { "name": "Cushion", "parts": [ { "type": "SoundSource", "clip": "../sounds/step.wav", "playOnAwake": false } ] } ] } ] })");

    const Problems problems = host.load_scene_file(content + "/scenes/s.json");
    ASSERT_TRUE(problems.empty()) << problems.format();
    EXPECT_THAT(warnings(), ::testing::IsEmpty());
    SceneObject& chair = *host.scene()->find("Chair");
    EXPECT_EQ(chair.get_part<MeshRenderer>()->mesh_key(), file("models/chair.gltf"));
    EXPECT_EQ(chair.get_part<SoundSource>()->clip.file(), file("sounds/step.wav"));
    EXPECT_EQ(chair.get_part<Image>()->texture_file(), file("textures/wall.png"));
    const auto& wall = chair.get_part<MeshRenderer>()->shared_material();
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->source(), file("materials/wall.json"));
    EXPECT_NE(wall->texture("_MainTex"), nullptr);
    const auto& seat = host.scene()->find("Chair/Seat")->get_part<MeshRenderer>()->shared_material();
    ASSERT_NE(seat, nullptr);
    EXPECT_EQ(seat->texture("_MainTex"), wall->texture("_MainTex"));  // one file, one picture
    // The instance's own children are the scene's: they start at the scene's folder.
    EXPECT_EQ(host.scene()->find("Chair/Cushion")->get_part<SoundSource>()->clip.file(), file("sounds/step.wav"));
}

TEST_F(ContentPathsTest, TheWorkingDirectoryChangesNoFileThatIsFound) {
    write("scenes/s.json", R"({ "objects": [ { "name": "Thing", "parts": [
        { "type": "MeshRenderer", "mesh": "../models/chair.gltf" },
        { "type": "SoundSource", "clip": "../sounds/nothere.wav" } ] } ] })");
    // The scene named bare from its own folder, as `haunted-runner --scene s.json` started there names it.
    work_in(content + "/scenes");
    ASSERT_TRUE(host.load_scene_file("s.json").empty());
    EXPECT_EQ(host.scene()->folder(), file("scenes"));
    work_in("/");  // nothing found at load depends on where the program stands afterwards
    EXPECT_EQ(host.scene()->find("Thing")->get_part<MeshRenderer>()->mesh_key(), file("models/chair.gltf"));

    // The runner, started in the scene's folder or elsewhere, looks for the same files.
    const std::string missing = "cannot open file '" + file("sounds/nothere.wav") + "'";
    for (const auto& [from, scene] : std::vector<std::pair<std::string, std::string>>{
             {content + "/scenes", "s.json"}, {"/", content + "/scenes/s.json"}, {content + "/templates/deep", "../../scenes/s.json"}}) {
        SCOPED_TRACE(from);
        work_in(from);
        std::ostringstream out, err;
        EXPECT_EQ(run_command_line({"--scene", scene, "--frames", "1", "--content", content}, out, err), 0) << err.str();
        EXPECT_THAT(err.str(), HasSubstr(missing));
        EXPECT_THAT(err.str(), HasSubstr("1 warning logged"));
    }
}

}  // namespace
}  // namespace he
