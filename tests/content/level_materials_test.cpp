// The level's boxes are drawn with the made pictures: the walls and floors
// copied from templates two folders below the content name their pictures
// from their own files, and the blocks and walls the scene copies carry theirs.

#include <gmock/gmock.h>

#include <string>

#include "core/audio/audio_service.h"
#include "core/audio/null_audio_device.h"
#include "core/host.h"
#include "core/log.h"
#include "core/render/mesh_renderer.h"

namespace he {
namespace {

TEST(LevelMaterials, TemplateWallsFloorsAndBlocksCarryTheirPictures) {
    Host host;
    host.log().set_echo(false);
    host.service<Audio>()->set_device(std::make_unique<NullAudioDevice>());
    const Problems problems = host.load_scene_file(std::string(HE_CONTENT_DIR) + "/scenes/game.json");
    ASSERT_TRUE(problems.empty()) << problems.format();
    EXPECT_EQ(host.log().count(LogLevel::Warning), 0u);
    struct Case {
        const char* object;
        const char* picture;  // the file its material's main picture was read from
    };
    for (const Case& c : {Case{"Level/House/NorthWall", "textures/plaster.png"},    // wall.json's own material
                          Case{"Level/House/GroundFloor", "textures/old_wood.png"},  // set in templates/level/house.json
                          Case{"Level/Tunnel/MouthLeft", "textures/stone.png"},
                          Case{"TunnelRubble", "textures/stone.png"}}) {           // block.json's own material
        SCOPED_TRACE(c.object);
        SceneObject* o = host.scene()->find(c.object);
        ASSERT_NE(o, nullptr);
        const auto& material = o->get_part<MeshRenderer>()->shared_material();
        ASSERT_NE(material, nullptr);
        const auto picture = material->texture("_MainTex");
        ASSERT_NE(picture, nullptr);
        EXPECT_THAT(picture->name(), ::testing::EndsWith(c.picture));
    }
}

}  // namespace
}  // namespace he
