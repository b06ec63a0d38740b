#include "makeup/makeup_pixels.h"

#include <algorithm>
#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace he::makeup {

namespace {

// Every byte's float value, exactly as to_colorf gives it.
const std::array<float, 256>& byte_floats() {
    static const std::array<float, 256> table = [] {
        std::array<float, 256> t{};
        for (int i = 0; i < 256; ++i) t[static_cast<size_t>(i)] = to_colorf(Color8{static_cast<uint8_t>(i), 0, 0, 0}).r;
        return t;
    }();
    return table;
}

// Solid layer pixels are the common case: for them the answer of each
// channel depends on two bytes only, so one exact 256 x 256 table holds them.
const std::array<uint8_t, 256 * 256>& solid_blend() {
    static const std::array<uint8_t, 256 * 256> table = [] {
        std::array<uint8_t, 256 * 256> t{};
        for (int d = 0; d < 256; ++d)
            for (int s = 0; s < 256; ++s)
                t[static_cast<size_t>(d * 256 + s)] = blend_channel(static_cast<uint8_t>(d), static_cast<uint8_t>(s), 255);
        return t;
    }();
    return table;
}

inline void blend_solid(Color8& dst, Color8 src, const std::array<uint8_t, 256 * 256>& table) {
    auto at = [&table](uint8_t d, uint8_t s) { return table[static_cast<size_t>(d) * 256 + s]; };
    dst = {at(dst.r, src.r), at(dst.g, src.g), at(dst.b, src.b), at(dst.a, 255)};
}

#if defined(__SSE2__)
// One pixel: four channels in the four lanes. The rounding is spelled out
// (truncate, then compare the rest with one half) so that it never depends
// on the floating-point rounding mode, as in to_color8. No byte triple of
// the blend lands exactly on a half, but the rule is kept whole.
inline void blend_pixel(Color8& dst, Color8 src) {
    const __m128i zero = _mm_setzero_si128();
    uint32_t t_bits, s_bits;
    std::memcpy(&t_bits, &dst, 4);
    std::memcpy(&s_bits, &src, 4);
    const __m128i t_i = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(t_bits)), zero), zero);
    const __m128i s_i = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(s_bits)), zero), zero);
    const __m128 k255 = _mm_set1_ps(255.0f);
    const __m128 t = _mm_div_ps(_mm_cvtepi32_ps(t_i), k255);
    const __m128 s = _mm_div_ps(_mm_cvtepi32_ps(s_i), k255);
    const __m128 a = _mm_shuffle_ps(s, s, _MM_SHUFFLE(3, 3, 3, 3));
    __m128 v = _mm_add_ps(t, _mm_mul_ps(_mm_sub_ps(s, t), a));
    v = _mm_min_ps(_mm_max_ps(v, _mm_setzero_ps()), _mm_set1_ps(1.0f));  // max first: NaN becomes 0
    const __m128 scaled = _mm_mul_ps(v, k255);
    __m128i n = _mm_cvttps_epi32(scaled);
    const __m128 rest = _mm_sub_ps(scaled, _mm_cvtepi32_ps(n));
    const __m128 half = _mm_set1_ps(0.5f);
    const __m128i above = _mm_castps_si128(_mm_cmpgt_ps(rest, half));
    const __m128i odd = _mm_cmpeq_epi32(_mm_and_si128(n, _mm_set1_epi32(1)), _mm_set1_epi32(1));
    const __m128i tie = _mm_and_si128(_mm_castps_si128(_mm_cmpeq_ps(rest, half)), odd);
    n = _mm_sub_epi32(n, _mm_or_si128(above, tie));  // a true lane is -1
    const __m128i packed = _mm_packus_epi16(_mm_packs_epi32(n, zero), zero);
    const uint32_t out = static_cast<uint32_t>(_mm_cvtsi128_si32(packed));
    std::memcpy(static_cast<void*>(&dst), &out, 4);
}
#else
inline void blend_pixel(Color8& dst, Color8 src) {
    dst = {blend_channel(dst.r, src.r, src.a), blend_channel(dst.g, src.g, src.a), blend_channel(dst.b, src.b, src.a),
           blend_channel(dst.a, src.a, src.a)};
}
#endif

}  // namespace

uint8_t blend_channel(uint8_t t, uint8_t s, uint8_t a) {
    const ColorF tf = to_colorf({t, 0, 0, 0}), sf = to_colorf({s, 0, 0, 0}), af = to_colorf({a, 0, 0, 0});
    return to_color8({tf.r + (sf.r - tf.r) * af.r, 0, 0, 0}).r;
}

std::vector<Color8> tint_skin(std::span<const Color8> base, std::span<const Color8> mask, ColorF tint) {
    // The product depends on one byte and one tint channel, so 4 x 256 exact
    // answers cover the whole picture.
    const std::array<float, 256>& f = byte_floats();
    std::array<std::array<uint8_t, 256>, 4> table{};
    for (size_t i = 0; i < 256; ++i) {
        const Color8 c = to_color8({f[i] * tint.r, f[i] * tint.g, f[i] * tint.b, f[i] * tint.a});
        table[0][i] = c.r, table[1][i] = c.g, table[2][i] = c.b, table[3][i] = c.a;
    }
    std::vector<Color8> out(base.begin(), base.end());
    const size_t marked = std::min(base.size(), mask.size());
    for (size_t p = 0; p < marked; ++p) {
        if (mask[p].g == 0) continue;
        const Color8 c = base[p];
        out[p] = {table[0][c.r], table[1][c.g], table[2][c.b], table[3][c.a]};
    }
    return out;
}

void lay_layer(std::span<Color8> face, int width, int height, const PixelView& layer, int x0, int y0) {
    if (width <= 0 || height <= 0 || face.size() < static_cast<size_t>(width) * static_cast<size_t>(height)) return;
    if (layer.width <= 0 || layer.height <= 0 ||
        layer.pixels.size() < static_cast<size_t>(layer.width) * static_cast<size_t>(layer.height))
        return;
    // The overlap of the layer and the face, in layer coordinates; wide
    // arithmetic because a scene may put a corner anywhere.
    const long long i0 = std::max(0LL, -static_cast<long long>(x0));
    const long long j0 = std::max(0LL, -static_cast<long long>(y0));
    const long long i1 = std::min<long long>(layer.width, static_cast<long long>(width) - x0);
    const long long j1 = std::min<long long>(layer.height, static_cast<long long>(height) - y0);
    const std::array<uint8_t, 256 * 256>& solid = solid_blend();
    for (long long j = j0; j < j1; ++j) {
        const Color8* src = layer.pixels.data() + j * layer.width + i0;
        Color8* dst = face.data() + (y0 + j) * width + x0 + i0;
        for (long long i = 0; i < i1 - i0; ++i) {
            if (src[i].a == 255)
                blend_solid(dst[i], src[i], solid);
            else if (src[i].a > 0)
                blend_pixel(dst[i], src[i]);
        }
    }
}

}  // namespace he::makeup
