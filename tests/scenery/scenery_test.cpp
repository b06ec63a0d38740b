/*
 * Runs the scenery scripts on a test host and checks what they leave behind in objects, cameras,
 * lights, input state and the log. Each test builds a small scene or loads one, sets the script's
 * fields, advances simulated time in fixed steps and then reads the result. Order matters: a part
 * added to an active object is created at once, so fields that creation reads must be set while
 * the object is still inactive, whereas fields read from the first frame on can be set just after
 * adding the part. Timed behaviour is checked just before and just after the moment it is due.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/physics/collider.h"
#include "core/render/camera.h"
#include "core/render/light.h"
#include "core/render/mesh_renderer.h"
#include "scenery/circular_lerp.h"
#include "scenery/cull_distances.h"
#include "scenery/cursor_lock.h"
#include "scenery/disable_renderer.h"
#include "scenery/distance_hide.h"
#include "scenery/exposure_area.h"
#include "scenery/exposure_manager.h"
#include "scenery/move_to_layer.h"
#include "scenery/wind_sway_simple.h"
#include "support/host_fixture.h"

namespace he {
namespace {

class Scenery : public testing::HostTest {
protected:
    // An object that is not yet active, so a test can set fields before creation runs.
    SceneObject& dormant(const std::string& name, SceneObject* parent = nullptr) {
        SceneObject& o = make(name, parent);
        // Parts added while the object is off wait for set_active(true) before their creation
        // runs.
        o.set_active(false);
        return o;
    }
    size_t warnings() { return host.log().count(LogLevel::Warning); }
};

// ---- CullDistances ----

TEST_F(Scenery, CullDistancesLimitEveryLayerButTheListedOnesAndMeasureFromTheCamera) {
    struct Case {
        const char* name;
        std::vector<int32_t> always;
        std::vector<int> unlimited;
    };
    // Each row gives the configured list and the layers expected to be unlimited. Layers run from
    // 0 to 31, so 40 matches none and must be ignored without disturbing 0 and 5.
    const Case cases[] = {
        {"defaults", {31}, {31}},
        {"empty list", {}, {}},
        {"several, one out of range", {0, 5, 40}, {0, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene for each case keeps the previous camera and script out of this one.
        host.new_scene("cull");
        SceneObject& eye = make("Eye");
        Camera& camera = eye.add_part<Camera>();
        CullDistances& cull = eye.add_part<CullDistances>();
        cull.maxDistance = 120;
        cull.alwaysVisibleLayers = c.always;
        frames(1);
        ASSERT_EQ(camera.layer_cull_distances.size(), 32u);
        for (int i = 0; i < 32; ++i) {
            const bool unlimited = std::find(c.unlimited.begin(), c.unlimited.end(), i) != c.unlimited.end();
            // A distance of 0 marks a layer without a limit; the others get maxDistance.
            EXPECT_EQ(camera.layer_cull_distances[static_cast<size_t>(i)], unlimited ? 0.0f : 120.0f) << "layer " << i;
        }
        EXPECT_TRUE(camera.layer_cull_spherical);
    }
    EXPECT_FALSE(CullDistances::Contains(0, {}));
    EXPECT_TRUE(CullDistances::Contains(7, {3, 7}));
}

TEST_F(Scenery, CullDistancesWithoutACameraDoNothing) {
    make("Eye").add_part<CullDistances>();
    frames(2);
    EXPECT_EQ(errors(), 0u);
}

// ---- DistanceHide ----

TEST_F(Scenery, DistanceHideKeepsObjectsOnAtExactlyItsDistanceAndOffBeyond) {
    SceneObject& player = make("Player");
    player.set_tag("Player");
    SceneObject& prop = make("Prop");
    SceneObject& a = make("A", &prop);
    SceneObject& b = make("B");
    DistanceHide& hide = prop.add_part<DistanceHide>();
    hide.distance = 50;
    hide.objectsToDisable = {Ref<SceneObject>(&a), Ref<SceneObject>(&b)};
    // The prop stays at the origin, and the square root of 30² + 40² is 50, so this tests the
    // boundary itself.
    player.placement().set_position({30, 0, 40});  // exactly 50 away
    a.set_active(false);                            // every check sets the state, changed or not
    // The player is looked up by its tag during the first frame, not when the part is added.
    frames(1);
    EXPECT_EQ(hide.Player.get_if(), &player);
    run_for(0.9f);
    EXPECT_FALSE(a.active_self()) << "the first check comes one second after the first frame";
    // Together with the 0.9 s above this makes 1.1 s, just past the first check.
    run_for(0.2f);
    EXPECT_TRUE(a.active_self());
    EXPECT_TRUE(b.active_self());

    // The distance is now about 50.008, barely over the limit, so a comparison with any real slack
    // would fail here.
    player.placement().set_position({30, 0, 40.01f});
    run_for(2.0f);  // the interval is at most 1.9 s
    EXPECT_FALSE(a.active_self());
    EXPECT_FALSE(b.active_self());

    // The list still holds its reference to b, and the next check has to get past it and still
    // switch a.
    host.scene()->destroy(b);  // a destroyed entry is skipped
    player.placement().set_position({0, 0, 10});
    run_for(2.0f);
    EXPECT_TRUE(a.active_self());
    EXPECT_EQ(errors(), 0u);
}

TEST_F(Scenery, DistanceHideChecksAtOneIntervalDrawnPerObject) {
    SceneObject& player = make("Player");
    player.set_tag("Player");
    player.placement().set_position({100, 0, 0});
    SceneObject& prop = make("Prop");
    SceneObject& a = make("A");
    // The distance keeps its default here; the player at 100 is beyond it, so each check turns the
    // object off.
    prop.add_part<DistanceHide>().objectsToDisable = {Ref<SceneObject>(&a)};
    // Watch the moments the check turns the object off, switching it back on in between.
    std::vector<double> checks;
    frames(1);
    const double start = host.time().now();
    // Eight seconds are enough even for the longest interval: checks at 1.0, 2.9, 4.8 and 6.7 s
    // give the four required below.
    while (host.time().now() - start < 8.0) {
        // Steps of 0.01 s place each check to within about one step, which the 0.02 tolerances
        // allow for.
        frames(1, 0.01f);
        if (!a.active_self()) {
            checks.push_back(host.time().now() - start);
            // Without this the object would stay off and later checks would leave no visible
            // trace.
            a.set_active(true);
        }
    }
    ASSERT_GE(checks.size(), 4u);
    EXPECT_NEAR(checks[0], 1.0, 0.02);
    const double interval = checks[1] - checks[0];
    // The interval lies between 1.0 and 1.9 s, with 0.01 s of slack at either end for the frame
    // step.
    EXPECT_GE(interval, 0.99);
    EXPECT_LE(interval, 1.91);
    // Later gaps must equal the first one: the interval is drawn once for the object, not again
    // after each check.
    for (size_t i = 2; i < checks.size(); ++i) EXPECT_NEAR(checks[i] - checks[i - 1], interval, 0.02);
}

TEST_F(Scenery, DistanceHideWithoutAPlayerWarnsOnceAndNeverSwitches) {
    SceneObject& prop = make("Prop");
    SceneObject& a = make("A");
    prop.add_part<DistanceHide>().objectsToDisable = {Ref<SceneObject>(&a)};
    a.set_active(false);
    run_for(5.0f);
    EXPECT_FALSE(a.active_self());
    EXPECT_EQ(warnings(), 1u);
    EXPECT_TRUE(host.log().contains(LogLevel::Warning, "DistanceHide on Prop, No object tagged with Player found in Scene"));
    // The script switches its own flag off when it finds no player.
    EXPECT_FALSE(prop.get_part<DistanceHide>()->scriptIsEnabled);
}

TEST_F(Scenery, DistanceHideInScreenshotModeOrDisabledSchedulesNothing) {
    for (bool screenshot : {true, false}) {
        host.new_scene("hide");
        make("Player").set_tag("Player");
        SceneObject& prop = dormant("Prop");
        SceneObject& a = make("A");
        // The player and the prop stand at the same place, so a check would turn this object on.
        // Its staying off shows that none ran.
        a.set_active(false);
        DistanceHide& hide = prop.add_part<DistanceHide>();
        hide.objectsToDisable = {Ref<SceneObject>(&a)};
        if (screenshot)
            hide.screenshotMode = true;
        else
            hide.scriptIsEnabled = false;
        // Creation runs here, with the flag under test already set.
        prop.set_active(true);
        run_for(3.0f);
        EXPECT_FALSE(a.active_self()) << (screenshot ? "screenshot mode" : "disabled");
    }
}

// ---- DisableRenderer, MoveToLayer ----

TEST_F(Scenery, DisableRendererHidesTheMeshAndKeepsTheObject) {
    SceneObject& o = make("Fence");
    MeshRenderer& r = o.add_part<MeshRenderer>();
    o.add_part<DisableRenderer>();
    frames(1);
    // Only the renderer is switched off; the object stays active, so its other parts can go on
    // working.
    EXPECT_FALSE(r.enabled);
    EXPECT_TRUE(o.active_self());
}

TEST_F(Scenery, MoveToLayerMovesTheWholeSubtreeAtCreationUnlessToldNotTo) {
    for (bool children : {true, false}) {
        host.new_scene("layers");
        SceneObject& root = dormant("Root");
        SceneObject& child = make("Child", &root);
        SceneObject& grandchild = make("Grandchild", &child);
        MoveToLayer& move = root.add_part<MoveToLayer>();
        move.layer = 9;
        move.alsoMoveChildren = children;
        root.set_active(true);  // creation runs now, before any frame
        EXPECT_EQ(root.layer(), 9);
        // Layer 0 is where new objects start, so it shows a child that was left alone.
        EXPECT_EQ(child.layer(), children ? 9 : 0);
        EXPECT_EQ(grandchild.layer(), children ? 9 : 0);
    }
}

// ---- ExposureManager and ExposureArea ----

class Exposure : public Scenery {
protected:
    // Checks here use EXPECT because GoogleTest's fatal assertions return from the function, which
    // a constructor does not allow.
    Exposure() {
        Problems p = host.load_scene_file(std::string(HE_TEST_DATA) + "/scenery/fixtures/exposure.json");
        EXPECT_TRUE(p.empty()) << p.format();
        // The scripts get their first frames before a test moves the player.
        frames(2, kStep);
    }
    static constexpr float kStep = 0.02f;
    float sun() { return scene().find("Sun")->get_part<Light>()->intensity; }
    void walk_to(float x) {
        scene().find("Player")->placement().set_position({x, 1.005f, 0});
        // The move takes effect on the areas only when a frame runs, so one follows each change of
        // position.
        frames(1, kStep);
    }
};

TEST_F(Exposure, LeavingOneOfTwoOverlappingAreasFadesOutAnyway) {
    walk_to(0);  // into the hall
    // A fade lasts one second with the fixture's settings; 1.1 s leaves room for the frame that
    // starts it.
    run_for(1.1f, kStep);
    EXPECT_FLOAT_EQ(sun(), 3.0f);
    walk_to(5);  // into the overlap: entering the room restarts a fade to the same value
    run_for(1.1f, kStep);
    EXPECT_FLOAT_EQ(sun(), 3.0f);
    walk_to(9);  // out of the hall, still in the room
    run_for(1.1f, kStep);
    // Leaving any area starts the fade to the outside value of 1, without asking whether the
    // player is still inside another.
    EXPECT_FLOAT_EQ(sun(), 1.0f);
    EXPECT_EQ(errors(), 0u);
}

TEST_F(Exposure, AFadeTakesLerpTimeOverSpeedAndARestartBeginsWhereItHadGot) {
    ExposureManager& m = *scene().find("Exposure")->get_part<ExposureManager>();
    walk_to(0);
    // The fade advances from the frame after the entry; half a second in it is halfway.
    run_for(0.5f, kStep);
    // Halfway from 1 to 3 is 2. One 0.02 s step changes the intensity by 0.04, so the tolerance
    // covers being a frame early or late.
    EXPECT_NEAR(sun(), 2.0f, 0.05f);
    EXPECT_TRUE(m.LerpLight);
    const float reached = sun();
    walk_to(-10);  // out again mid-fade
    // The new fade starts from the intensity reached, about 2, and not from the full indoor value
    // of 3, so the light does not jump.
    EXPECT_FLOAT_EQ(m.StartIntensity, reached);
    EXPECT_FLOAT_EQ(m.EndIntensity, 1.0f);
    run_for(0.5f, kStep);
    // From about 2 towards 1, half a second gives about 1.5: the restarted fade takes its full
    // second although it has less far to go.
    EXPECT_NEAR(sun(), reached + (1.0f - reached) * 0.5f, 0.05f);
    run_for(0.6f, kStep);
    EXPECT_FLOAT_EQ(sun(), 1.0f);
    EXPECT_FALSE(m.LerpLight);

    m.AdaptationSpeed = 4;
    m.SetSunIntensityToInterior();
    // At speed 4 the one-second fade takes 0.25 s, so thirteen steps of 0.02 s complete it.
    run_for(0.26f, kStep);
    EXPECT_FLOAT_EQ(sun(), 3.0f);
}

TEST_F(Scenery, ExposureTextsNameTheScriptAndItsObject) {
    // The area must come up before any manager exists, or the warning would have no cause.
    make("Room").add_part<ExposureArea>();
    frames(1);
    EXPECT_TRUE(host.log().contains(LogLevel::Warning, "ExposureArea on Room: You have exposureArea in scene, but no ExposureManager"));
    EXPECT_FALSE(scene().find("Room")->get_part<ExposureArea>()->scriptIsEnabled);

    ExposureManager& m = make("Exposure").add_part<ExposureManager>();
    // No frame has run since the part was added, so this error comes from creation itself.
    EXPECT_TRUE(host.log().contains(LogLevel::Error, "ExposureManager on Exposure: no light assigned to 'Sun' variable"));
    EXPECT_EQ(ExposureManager::instance.get_if(), &m);  // registered all the same
    m.SetSunIntensityToInterior();
    // These frames would advance the fade just requested; the count of 1 below is the error
    // already logged at creation.
    frames(3);
    EXPECT_EQ(errors(), 1u);  // fading without a sun does nothing, and says nothing more
}

// ---- WindSwaySimple ----

TEST_F(Scenery, WindSwaySwingsXAndZTogetherAndKeepsTheStartingTurn) {
    SceneObject& tree = make("Tree");
    tree.placement().set_euler_angles({20, 70, 10});
    WindSwaySimple& sway = tree.add_part<WindSwaySimple>();
    sway.windIntensity = 5;
    frames(1);
    // The seed sets the speed of the swing and is in place after the first frame.
    EXPECT_GE(sway.seed, 0.5f);
    EXPECT_LE(sway.seed, 1.5f);
    float lowest = 0, highest = 0;
    for (int i = 0; i < 400; ++i) {
        frames(1, 0.02f);
        const float t = static_cast<float>(host.time().now());
        // The expected angle is worked out from the same clock the script uses. It holds no trace
        // of the starting 20 and 10 degrees: the sway replaces x and z, and only y keeps its 70.
        const float expected = std::sin(t * sway.seed) * 5;
        Vec3 e = tree.placement().euler_angles();
        // Euler angles may come back as 0 to 360, so 357 is read as -3 before it is compared with
        // the signed sine.
        const float x = e.x > 180 ? e.x - 360 : e.x;
        const float z = e.z > 180 ? e.z - 360 : e.z;
        ASSERT_NEAR(x, expected, 0.01f);
        ASSERT_NEAR(z, expected, 0.01f);
        ASSERT_NEAR(e.y, 70, 0.01f);
        lowest = std::min(lowest, x), highest = std::max(highest, x);
    }
    EXPECT_LT(lowest, -4.5f);
    EXPECT_GT(highest, 4.5f);
}

// ---- CircularLerp ----

TEST(CircularLerp, ClerpTakesTheShorterArcWithoutWrapping) {
    struct Case {
        float start, end, value, expected;
    };
    // When the ends are more than 180 apart, the end is shifted by a full turn. From 10 to 350 the
    // target becomes -10, with its midpoint at 0; from 350 to 10 it becomes 370, with its midpoint
    // at 360. Results are not brought back into 0 to 360, hence the -10 at value 1.
    const Case cases[] = {
        {10, 350, 0.5f, 0},     // backwards across 0
        {350, 10, 0.5f, 360},   // forwards across 360
        {0, 90, 0.5f, 45},
        {10, 350, 1, -10},
        {350, 10, 0, 350},
        {0, 180, 0.5f, 90},     // exactly half a turn goes the plain way
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(CircularLerp::Clerp(c.start, c.end, c.value), c.expected) << c.start << " to " << c.end << " at " << c.value;
}

// ---- CursorLock ----

TEST_F(Scenery, CursorLockLocksOnItsFirstFrameAndEscapeToggles) {
    // The namespace is needed because plain CursorLock names the host's lock state used in the
    // checks below.
    make("Pointer").add_part<scenery::CursorLock>();
    frames(1);
    EXPECT_EQ(host.input().cursor_lock(), CursorLock::Locked);
    EXPECT_FALSE(host.input().cursor_visible());
    // One press followed by an empty frame. The checks come after the second step, so they also
    // show that a press toggles once and the lock state then holds.
    auto escape = [&] {
        InputFrame f;
        f.keys_down = {key::Escape};
        host.step(1.0f / 60, f);
        host.step(1.0f / 60, InputFrame{});
    };
    escape();
    EXPECT_EQ(host.input().cursor_lock(), CursorLock::None);
    EXPECT_TRUE(host.input().cursor_visible());
    escape();
    EXPECT_EQ(host.input().cursor_lock(), CursorLock::Locked);
    EXPECT_FALSE(host.input().cursor_visible());
}

}  // namespace
}  // namespace he
