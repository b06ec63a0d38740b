// Ray queries in a scene of 2,000 boxes: the physics world against testing
// every box with a slab test, over the same rays in the same run. The goal
// is a ratio of at least 20. Rays are of the kinds the game casts: look and
// door rays of a few units, camera rays, and unlimited sight lines.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "core/host.h"
#include "core/physics/colliders.h"
#include "core/physics/physics_world.h"
#include "support/ratio_report.h"

namespace {

using he::Vec3;

struct Ray {
    Vec3 origin, dir;
    float max;
};

struct Box {
    Vec3 lo, hi;
};

struct World {
    he::Host host;
    std::vector<Box> boxes;
    std::vector<Ray> rays;

    World() {
        host.log().set_echo(false);
        he::Scene& scene = host.new_scene("Bench");
        he::Random& rnd = host.random();
        // 2,000 boxes over 150 × 150 units, a few units tall, like furniture and walls of a level.
        for (int i = 0; i < 2000; ++i) {
            Vec3 at(rnd.range(-75.0f, 75.0f), rnd.range(0.0f, 4.0f), rnd.range(-75.0f, 75.0f));
            Vec3 size(rnd.range(0.3f, 3.0f), rnd.range(0.3f, 3.0f), rnd.range(0.3f, 3.0f));
            he::SceneObject& o = scene.create_object("Box" + std::to_string(i));
            o.placement().set_position(at);
            o.add_part<he::BoxCollider>().set_size(size);
            boxes.push_back({at - size * 0.5f, at + size * 0.5f});
        }
        for (int i = 0; i < 1024; ++i) {
            Vec3 o(rnd.range(-75.0f, 75.0f), rnd.range(0.5f, 3.0f), rnd.range(-75.0f, 75.0f));
            float yaw = rnd.range(0.0f, 6.2831853f);
            Vec3 d(std::cos(yaw), rnd.range(-0.2f, 0.2f), std::sin(yaw));
            d = glm::normalize(d);
            float max = i % 4 == 0 ? 3.0f : i % 4 == 1 ? 5.0f : i % 4 == 2 ? 10.0f : he::kUnlimited;
            rays.push_back({o, d, max});
        }
        // A second of play first: the broadphase settles its trees during the physics ticks, as in the game.
        for (int i = 0; i < 60; ++i) host.step(1.0f / 60.0f);
    }
};

World& world() {
    static World w;
    return w;
}

// Nearest slab hit over every box, with the same "start inside is no hit" rule.
std::optional<float> slab_all(const std::vector<Box>& boxes, const Ray& r) {
    std::optional<float> best;
    for (const Box& b : boxes) {
        float enter = -INFINITY, leave = INFINITY;
        bool miss = false;
        for (int i = 0; i < 3 && !miss; ++i) {
            if (r.dir[i] == 0.0f) {
                miss = r.origin[i] < b.lo[i] || r.origin[i] > b.hi[i];
                continue;
            }
            float inv = 1.0f / r.dir[i];
            float a = (b.lo[i] - r.origin[i]) * inv, c = (b.hi[i] - r.origin[i]) * inv;
            if (a > c) std::swap(a, c);
            enter = std::max(enter, a);
            leave = std::min(leave, c);
            miss = enter > leave;
        }
        if (miss || enter < 0.0f || enter > r.max) continue;
        if (!best || enter < *best) best = enter;
    }
    return best;
}

void BM_RaycastWorld(benchmark::State& state) {
    World& w = world();
    he::PhysicsWorld& p = he::physics(w.host);
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        const Ray& r = w.rays[i++ % w.rays.size()];
        auto hit = p.raycast(r.origin, r.dir, r.max);
        hits += hit.has_value();
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastWorld);

void BM_RaycastEveryBox(benchmark::State& state) {
    World& w = world();
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        const Ray& r = w.rays[i++ % w.rays.size()];
        auto hit = slab_all(w.boxes, r);
        hits += hit.has_value();
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastEveryBox);

// The two must agree, or the ratio means nothing.
void BM_AgreementCheck(benchmark::State& state) {
    World& w = world();
    he::PhysicsWorld& p = he::physics(w.host);
    int disagreements = 0;
    for (auto _ : state) {
        disagreements = 0;
        for (const Ray& r : w.rays) {
            auto a = p.raycast(r.origin, r.dir, r.max);
            auto b = slab_all(w.boxes, r);
            if (a.has_value() != b.has_value() || (a && std::abs(a->distance - *b) > 1e-3f)) ++disagreements;
        }
    }
    state.counters["disagreements"] = disagreements;
}
BENCHMARK(BM_AgreementCheck)->Iterations(1);

}  // namespace

// The world's queries must be at least 20 times faster than testing every box:
// the ratio world / every box must stay at or under 1/20.
int main(int argc, char** argv) {
    return he::bench::run_with_ratios(argc, argv, {{"BM_RaycastWorld", "BM_RaycastEveryBox", 1.0 / 20.0}});
}
