#pragma once
// The guidance level of tests/objectives/fixtures/level.json on a fresh host
// with a silent sound device, and ways to read its map, loot and objective line.

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/audio/audio_service.h"
#include "core/audio/null_audio_device.h"
#include "core/math.h"
#include "objectives/loot_system.h"
#include "objectives/map_manager.h"
#include "objectives/task_manager.h"
#include "support/host_fixture.h"

namespace he::testing {

inline const std::string kLevelFixtures = std::string(HE_TEST_DATA) + "/objectives/fixtures/";

// The eleven markers in the map's declared order.
inline const std::array<std::string, 11> kMarkers = {
    "PlasmakeyMarker1", "PlasmakeyMarker2", "PlasmakeyMarker3", "PlasmakeyMarker4", "PlasmakeyMarker5", "PlasmakeyMarker6",
    "UsageOfPlasma",    "tunnelmarker",     "markTemple",       "markTower",        "GreaseMarker"};

// The loot items in the order loot_system lays them out.
inline const std::array<std::string, 7> kItems = {"TNT", "Grease_Can", "Boom_Remote", "Screw_Driver", "Hammer", "Red_Key", "Gold_Key"};

// Where each layout puts each item, written down once more from the level's plan.
inline const Vec3 kPlaces[6][7] = {
    {{-115.86f, 0.516f, -45.08f}, {-37.836f, 0.615f, -7.62f}, {-36.301f, 1.538f, -10.608f}, {-22.542f, 1.601f, -3.253f},
     {-37.337f, 0.453f, 12.303f}, {-34.555f, 0.6665f, -10.876f}, {-75.01f, 0.1f, 39.29f}},
    {{11.8f, 0.516f, 3.7f}, {-13.61f, 4.48f, -8.46f}, {-43.719f, 1.548f, -23.605f}, {-17.771f, 5.1f, -2.322f},
     {-19.203f, 0.1f, 1.906f}, {-21.17f, 0.6665f, -8.75f}, {-99.48f, 0.1f, 10.61f}},
    {{-16.35f, 5.15f, -8.12f}, {-12.95f, 11.326f, -6.58f}, {-22.566f, 1.602f, -3.322f}, {10.841f, 5.7058f, -6.685f},
     {-55.03f, 0.035f, 40.72f}, {-19.68f, 4.524f, -1.1f}, {-75.01f, 0.1f, 39.29f}},
    {{-55.21f, 0.516f, 40.4f}, {12.52f, 0.013f, -8.55f}, {-18.064f, 5.762f, -4.756f}, {-7.823f, 5.337f, -8.739f},
     {-96.07f, 2.031f, -32.74f}, {-14.922f, 5.153f, 1.254f}, {-99.48f, 0.1f, 10.61f}},
    {{-33.22f, 5.36f, -21.83f}, {-30.288f, 0.635f, -13.731f}, {-22.496f, 11.185f, 2.826f}, {-7.673f, 11.4751f, -5.591f},
     {-83.007f, 0.0407f, -49.593f}, {-14.718f, 5.2568f, -7.091f}, {-75.01f, 0.1f, 39.29f}},
    {{-69.1f, 2.59f, -67.13f}, {-99.314f, 2.02f, -29.483f}, {-10.214f, 11.123f, 2.336f}, {-34.19f, 4.7221f, -18.31f},
     {-46.46f, 0.0407f, -29.26f}, {-19.576f, 4.524f, -8.262f}, {-99.48f, 0.1f, 10.61f}},
};

class LevelTest : public HostTest {
protected:
    LevelTest() {
        auto null = std::make_unique<NullAudioDevice>();
        host.service<Audio>()->set_device(std::move(null));
        Problems p = host.load_scene_file(kLevelFixtures + "level.json");
        EXPECT_TRUE(p.empty()) << p.format();
    }

    SceneObject& at(const std::string& path) {
        SceneObject* o = scene().find(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    MapManager& map() { return *at("Map").get_part<MapManager>(); }
    loot_system& loot() { return *at("Loot").get_part<loot_system>(); }
    TaskManager& tasks() { return *at("Tasks").get_part<TaskManager>(); }
    SceneObject& item(const std::string& name) { return at("Shelf/" + name); }

    // The markers shown now, in declared order (destroyed ones are not shown).
    std::vector<std::string> shown_markers() {
        std::vector<std::string> out;
        for (const std::string& m : kMarkers)
            if (SceneObject* o = scene().find("Map/" + m); o && o->active_self()) out.push_back(m);
        return out;
    }
    void show_all_markers() {
        for (const std::string& m : kMarkers) at("Map/" + m).set_active(true);
    }
    std::vector<std::string> all_markers() const { return {kMarkers.begin(), kMarkers.end()}; }
};

}  // namespace he::testing
