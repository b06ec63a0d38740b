#pragma once
// The lit shader built once for each mix of lights a shape is drawn with,
// on first use, with the places of its uniforms. Each program also keeps the
// number of the frame whose settings it holds, so the frame's camera, look
// and shadow are sent to it once a frame, however many shapes use it.

#include <cstdint>
#include <map>
#include <memory>

#include "core/result.h"
#include "platform/light_choice.h"
#include "platform/shader_program.h"

namespace he {

struct LitProgram {
    ShaderProgram program;
    GLint view_projection = -1, color = -1, tiling = -1, camera = -1;
    GLint ambient = -1, fog_color = -1, fog_density = -1, exposure = -1, base = -1;
    GLint shadow_map = -1, shadow_matrix = -1;
    GLint light_position = -1, light_direction = -1, light_color = -1;
    uint64_t frame = 0;  // the frame whose settings were last sent; 0 for none
};

class Log;

// The program a shape is drawn with and the mix of lights it takes.
struct LitChoice {
    LitProgram* program = nullptr;
    LightMix mix;
};

class LitPrograms {
public:
    // The program for `mix`, built the first time it is asked for.
    Result<LitProgram*> get(const LightMix& mix);
    // The program for `mix`; when that one does not build, says so in `log`
    // the first time and gives the plainest one (ambient light, texture and
    // fog, no lamps), so the shape is still seen. Null only when even that
    // does not build.
    LitChoice choose(const LightMix& mix, Log& log);

private:
    std::map<LightMix, std::unique_ptr<LitProgram>> built_;
    std::map<LightMix, Problem> refused_;
};

}  // namespace he
