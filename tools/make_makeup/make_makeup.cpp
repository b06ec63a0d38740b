// Makes the makeup screen's pictures: a face (base picture and skin mask)
// and the layer pictures of the catalogue, as PNGs with stb_image_write.
//
//   make_makeup <content dir>
//
// Pictures are drawn with row 0 at the bottom, as the game reads them, and
// flipped on writing. The corners the scene gives the catalogue match the
// places drawn here (see content/scenes/makeup.json). Run by hand; the
// build never runs it.

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

struct RGBA {
    double r, g, b, a;  // 0..1
};

struct Picture {
    int w, h;
    std::vector<RGBA> px;
    Picture(int w_, int h_, RGBA fill = {0, 0, 0, 0}) : w(w_), h(h_), px(static_cast<size_t>(w_) * h_, fill) {}
    RGBA& at(int x, int y) { return px[static_cast<size_t>(y) * w + x]; }

    // Paints `c` over every pixel by coverage(x, y) in 0..1 (pixel centres).
    void paint(RGBA c, const std::function<double(double, double)>& coverage) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const double k = std::clamp(coverage(x + 0.5, y + 0.5), 0.0, 1.0) * c.a;
                if (k <= 0) continue;
                RGBA& d = at(x, y);
                const double a = k + d.a * (1 - k);
                auto mix = [&](double s, double t) { return a > 0 ? (s * k + t * d.a * (1 - k)) / a : 0; };
                d = {mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), a};
            }
    }

    bool write(const std::string& path) const {
        std::vector<unsigned char> bytes;
        for (int y = h - 1; y >= 0; --y)  // the file's first row is the picture's top
            for (int x = 0; x < w; ++x) {
                const RGBA& p = px[static_cast<size_t>(y) * w + x];
                for (double v : {p.r, p.g, p.b, p.a}) bytes.push_back(static_cast<unsigned char>(std::lround(std::clamp(v, 0.0, 1.0) * 255)));
            }
        return stbi_write_png(path.c_str(), w, h, 4, bytes.data(), w * 4) != 0;
    }
};

// Coverage of an ellipse with a soft edge `soft` pixels wide.
std::function<double(double, double)> ellipse(double cx, double cy, double rx, double ry, double soft = 1.0) {
    return [=](double x, double y) {
        const double d = std::hypot((x - cx) / rx, (y - cy) / ry);
        return (1 - d) * std::min(rx, ry) / soft + 0.5;
    };
}
// A soft blob: full at the centre, fading to nothing at the radius.
std::function<double(double, double)> blob(double cx, double cy, double rx, double ry) {
    return [=](double x, double y) {
        const double d = std::hypot((x - cx) / rx, (y - cy) / ry);
        return d < 1 ? 0.5 * (1 + std::cos(d * M_PI)) : 0.0;
    };
}
// An arc: a band of `thickness` along the upper half of an ellipse.
std::function<double(double, double)> arc(double cx, double cy, double rx, double ry, double thickness) {
    return [=](double x, double y) {
        if (y < cy) return 0.0;
        const double d = std::hypot((x - cx) / rx, (y - cy) / ry);
        return (thickness / 2 - std::abs(d - 1) * std::min(rx, ry)) + 0.5;
    };
}

// Face geometry on the 256 x 256 picture, bottom-left origin.
constexpr int kFace = 256;
constexpr double kEyeY = 140, kLeftEyeX = 93, kRightEyeX = 163;

void face(const std::string& dir) {
    Picture base(kFace, kFace, {0.16, 0.11, 0.09, 1});  // hair behind the face
    Picture mask(kFace, kFace, {0, 0, 0, 1});
    const RGBA skin{0.93, 0.9, 0.87, 1};  // pale, so every tint shows
    base.paint(skin, ellipse(128, 118, 92, 112));
    mask.paint({0, 1, 0, 1}, [](double x, double y) { return ellipse(128, 118, 92, 112, 0.01)(x, y); });
    for (double ex : {kLeftEyeX, kRightEyeX}) {
        const auto white = ellipse(ex, kEyeY, 20, 10);
        base.paint({0.97, 0.97, 0.95, 1}, white);
        mask.paint({0, 0, 0, 1}, ellipse(ex, kEyeY, 20, 10, 0.01));  // the eyes are not skin
        base.paint({0.25, 0.2, 0.18, 1}, ellipse(ex, kEyeY, 5, 5));  // a plain pupil under the eyeball layer
    }
    base.paint({0.6, 0.45, 0.42, 1}, ellipse(128, 64, 22, 2.5));  // an unpainted mouth
    base.paint({0.8, 0.72, 0.68, 1}, ellipse(128, 100, 6, 12, 3));  // the nose's shade
    base.write(dir + "/face_base.png");
    mask.write(dir + "/face_mask.png");
}

// Each list: three pictures of one size, drawn at the same corner.
void layers(const std::string& dir) {
    const RGBA brow_colours[] = {{0.2, 0.13, 0.08, 1}, {0.05, 0.05, 0.05, 1}, {0.55, 0.35, 0.15, 1}};
    for (int i = 0; i < 3; ++i) {  // corner (68, 148)
        Picture p(120, 24);
        const double lift = 4 + 3 * i;
        p.paint(brow_colours[i], arc(25, 4, 22, lift + 4, 3.0 + i));
        p.paint(brow_colours[i], arc(95, 4, 22, lift + 4, 3.0 + i));
        p.write(dir + "/brow_" + std::to_string(i) + ".png");
    }
    const RGBA irises[] = {{0.2, 0.45, 0.75, 1}, {0.3, 0.55, 0.25, 1}, {0.75, 0.1, 0.1, 1}};
    for (int i = 0; i < 3; ++i) {  // corner (78, 128)
        Picture p(100, 24);
        for (double x : {kLeftEyeX - 78, kRightEyeX - 78}) {
            p.paint(irises[i], ellipse(x, kEyeY - 128, 8, 8));
            p.paint({0.02, 0.02, 0.02, 1}, ellipse(x, kEyeY - 128, 3.5, 3.5));
            p.paint({1, 1, 1, 0.9}, ellipse(x + 3, kEyeY - 128 + 3, 1.5, 1.5));
        }
        p.write(dir + "/eyeball_" + std::to_string(i) + ".png");
    }
    const RGBA shadows[] = {{0.45, 0.2, 0.55, 0.7}, {0.1, 0.1, 0.12, 0.8}, {0.2, 0.5, 0.55, 0.6}};
    for (int i = 0; i < 3; ++i) {  // corner (68, 142)
        Picture p(120, 18);
        p.paint(shadows[i], blob(25, 5, 26, 12));
        p.paint(shadows[i], blob(95, 5, 26, 12));
        p.write(dir + "/eye_makeup_" + std::to_string(i) + ".png");
    }
    const RGBA blush[] = {{0.9, 0.35, 0.4, 0.55}, {0.85, 0.5, 0.3, 0.5}, {0.7, 0.2, 0.5, 0.6}};
    for (int i = 0; i < 3; ++i) {  // corner (48, 78)
        Picture p(160, 44);
        p.paint(blush[i], blob(32, 22, 26, 18));
        p.paint(blush[i], blob(128, 22, 26, 18));
        p.write(dir + "/cheek_" + std::to_string(i) + ".png");
    }
    for (int i = 0; i < 3; ++i) {  // corner (108, 176)
        Picture p(40, 40);
        if (i == 0) p.paint({0.75, 0.05, 0.08, 1}, ellipse(20, 14, 5, 5));                    // a dot
        if (i == 1) p.paint({0.1, 0.1, 0.1, 0.85}, [](double x, double y) {                  // a rune-like cross
                return std::max(2.5 - std::abs(x - 20), 0.0) * (y > 4 && y < 36) +
                       std::max(2.5 - std::abs(y - 24), 0.0) * (x > 8 && x < 32); });
        if (i == 2) p.paint({0.85, 0.7, 0.2, 0.9}, arc(20, 12, 12, 12, 3));                     // a gold crescent
        p.write(dir + "/forehead_" + std::to_string(i) + ".png");
    }
    const RGBA lips[] = {{0.75, 0.08, 0.12, 1}, {0.35, 0.05, 0.1, 1}, {0.85, 0.45, 0.5, 1}};
    for (int i = 0; i < 3; ++i) {  // corner (98, 52)
        Picture p(60, 24);
        p.paint(lips[i], ellipse(30, 14, 24, 6));   // upper lip
        p.paint(lips[i], ellipse(30, 9, 20, 7));    // lower lip
        p.write(dir + "/lip_" + std::to_string(i) + ".png");
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_makeup <content dir>\n");
        return 2;
    }
    const std::string dir = std::string(argv[1]) + "/makeup";
    face(dir);
    layers(dir);
    std::printf("made the face and its layers in %s\n", dir.c_str());
    return 0;
}
