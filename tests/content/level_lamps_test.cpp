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
    // A level box (the unit box, placed and scaled) as the renderer sees it.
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

    constexpr float kGround = -0.1f, kFirstFloor = 4.38f, kSecondFloor = 11.023f, kRoof = 14.5f;
    struct Case {
        const char* shape;
        float lit_from, lit_below;  // the heights of the lamps that light it
    } cases[] = {
        {"Level/House/GroundFloor", kGround, kFirstFloor},
        // A slab between two storeys is the ceiling of the one and the floor of the other.
        {"Level/House/FirstFloor", kGround, kSecondFloor},
        {"Level/House/SecondFloor", kFirstFloor, kRoof},
    };
    int stopped = 0;
    for (const Case& c : cases) {
        const WorldBox box = box_of(c.shape);
        for (Light* l : lamps) {
            if (!l->has_room()) continue;
            const float y = l->object().placement().position().y;
            SCOPED_TRACE(std::string(c.shape) + " and " + l->object().name() + " at height " + std::to_string(y));
            const Vec3 size = l->room_size;
            l->room_size = Vec3(0.0f);
            const bool in_range = lights(*l, box);  // what its range alone would reach
            l->room_size = size;
            const bool in_storey = y >= c.lit_from && y < c.lit_below;
            // The house's lamps have their storey as their room; the cellar's candle has the cellar.
            EXPECT_EQ(lights(*l, box), in_range && in_storey);
            stopped += in_range && !in_storey;
        }
    }
    EXPECT_GE(stopped, 4) << "the lamps above and below reach the floors in range";
}

}  // namespace
}  // namespace he
