// Composing a 1024 x 1024 face from a skin tint and six 256 x 256 makeup
// layers, as the face compositor does on every change, against a plain
// integer pass over the same pixels (an integer tint, then a rounded
// integer alpha blend of each layer) in the same run. The composition must
// match the float rule bit for bit and take at most twice the integer pass.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "core/color.h"
#include "core/random.h"
#include "makeup/makeup_pixels.h"
#include "support/ratio_report.h"

namespace {

using he::Color8;
using he::ColorF;

constexpr int kFace = 1024, kLayer = 256, kLayers = 6;
constexpr int kCorners[kLayers][2] = {{100, 600}, {380, 520}, {640, 560}, {120, 200}, {400, 760}, {700, 120}};
const ColorF kTint{0.86f, 0.66f, 0.5f, 1.0f};

struct Pictures {
    std::vector<Color8> base, mask;
    std::vector<std::vector<Color8>> layers;

    Pictures() {
        he::Random rnd(7);
        auto byte = [&rnd] { return static_cast<uint8_t>(rnd.range(0, 256)); };
        for (int i = 0; i < kFace * kFace; ++i) {
            base.push_back({byte(), byte(), byte(), 255});
            mask.push_back({0, static_cast<uint8_t>(rnd.range(0, 10) < 7 ? 255 : 0), 0, 255});  // seven tenths skin
        }
        for (int l = 0; l < kLayers; ++l) {
            std::vector<Color8> p;
            for (int y = 0; y < kLayer; ++y)
                for (int x = 0; x < kLayer; ++x) {
                    // Layer pictures are mostly empty or solid, with soft edges between.
                    const int r = (x - 128) * (x - 128) + (y - 128) * (y - 128);
                    const uint8_t a = r < 80 * 80 ? 255 : r < 120 * 120 ? byte() : 0;
                    p.push_back({byte(), byte(), byte(), a});
                }
            layers.push_back(std::move(p));
        }
    }
};

const Pictures& pictures() {
    static const Pictures p;
    return p;
}

void lay_layers(std::vector<Color8>& face) {
    const Pictures& p = pictures();
    for (int l = 0; l < kLayers; ++l)
        he::makeup::lay_layer(face, kFace, kFace, {p.layers[static_cast<size_t>(l)], kLayer, kLayer}, kCorners[l][0], kCorners[l][1]);
}

std::vector<Color8> compose() {
    const Pictures& p = pictures();
    std::vector<Color8> face = he::makeup::tint_skin(p.base, p.mask, kTint);
    lay_layers(face);
    return face;
}

// The float rule written out per pixel, for the agreement check.
std::vector<Color8> compose_by_the_rule() {
    const Pictures& p = pictures();
    std::vector<Color8> face = p.base;
    for (size_t i = 0; i < face.size(); ++i)
        if (p.mask[i].g != 0) {
            const ColorF c = he::to_colorf(face[i]);
            face[i] = he::to_color8({c.r * kTint.r, c.g * kTint.g, c.b * kTint.b, c.a * kTint.a});
        }
    for (int l = 0; l < kLayers; ++l)
        for (int j = 0; j < kLayer; ++j)
            for (int i = 0; i < kLayer; ++i) {
                const ColorF s = he::to_colorf(p.layers[static_cast<size_t>(l)][static_cast<size_t>(j * kLayer + i)]);
                if (!(s.a > 0)) continue;
                Color8& d = face[static_cast<size_t>((kCorners[l][1] + j) * kFace + kCorners[l][0] + i)];
                const ColorF t = he::to_colorf(d);
                d = he::to_color8({t.r + (s.r - t.r) * s.a, t.g + (s.g - t.g) * s.a, t.b + (s.b - t.b) * s.a, t.a + (s.a - t.a) * s.a});
            }
    return face;
}

// A plain integer blend: (s * a + d * (255 - a) + 127) / 255.
void lay_layers_in_integers(std::vector<Color8>& face) {
    const Pictures& p = pictures();
    for (int l = 0; l < kLayers; ++l)
        for (int j = 0; j < kLayer; ++j) {
            const Color8* src = p.layers[static_cast<size_t>(l)].data() + j * kLayer;
            Color8* dst = face.data() + (kCorners[l][1] + j) * kFace + kCorners[l][0];
            for (int i = 0; i < kLayer; ++i) {
                const uint32_t a = src[i].a;
                if (a == 0) continue;
                auto mix = [a](uint32_t s, uint32_t d) { return static_cast<uint8_t>((s * a + d * (255 - a) + 127) / 255); };
                dst[i] = {mix(src[i].r, dst[i].r), mix(src[i].g, dst[i].g), mix(src[i].b, dst[i].b), mix(src[i].a, dst[i].a)};
            }
        }
}

// A plain integer pass: tint by (c * t + 127) / 255, then the integer blend.
std::vector<Color8> compose_in_integers() {
    const Pictures& p = pictures();
    const Color8 t = he::to_color8(kTint);
    std::vector<Color8> face = p.base;
    auto mul = [](uint32_t c, uint32_t k) { return static_cast<uint8_t>((c * k + 127) / 255); };
    for (size_t i = 0; i < face.size(); ++i)
        if (p.mask[i].g != 0) {
            const Color8 c = face[i];
            face[i] = {mul(c.r, t.r), mul(c.g, t.g), mul(c.b, t.b), mul(c.a, t.a)};
        }
    lay_layers_in_integers(face);
    return face;
}

void BM_ComposeFace(benchmark::State& state) {
    pictures();
    for (auto _ : state) benchmark::DoNotOptimize(compose());
}
BENCHMARK(BM_ComposeFace)->Unit(benchmark::kMillisecond)->Repetitions(7);

void BM_IntegerBlendPass(benchmark::State& state) {
    pictures();
    for (auto _ : state) benchmark::DoNotOptimize(compose_in_integers());
}
BENCHMARK(BM_IntegerBlendPass)->Unit(benchmark::kMillisecond)->Repetitions(7);

// The layers alone, the part done in float: each run lays them on a fresh copy of the base.
void BM_LayLayers(benchmark::State& state) {
    std::vector<Color8> face;
    for (auto _ : state) {
        face = pictures().base;
        lay_layers(face);
        benchmark::DoNotOptimize(face.data());
    }
}
BENCHMARK(BM_LayLayers)->Unit(benchmark::kMillisecond)->Repetitions(7);

void BM_IntegerLayers(benchmark::State& state) {
    std::vector<Color8> face;
    for (auto _ : state) {
        face = pictures().base;
        lay_layers_in_integers(face);
        benchmark::DoNotOptimize(face.data());
    }
}
BENCHMARK(BM_IntegerLayers)->Unit(benchmark::kMillisecond)->Repetitions(7);

}  // namespace

int main(int argc, char** argv) {
    const bool exact = compose() == compose_by_the_rule();
    std::printf("composition bit-exact with the float rule: %s\n", exact ? "yes" : "NO");
    return he::bench::run_with_ratios(argc, argv,
                                      {{"BM_ComposeFace/repeats:7", "BM_IntegerBlendPass/repeats:7", 2.0},
                                       {"BM_LayLayers/repeats:7", "BM_IntegerLayers/repeats:7", 2.0}}) | !exact;
}
