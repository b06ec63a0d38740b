// What a frame costs when little changes. The physics world looks only at
// the colliders whose placements changed, and the UI writes only what moved:
// - a still frame of 2,000 static boxes with the game's HUD against the
//   same boxes without it (at most 1.5x);
// - moving 1 of 32,000 boxes and casting one ray, against bare Bullet doing
//   setWorldTransform, updateSingleAabb and rayTest on a world of the same
//   boxes (at most 3x); the same with 200 of 2,000 moving (at most 3x).
// Run: build/dev/bench/bench_physics_sync_bench

#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <memory>
#include <string>
#include <vector>

#include "core/host.h"
#include "core/physics/colliders.h"
#include "core/physics/physics_world.h"
#include "core/scene_object.h"
#include "support/ratio_report.h"

namespace {

using he::Vec3;

constexpr float kFrame = 1.0f / 60.0f;

struct BoxSpec {
    Vec3 at, size;
};

// Boxes over a square of level, a few units tall, like walls and furniture.
std::vector<BoxSpec> level_boxes(he::Random& rnd, int count) {
    float half = 75.0f * std::sqrt(static_cast<float>(count) / 2000.0f);
    std::vector<BoxSpec> out;
    for (int i = 0; i < count; ++i)
        out.push_back({{rnd.range(-half, half), rnd.range(0.0f, 4.0f), rnd.range(-half, half)},
                       {rnd.range(0.3f, 3.0f), rnd.range(0.3f, 3.0f), rnd.range(0.3f, 3.0f)}});
    return out;
}

void add_boxes(he::Scene& scene, const std::vector<BoxSpec>& boxes, std::vector<he::SceneObject*>* objects = nullptr) {
    for (size_t i = 0; i < boxes.size(); ++i) {
        he::SceneObject& o = scene.create_object("Box" + std::to_string(i));
        o.placement().set_position(boxes[i].at);
        o.add_part<he::BoxCollider>().set_size(boxes[i].size);
        if (objects) objects->push_back(&o);
    }
}

he::InputFrame screen() {
    he::InputFrame f;
    f.screen_width = 1280;
    f.screen_height = 720;
    return f;
}

// The game scene with everything but its HUD taken away (or the HUD too), and 2,000 boxes.
struct StillScene {
    he::Host host;
    explicit StillScene(bool with_hud) {
        host.log().set_echo(false);
        host.input().begin_frame(screen(), kFrame);
        he::Problems p = host.load_scene_file(std::string(HE_CONTENT_DIR) + "/scenes/game.json");
        if (!p.empty()) std::fprintf(stderr, "%s", p.format().c_str());
        he::Scene& scene = *host.scene();
        for (he::SceneObject* root : std::vector<he::SceneObject*>(scene.roots()))
            if (!with_hud || root->name() != "HUD") scene.destroy(*root);
        add_boxes(scene, level_boxes(host.random(), 2000));
        for (int i = 0; i < 30; ++i) host.step(kFrame, screen());
    }
};

void still_frame(benchmark::State& state, bool with_hud) {
    static StillScene with(true), without(false);
    StillScene& s = with_hud ? with : without;
    for (auto _ : state) s.host.step(kFrame, screen());
    state.counters["objects"] = static_cast<double>(s.host.scene()->objects().size());
}
void BM_StillFrame_Hud(benchmark::State& state) { still_frame(state, true); }
void BM_StillFrame_NoHud(benchmark::State& state) { still_frame(state, false); }
BENCHMARK(BM_StillFrame_Hud)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StillFrame_NoHud)->Unit(benchmark::kMicrosecond);

// The same boxes in the host and in a bare Bullet collision world.
struct MovingWorld {
    he::Host host;
    std::vector<he::SceneObject*> objects;
    std::vector<BoxSpec> boxes;

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btCollisionWorld bare{&dispatcher, &broadphase, &config};
    std::vector<std::unique_ptr<btBoxShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> bare_objects;

    explicit MovingWorld(int count) {
        host.log().set_echo(false);
        he::Scene& scene = host.new_scene("Bench");
        boxes = level_boxes(host.random(), count);
        add_boxes(scene, boxes, &objects);
        for (int i = 0; i < 60; ++i) host.step(kFrame);
        for (const BoxSpec& b : boxes) {
            shapes.push_back(std::make_unique<btBoxShape>(btVector3(b.size.x, b.size.y, b.size.z) * 0.5f));
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(shapes.back().get());
            o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(b.at.x, b.at.y, b.at.z)));
            bare.addCollisionObject(o.get());
            bare_objects.push_back(std::move(o));
        }
        broadphase.optimize();
    }
    ~MovingWorld() {
        for (auto& o : bare_objects) bare.removeCollisionObject(o.get());
    }
    // Where box i stands in frame n: it steps back and forth across half a unit.
    Vec3 place(size_t i, size_t n) const { return boxes[i].at + Vec3(n % 2 ? 0.5f : 0.0f, 0.0f, 0.0f); }
};

MovingWorld& moving_world(int count) {
    static MovingWorld small(2000), large(32000);
    return count == 2000 ? small : large;
}

void move_and_cast_host(benchmark::State& state, int count, int moving) {
    MovingWorld& w = moving_world(count);
    he::PhysicsWorld& p = he::physics(w.host);
    size_t n = 0, hits = 0;
    for (auto _ : state) {
        ++n;
        for (int k = 0; k < moving; ++k) {
            size_t i = (n * 7919 + static_cast<size_t>(k) * 104729) % w.objects.size();
            w.objects[i]->placement().set_position(w.place(i, n));
        }
        Vec3 from = w.place(n % w.objects.size(), 0) + Vec3(0.0f, 6.0f, 0.0f);
        auto hit = p.raycast(from, {0.0f, -1.0f, 0.0f}, 10.0f);
        hits += hit.has_value();
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

void move_and_cast_bare(benchmark::State& state, int count, int moving) {
    MovingWorld& w = moving_world(count);
    size_t n = 0, hits = 0;
    for (auto _ : state) {
        ++n;
        for (int k = 0; k < moving; ++k) {
            size_t i = (n * 7919 + static_cast<size_t>(k) * 104729) % w.objects.size();
            Vec3 at = w.place(i, n);
            btCollisionObject* o = w.bare_objects[i].get();
            o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
            w.bare.updateSingleAabb(o);
        }
        Vec3 from = w.place(n % w.objects.size(), 0) + Vec3(0.0f, 6.0f, 0.0f);
        btVector3 a(from.x, from.y, from.z), b(from.x, from.y - 10.0f, from.z);
        btCollisionWorld::ClosestRayResultCallback r(a, b);
        w.bare.rayTest(a, b, r);
        hits += r.hasHit();
        benchmark::DoNotOptimize(r.m_closestHitFraction);
    }
    state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

void BM_Move1Of32000_Host(benchmark::State& state) { move_and_cast_host(state, 32000, 1); }
void BM_Move1Of32000_Bullet(benchmark::State& state) { move_and_cast_bare(state, 32000, 1); }
void BM_Move200Of2000_Host(benchmark::State& state) { move_and_cast_host(state, 2000, 200); }
void BM_Move200Of2000_Bullet(benchmark::State& state) { move_and_cast_bare(state, 2000, 200); }
BENCHMARK(BM_Move1Of32000_Host);
BENCHMARK(BM_Move1Of32000_Bullet);
BENCHMARK(BM_Move200Of2000_Host);
BENCHMARK(BM_Move200Of2000_Bullet);

}  // namespace

int main(int argc, char** argv) {
    return he::bench::run_with_ratios(argc, argv,
                                      {{"BM_StillFrame_Hud", "BM_StillFrame_NoHud", 1.5},
                                       {"BM_Move1Of32000_Host", "BM_Move1Of32000_Bullet", 3.0},
                                       {"BM_Move200Of2000_Host", "BM_Move200Of2000_Bullet", 3.0}});
}
