// Scene files as text: every problem is reported, nothing crashes, and a
// scene that loads also starts and runs a frame.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/host.h"
#include "core/scene_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static he::Host* host = [] {
        auto* h = new he::Host();
        h->log().set_echo(false);
        return h;
    }();
    he::Problems problems;
    auto scene = he::read_scene_text(*host, std::string(reinterpret_cast<const char*>(data), size), "fuzz.json", problems);
    if (scene) {
        host->replace_scene(std::move(scene));
        host->step(1.0f / 60.0f);
    }
    host->log().clear();
    return 0;
}
