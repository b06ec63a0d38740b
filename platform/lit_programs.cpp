/*
 * Builds a lit program for each mix of lights and keeps it for as long as the LitPrograms object
 * holds it. get() looks in two maps, one of built programs and one of build problems, and compiles
 * only when the mix is in neither. choose() stands on get(): it logs a mix's first failure and
 * falls back to the empty mix.
 */
#include "platform/lit_programs.h"

#include <string>

#include "core/log.h"

#include "platform/shaders.h"

namespace he {

Result<LitProgram*> LitPrograms::get(const LightMix& mix) {
    if (auto it = built_.find(mix); it != built_.end()) return it->second.get();
    // One that would not build is not tried again every frame.
    if (auto it = refused_.find(mix); it != refused_.end()) return it->second;
    auto p = std::make_unique<LitProgram>();
    // The counts stand ahead of both stages, so vertex and fragment code agree on them. One sun,
    // two points and one shadowed spot give LIGHT_SUNS 1, LIGHT_POINTS 2, LIGHT_SPOTS 1 and
    // LIGHT_SHADOWED 1.
    const std::string defines = "#define LIGHT_SUNS " + std::to_string(mix.suns) + "\n#define LIGHT_POINTS " + std::to_string(mix.points) +
                                "\n#define LIGHT_SPOTS " + std::to_string(mix.spots) + "\n#define LIGHT_SHADOWED " + (mix.shadowed ? "1" : "0") + "\n" +
                                shaders::kLitLights;
    if (auto built = p->program.build(defines + shaders::kLitVertex, defines + shaders::kLitFragment); !built) {
        refused_.emplace(mix, built.problem());
        return built.problem();
    }
    const ShaderProgram& s = p->program;
    p->view_projection = s.uniform("u_view_projection");
    p->color = s.uniform("u_color");
    p->tiling = s.uniform("u_tiling");
    p->camera = s.uniform("u_camera");
    p->ambient = s.uniform("u_ambient");
    p->fog_color = s.uniform("u_fog_color");
    p->fog_density = s.uniform("u_fog_density");
    p->exposure = s.uniform("u_exposure");
    p->base = s.uniform("u_base");
    p->shadow_map = s.uniform("u_shadow_map");
    p->shadow_matrix = s.uniform("u_shadow_matrix");
    p->light_position = s.uniform("u_light_position");
    p->light_direction = s.uniform("u_light_direction");
    p->light_color = s.uniform("u_light_color");
    // Taken before the move empties `p`; the map then owns the program, and adding other mixes
    // does not move it.
    LitProgram* made = p.get();
    built_.emplace(mix, std::move(p));
    return made;
}

LitChoice LitPrograms::choose(const LightMix& mix, Log& log) {
    // Read before get(), which records a failing mix in refused_: read afterwards, it would always
    // be true and nothing would be logged.
    const bool tried = refused_.count(mix) != 0;
    if (auto got = get(mix)) return {*got, mix};
    else if (!tried)
        log.error("the lit program for " + std::to_string(mix.suns) + " suns, " + std::to_string(mix.points) + " points and " +
                      std::to_string(mix.spots) + (mix.shadowed ? " spots, one shadowed," : " spots") +
                      " does not build, so shapes with those lights are lit by ambient light alone: " + got.error(),
                  "SceneRenderer");
    auto plain = get(LightMix{});
    return plain ? LitChoice{*plain, LightMix{}} : LitChoice{};
}

}  // namespace he
