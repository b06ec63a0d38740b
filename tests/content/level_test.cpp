// The level's geometry against the story's numbers: every loot item of every
// layout rests on something, and the player can walk from the respawn point
// to a place from which the look ray reaches it; the story's fixed places
// (the plasma panel, the TNT's place, the temple) are reached the same way.

#include <gtest/gtest.h>

#include <string>

#include "content/level_planner.h"
#include "objectives/loot_system.h"

namespace he {
namespace {


const char* const kItemNames[] = {"TNT", "GreaseCan", "BoomRemote", "ScrewDriver", "Hammer", "RedKey", "GoldKey"};
const char* const kItemTags[] = {"tnt", "greasecan", "boomremote", "screwdriver", "hammer", "redkey", "goldkey"};

class Level : public testing::WithLevelPlanner<> {};

TEST_F(Level, EveryLootItemOfEveryLayoutRestsWithinReachOfAWalkFromTheRespawnPoint) {
    ASSERT_NE(planner->mesh(), nullptr);
    ASSERT_TRUE(planner->start()) << "the respawn point is off the mesh";
    PhysicsWorld& physics = *planner->host().service<PhysicsWorld>();
    for (size_t layout = 0; layout < loot_system::kLayouts.size(); ++layout)
        for (size_t i = 0; i < std::size(kItemNames); ++i) {
            SCOPED_TRACE("layout " + std::to_string(layout + 1) + ", " + kItemNames[i]);
            SceneObject* item = planner->find(std::string("Loot/") + kItemNames[i]);
            ASSERT_NE(item, nullptr);
            const Vec3 at = loot_system::kLayouts[layout][i];
            item->placement().set_position(at);
            planner->host().step(0.0f);  // the collider follows the move

            // Something holds the item's bottom face (the 0.2 box's bottom is 0.1 down); a ray
            // from inside the item's own box does not meet that box.
            auto below = physics.raycast(at, Vec3(0.0f, -1.0f, 0.0f), 0.22f);
            EXPECT_TRUE(below.has_value()) << "nothing under the item";
            if (below) {
                EXPECT_NE(below->object, item);
            }

            auto stand = planner->viewpoint(at, kItemTags[i]);
            EXPECT_TRUE(stand.has_value()) << "no place within reach from which the look ray meets the item";
        }
}

TEST_F(Level, TheStorysFixedPlacesAreReachedFromTheRespawnPoint) {
    // Off the lift's car at the tower's first floor: its floors are reached only by the lift.
    const Vec3 first_floor(8.425f, 5.0f, 14.875f);
    struct Place {
        const char* path;
        const char* tag;
        bool upstairs = false;  // on the tower's first floor
    } places[] = {{"Mechanisms/GarageGate/PlasmaPanel", "plasmapanel"}, {"Mechanisms/GarageGate/Closed", "garagegate"},
                  {"TNTPlace", "Boompt"}, {"Level/Tunnel/MoldWall", "Circlemold"},
                  // The mechanisms moved into the house: each door (standing open here), the key card, the molds.
                  {"Mechanisms/Doors/Door1/Panel", "door_1"}, {"Mechanisms/Doors/Door2/Panel", "doorS_2"},
                  {"Mechanisms/Doors/Door3/Panel", "doorS_2_1"}, {"Mechanisms/Doors/Door4/Panel", "doorS_2_2"},
                  {"Mechanisms/Doors/MainDoor/Panel", "doorS_3_1"}, {"Mechanisms/KeyDoors/RedKeyCard", "InteractiveObject"},
                  {"Mechanisms/LetterMolds/B", "B"}, {"Mechanisms/LetterMolds/N", "N"},
                  // The second half's: the temple's, the tower's, the cat's cage, the engine's, the dome's mask.
                  {"TempleWorks/Lamp", "lamp"}, {"TempleWorks/Candles/Wax", "candles"}, {"TowerWorks/Spoon", "spoon"},
                  {"TowerWorks/Panel", "pannel"}, {"TowerWorks/Lift/Frame/Mold", "Curseremovingframe"},
                  {"CatWorks/Cage/Bars", "cage"}, {"EngineWorks/Battery", "bat"}, {"EngineWorks/GasCan", "gas"},
                  {"EngineWorks/BatterySocket/Socket", "batf"}, {"EngineWorks/GasFitting/Fitting", "gasf"},
                  {"DomeWorks/MaskSwitch/Mask", "CurseRemover"},
                  {"TowerWorks/SwordCase/Planks", "Planks", true}, {"TowerWorks/Cube1", "cubeone", true},
                  {"TowerWorks/Cube2", "cubetwo", true}};
    for (const Place& p : places) {
        SCOPED_TRACE(p.path);
        SceneObject* o = planner->find(p.path);
        ASSERT_NE(o, nullptr);
        // The gate is taken out of the planning copy; put it back to look at it.
        const bool was = o->active_self();
        o->set_active(true);
        planner->host().step(0.05f);  // a physics tick: what was just shown (the mask) has its collider
        EXPECT_TRUE(planner->viewpoint(o->placement().position(), p.tag, {"TunnelRubble", "Mechanisms/GarageGate/Closed"},
                                       p.upstairs ? std::optional<Vec3>(first_floor) : std::nullopt)
                        .has_value());
        o->set_active(was);
    }
    // The temple: the walk up from the tunnel ends inside it.
    auto start = planner->start();
    ASSERT_TRUE(start);
    SceneObject* temple = planner->find("Scares/TempleReached");
    ASSERT_NE(temple, nullptr);
    const Vec3 inside = temple->placement().position() - Vec3(0.0f, 1.5f, 0.0f);
    EXPECT_FALSE(planner->route(start->position, inside).empty());
}

}  // namespace
}  // namespace he
