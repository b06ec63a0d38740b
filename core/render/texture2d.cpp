/*
 * Keeps a picture and its reduced-size levels in memory and tracks when they need uploading.
 * Writes reach level 0 alone; apply() then carries them down the chain, unless told not to, and
 * raises the dirty mark. destroy() is final: after it, writes and apply() do nothing and pixel()
 * gives transparent black.
 */
#include "core/render/texture2d.h"

#include <algorithm>

namespace he {

std::shared_ptr<Texture2D> Texture2D::create(int width, int height, TextureFormat format, bool with_levels) {
    return std::shared_ptr<Texture2D>(new Texture2D(width, height, format, with_levels));
}

Texture2D::Texture2D(int width, int height, TextureFormat format, bool with_levels)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), format_(format) {
    int w = width_, h = height_;
    levels_.push_back({w, h, std::vector<Color8>(static_cast<size_t>(w) * h, Color8{0, 0, 0, 0})});
    // A 5x3 picture gets levels 5x3, 2x1 and 1x1; a side that reaches 1 stays there while the
    // other shrinks.
    while (with_levels && (w > 1 || h > 1)) {
        w = reduced_size(w);
        h = reduced_size(h);
        levels_.push_back({w, h, std::vector<Color8>(static_cast<size_t>(w) * h, Color8{0, 0, 0, 0})});
    }
}

bool Texture2D::set_pixels(std::span<const Color8> pixels) {
    if (destroyed_ || pixels.size() != static_cast<size_t>(width_) * height_) return false;
    std::copy(pixels.begin(), pixels.end(), levels_.front().pixels.begin());
    return true;
}

Color8 Texture2D::pixel(int x, int y) const {
    // The size outlives destroy(), so without the destroyed_ test a valid coordinate would index
    // the emptied array.
    if (destroyed_ || x < 0 || y < 0 || x >= width_ || y >= height_) return Color8{0, 0, 0, 0};
    return levels_.front().pixels[static_cast<size_t>(y) * width_ + x];
}

void Texture2D::set_pixel(int x, int y, Color8 c) {
    if (destroyed_ || x < 0 || y < 0 || x >= width_ || y >= height_) return;
    levels_.front().pixels[static_cast<size_t>(y) * width_ + x] = c;
}

void Texture2D::apply(bool rebuild) {
    if (destroyed_) return;
    if (rebuild) rebuild_levels();
    dirty_ = true;
    ++version_;
}

void Texture2D::rebuild_levels() {
    // Goes from large to small, because each level is averaged from the one just rebuilt.
    for (size_t i = 1; i < levels_.size(); ++i) {
        const TextureLevel& src = levels_[i - 1];
        TextureLevel& dst = levels_[i];
        // Each target pixel averages the source block it covers. With an odd
        // side the last block is three wide, so no source pixel is dropped.
        for (int y = 0; y < dst.height; ++y) {
            // Multiplying before dividing spreads the remainder: 5 rows into 2 give rows 0-1 and
            // 2-4.
            const int y0 = y * src.height / dst.height;
            const int y1 = (y + 1) * src.height / dst.height;
            for (int x = 0; x < dst.width; ++x) {
                const int x0 = x * src.width / dst.width;
                const int x1 = (x + 1) * src.width / dst.width;
                uint32_t r = 0, g = 0, b = 0, a = 0;
                for (int sy = y0; sy < y1; ++sy)
                    for (int sx = x0; sx < x1; ++sx) {
                        const Color8& c = src.pixels[static_cast<size_t>(sy) * src.width + sx];
                        r += c.r, g += c.g, b += c.b, a += c.a;
                    }
                const uint32_t n = static_cast<uint32_t>((x1 - x0) * (y1 - y0));
                // Adding n / 2 rounds to nearest: a sum of 10 over 4 pixels gives 3, not 2.
                auto avg = [n](uint32_t sum) { return static_cast<uint8_t>((sum + n / 2) / n); };
                dst.pixels[static_cast<size_t>(y) * dst.width + x] = Color8{avg(r), avg(g), avg(b), avg(a)};
            }
        }
    }
}

void Texture2D::destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    // Drops an upload still waiting, as there are no pixels left to send.
    dirty_ = false;
    // Level 0 stays as an empty array so pixels() is always safe to read.
    levels_.resize(1);
    levels_.front().pixels.clear();
    levels_.front().pixels.shrink_to_fit();
}

}  // namespace he
