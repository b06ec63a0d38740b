#pragma once
// How the runner asks for a picture of the scene without knowing how it is
// drawn: the executable hands it a writer backed by an offscreen renderer,
// so the runner and its tests stay free of any window or GL code.

#include <string>

#include "core/result.h"

namespace he {

class Host;

class ScreenshotWriter {
public:
    virtual ~ScreenshotWriter() = default;
    // Draws the host's scene and UI at `width` x `height` pixels and writes them
    // as a PNG file to `path`, or says why it cannot.
    virtual Result<void> write_screenshot(Host& host, int width, int height, const std::string& path) = 0;
};

}  // namespace he
