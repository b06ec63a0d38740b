// The level's lamps light the storey they stand in: the house's floors stop
// the light of the lamps above them, and every lamp given a room stands in it.

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "core/audio/audio_service.h"
#include "core/audio/null_audio_device.h"
#include "core/host.h"
#include "core/render/light.h"
#include "core/render/render_world.h"
#include "core/scene.h"
#include "core/scene_object.h"
#include "platform/light_choice.h"

namespace he {
namespace {

class LevelLamps : public ::testing::Test {
protected:
    void SetUp() override {
        host.log().set_echo(false);
        host.service<Audio>()->set_device(std::make_unique<NullAudioDevice>());
        const Problems problems = host.load_scene_file(std::string(HE_CONTENT_DIR) + "/scenes/game.json");
        ASSERT_TRUE(problems.empty()) << problems.format();
        for (Light* l : host.service<RenderWorld>()->lights())
            if (l->type != Light::Type::Directional) lamps.push_back(l);
    }
    // A level box (a copy of templates/wall.json: the unit box, placed and scaled) as the renderer sees it.
    WorldBox box_of(const char* path) {
        SceneObject* o = host.scene()->find(path);
        EXPECT_NE(o, nullptr) << path;
        if (!o) return {};
        return {o->placement().position(), o->placement().lossy_scale() * 0.5f};
    }
    // Whether `lamp` is among the lights of a shape at `box`, the whole level in view.
    bool lights(const Light& lamp, const WorldBox& box) {
        LightChoice choice;
        choice.gather({const_cast<Light*>(&lamp)}, Vec3(0.0f), glm::scale(Mat4(1.0f), Vec3(0.001f)), false);
        const ShapeLights s = choice.reaching(box);
        return s.mix.count() == 1 && s.lights[0] == &lamp;
    }

    Host host;
    std::vector<Light*> lamps;
};

TEST_F(LevelLamps, EveryLampStandsInItsRoomAndTheHousesFloorsStopTheLightOfTheLampsAboveThem) {
    int rooms = 0;
    for (const Light* l : lamps) {
        if (!l->has_room()) continue;
        ++rooms;
        EXPECT_TRUE(glm::all(glm::lessThanEqual(glm::abs(l->room_center), glm::abs(l->room_size) * 0.5f))) << l->object().name();
    }
    EXPECT_GE(rooms, 12) << "the house's, the tunnel's and the temple's lamps have rooms";

    const WorldBox ground_floor = box_of("Level/House/GroundFloor");
    const WorldBox first_floor = box_of("Level/House/FirstFloor");
    constexpr float kFirstFloor = 4.38f, kSecondFloor = 11.023f;
    int stopped = 0;
    for (Light* l : lamps) {
        if (!l->object().parent() || l->object().parent()->name() != "House") continue;
        const float y = l->object().placement().position().y;
        SCOPED_TRACE(l->object().name() + " at height " + std::to_string(y));
        ASSERT_TRUE(l->has_room());
        // What its range alone would reach.
        const Vec3 size = l->room_size;
        l->room_size = Vec3(0.0f);
        const bool reaches_ground = lights(*l, ground_floor), reaches_first = lights(*l, first_floor);
        l->room_size = size;
        EXPECT_EQ(lights(*l, ground_floor), reaches_ground && y < kFirstFloor);
        // The first floor's slab is the ground storey's ceiling and the first storey's floor.
        EXPECT_EQ(lights(*l, first_floor), reaches_first && y < kSecondFloor);
        stopped += (reaches_ground && y >= kFirstFloor) + (reaches_first && y >= kSecondFloor);
    }
    EXPECT_GE(stopped, 3) << "the lamps above reach the floors below in range";
}

}  // namespace
}  // namespace he
