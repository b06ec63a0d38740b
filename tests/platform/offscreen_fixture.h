#pragma once
// A host and an offscreen renderer for drawing tests, with helpers to read
// pixels in the host's screen coordinates (origin at the lower-left corner).

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "core/color.h"
#include "platform/offscreen_renderer.h"
#include "support/host_fixture.h"

namespace he::testing {

class OffscreenTest : public HostTest {
protected:
    void SetUp() override {
        auto made = OffscreenRenderer::create(HE_CONTENT_DIR);
        offscreen = made.take();
        ASSERT_NE(offscreen, nullptr) << "no offscreen GL context: " << made.error();
    }
    void TearDown() override { offscreen.reset(); }

    // Loads a fixture scene of tests/platform/fixtures.
    void load(const std::string& name) {
        Problems p = host.load_scene_file(std::string(HE_TEST_DATA) + "/platform/fixtures/" + name);
        ASSERT_TRUE(p.empty()) << p.format();
    }
    // Loads a fixture scene and runs its first frame on a small screen, so a drawing has a layout and a camera to use.
    void start(const std::string& name, int width = 320, int height = 240) {
        load(name);
        InputFrame f;
        f.screen_width = width;
        f.screen_height = height;
        host.step(1.0f / 60.0f, std::move(f));
    }
    // Draws the current frame at the host's screen size.
    void draw() { pixels = offscreen->capture(host, host.input().screen_width(), host.input().screen_height()); }
    // The drawn pixel at a screen point, y measured up from the bottom as input and layout do.
    Color8 at(float x, float y) const {
        return pixels.at(static_cast<int>(x), pixels.height - 1 - static_cast<int>(y));
    }
    Color8 sky() const { return to_color8(offscreen->renderer().settings().clear_color); }

    std::unique_ptr<OffscreenRenderer> offscreen;
    Pixels pixels;
};

// Whether two colours differ by at most `tolerance` in every channel.
inline bool near(Color8 a, Color8 b, int tolerance = 2) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}
// Mean of the colour channels, a crude brightness.
inline int brightness(Color8 c) { return (c.r + c.g + c.b) / 3; }

}  // namespace he::testing

namespace he {
// Colours in failure messages, found by argument lookup.
inline void PrintTo(Color8 c, std::ostream* os) {
    *os << '(' << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ')';
}
inline std::ostream& operator<<(std::ostream& os, Color8 c) {
    PrintTo(c, &os);
    return os;
}
}  // namespace he
