#include "platform/scene_renderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/type_ptr.hpp>

#include "core/host.h"
#include "core/render/camera.h"
#include "core/render/light.h"
#include "core/render/mesh_renderer.h"
#include "core/render/render_world.h"
#include "core/scene_object.h"
#include "platform/shaders.h"

namespace he {

namespace {
// The six planes of a view-projection's frustum, each as (normal, distance) pointing inwards.
std::array<Vec4, 6> frustum_planes(const Mat4& m) {
    const Mat4 t = glm::transpose(m);
    std::array<Vec4, 6> p{t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    for (Vec4& v : p) v /= glm::length(Vec3(v));
    return p;
}

bool sphere_outside(const std::array<Vec4, 6>& planes, Vec3 centre, float radius) {
    for (const Vec4& p : planes)
        if (glm::dot(Vec3(p), centre) + p.w < -radius) return true;
    return false;
}

// The software renderer bins a whole scene of work on the calling thread
// before its rasterizer threads start on it. Handing the lit pass over in
// parts lets them shade one part while the next is binned: about every
// 0.7 ms of binning, counted at about 25 us a draw call and 0.2 us a
// triangle (a box's run of a dozen walls takes about 0.1 ms, the ghost's
// shroud 1 ms). Parts much smaller pay more in waking the threads than they
// win; much bigger leave the threads idle longer.
constexpr double kCallBinning = 25.0, kTriangleBinning = 0.2, kBinningPerPart = 700.0;

// See-through shapes fainter than this cast no shadow.
constexpr float kShadowlessAlpha = 0.5f;

float largest(Vec3 v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }

Vec3 rgb(ColorF c) { return {c.r, c.g, c.b}; }

// The box along the world axes that holds a mesh's own box carried by `model`.
WorldBox world_box(const Mat4& model, const GpuMesh& mesh) {
    const glm::mat3 m(model);
    const glm::mat3 reach(glm::abs(m[0]), glm::abs(m[1]), glm::abs(m[2]));
    return {Vec3(model * Vec4(mesh.box_centre(), 1.0f)), reach * mesh.box_half()};
}

// Whether `holder` is `o` or one of its ancestors.
bool holds(const SceneObject& holder, const SceneObject& o) {
    for (const SceneObject* p = &o; p; p = p->parent())
        if (p == &holder) return true;
    return false;
}
}  // namespace

Result<std::unique_ptr<SceneRenderer>> SceneRenderer::create() {
    std::unique_ptr<SceneRenderer> renderer(new SceneRenderer());
    if (auto built = renderer->build(); !built) return built.problem();
    return renderer;
}

Result<void> SceneRenderer::build() {
    // The programs of the plainest and the fullest mixes, so a shader that does not build says so here, not mid-frame.
    for (LightMix mix : {LightMix{}, LightMix{1, 1, kMaxShapeLights - 2, true}})
        if (auto built = lit_.get(mix); !built) return built.problem();
    if (auto built = lines_.build(shaders::kLineVertex, shaders::kLineFragment); !built) return built;
    if (auto built = depth_.build(shaders::kShadowVertex, shaders::kShadowFragment); !built) return built;

    glGenVertexArrays(1, &line_vao_);
    glGenBuffers(1, &line_vbo_);
    glBindVertexArray(line_vao_);
    glBindBuffer(GL_ARRAY_BUFFER, line_vbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 7 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 7 * sizeof(float), reinterpret_cast<const void*>(3 * sizeof(float)));
    glBindVertexArray(0);

    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    // Without a shadow map the scene still draws, every light unshadowed.
    shadow_map_ = ShadowMap::create().take();
    for (auto* batches : {&shadow_batches_, &depth_batches_, &lit_batches_, &see_through_depth_, &see_through_lit_})
        *batches = std::make_unique<InstanceBatches>();
    return {};
}

SceneRenderer::~SceneRenderer() {
    glDeleteTextures(1, &white_);
    glDeleteBuffers(1, &line_vbo_);
    glDeleteVertexArrays(1, &line_vao_);
}

void SceneRenderer::draw(Host& host, int width, int height, const RenderSettings& settings) {
    drawn_ = 0;
    counts_ = {};
    drew_shadows_ = false;
    textures_.sweep();
    auto* world = host.service<RenderWorld>();
    camera_ = world && width > 0 && height > 0 ? world->drawing_camera() : nullptr;
    const Vec3 eye = camera_ ? camera_->object().placement().position() : Vec3(0.0f);
    const Mat4 view_projection =
        camera_ ? camera_->projection_matrix(static_cast<float>(width) / static_cast<float>(height)) * camera_->view_matrix() : Mat4(1.0f);
    // Every face is drawn until FaceCulling decides per shape which may go.
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    bound_ = nullptr;
    sent_ = {};
    // The shadow map comes before the frame's clear: the software renderer
    // hands a scene to its threads whenever the target changes, so a clear
    // made before the shadow map would be a scene of its own, one more round
    // of waking every rasterizer thread to fill the screen and nothing else.
    if (camera_) {
        light_choice_.gather(world->lights(), eye, view_projection, shadows_enabled_ && shadow_map_);
        if (const Light* caster = light_choice_.caster()) {
            frame_.shadow_matrix = ShadowMap::light_matrix(*caster);
            draw_shadow_map(host, *caster, frame_.shadow_matrix);
        }
    }
    glViewport(0, 0, width, height);
    glClearColor(settings.clear_color.r, settings.clear_color.g, settings.clear_color.b, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!camera_) return;
    if (drew_shadows_) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadow_map_->texture());
        glActiveTexture(GL_TEXTURE0);
    }

    const auto planes = frustum_planes(view_projection);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    frame_.number++;
    frame_.view_projection = view_projection;
    frame_.eye = eye;
    frame_.settings = settings;

    // Opaque first, near to far, so the depth test turns away the hidden pixels
    // of what lies behind before they are shaded; see-through ones after, far
    // to near, blending over what is behind.
    std::vector<Shape> opaque, see_through;
    for (MeshRenderer* r : world->renderers()) {
        if (!r->enabled || r->destroyed() || !r->object().active_in_hierarchy()) continue;
        const SceneObject& o = r->object();
        const Vec3 centre = o.placement().position();
        if (camera_->culls(centre, o.layer())) continue;
        const GpuMesh* mesh = meshes_.get(r->mesh_key(), host.log());
        if (!mesh) continue;
        if (sphere_outside(planes, centre, mesh->bounding_radius() * largest(o.placement().lossy_scale()))) continue;
        const auto& m = r->shared_material();
        auto& list = m && !m->destroyed() && m->color().a < 1.0f ? see_through : opaque;
        list.push_back({glm::length(centre - eye), r, mesh, o.placement().local_to_world()});
    }
    std::sort(opaque.begin(), opaque.end(), [](const Shape& a, const Shape& b) { return a.distance < b.distance; });
    culling_.begin(view_projection, eye, face_culling_);
    draw_depth(opaque, *depth_batches_);
    // The depth is all laid: the lit pass only tests it.
    glDepthMask(GL_FALSE);
    glBindSampler(0, textures_.world_sampler());
    draw_lit(opaque, *lit_batches_, host);
    glDepthMask(GL_TRUE);
    // The opaque part is shaded while the see-through shapes are binned.
    if (!see_through.empty()) glFlush();
    draw_see_through(see_through, host);
    glBindSampler(0, 0);
    culling_.end();
    draw_lines(host, view_projection);
}

void SceneRenderer::draw_depth(const std::vector<Shape>& shapes, InstanceBatches& batches) {
    // Depth alone first, with a program that only places vertices: the lit
    // pass after it shades each pixel once, for the nearest surface, instead
    // of once for every wall and floor behind it that the view looks through.
    depth_.use();
    bound_ = nullptr;
    sent_ = {};
    glUniformMatrix4fv(depth_.uniform("u_light_matrix"), 1, GL_FALSE, glm::value_ptr(frame_.view_projection));
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    for (const Shape& shape : shapes) batches.add(*shape.mesh, shape.model, culling_);
    batches.draw(culling_, counts_.depth);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void SceneRenderer::draw_see_through(std::vector<Shape>& shapes, Host& host) {
    if (shapes.empty()) return;
    std::sort(shapes.begin(), shapes.end(), [](const Shape& a, const Shape& b) { return a.distance > b.distance; });
    glEnable(GL_BLEND);
    // The frame stays opaque where see-through things are drawn over it.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (const Shape& shape : shapes) {
        // A figure the eye walks into fades away instead of filling the view:
        // gone within a quarter of its reach, whole beyond two thirds of it.
        const float reach = shape.mesh->bounding_radius() * largest(shape.renderer->object().placement().lossy_scale());
        const float alpha = glm::smoothstep(reach * 0.25f, reach * 0.65f, shape.distance);
        if (alpha <= 0.0f) continue;
        // Depth first, then colour where that depth is met: each pixel blends
        // the shape's nearest surface once, so the back faces and overlapping
        // rings of one shape never stack into stripes.
        glDepthMask(GL_TRUE);
        draw_depth({shape}, *see_through_depth_);
        glDepthMask(GL_FALSE);
        draw_lit({shape}, *see_through_lit_, host, alpha);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void SceneRenderer::draw_shadow_map(Host& host, const Light& light, const Mat4& light_matrix) {
    const auto planes = frustum_planes(light_matrix);
    auto* world = host.service<RenderWorld>();
    shadow_map_->begin(light_matrix);
    culling_.begin(light_matrix, light.object().placement().position(), face_culling_);
    for (MeshRenderer* r : world->renderers()) {
        if (!r->enabled || r->destroyed() || !r->object().active_in_hierarchy()) continue;
        const auto& m = r->shared_material();
        // A veil fainter than half lets the light through; a ghost's shroud does not.
        if (m && !m->destroyed() && m->color().a < kShadowlessAlpha) continue;
        const SceneObject& o = r->object();
        // The lamp's own holder (the player's body, the hand) does not shadow the lamp.
        if (holds(o, light.object())) continue;
        const GpuMesh* mesh = meshes_.get(r->mesh_key(), host.log());
        if (!mesh) continue;
        const Vec3 centre = o.placement().position();
        if (sphere_outside(planes, centre, mesh->bounding_radius() * largest(o.placement().lossy_scale()))) continue;
        shadow_batches_->add(*mesh, o.placement().local_to_world(), culling_);
    }
    shadow_batches_->draw(culling_, counts_.shadow);
    culling_.end();
    shadow_map_->end();
    drew_shadows_ = true;
}

bool SceneRenderer::LitLook::operator==(const LitLook& o) const {
    const LightMix& a = choice.mix;
    const LightMix& b = o.choice.mix;
    return choice.program == o.choice.program && a.suns == b.suns && a.points == b.points && a.spots == b.spots &&
           a.shadowed == b.shadowed && lights.lights == o.lights.lights && texture == o.texture && color == o.color && tiling == o.tiling;
}

SceneRenderer::LitLook SceneRenderer::look_of(const Shape& shape, Host& host, float alpha) {
    LitLook look;
    look.lights = light_choice_.reaching(world_box(shape.model, *shape.mesh));
    look.choice = lit_.choose(look.lights.mix, host.log());
    look.texture = white_;
    if (const auto& m = shape.renderer->shared_material(); m && !m->destroyed()) {
        look.color = m->color();
        look.tiling = m->tiling();
        static const int kMainTex = Material::property_id("_MainTex");
        if (GLuint base = textures_.get(m->texture(kMainTex))) look.texture = base;
    }
    look.color.a *= alpha;
    return look;
}

void SceneRenderer::draw_lit(const std::vector<Shape>& shapes, InstanceBatches& batches, Host& host, float alpha) {
    looks_.clear();
    shape_looks_.clear();
    for (const Shape& shape : shapes) {
        LitLook look = look_of(shape, host, alpha);
        if (!look.choice.program) {
            shape_looks_.push_back(-1);
            continue;
        }
        const auto found = std::find(looks_.begin(), looks_.end(), look);
        shape_looks_.push_back(static_cast<int>(found - looks_.begin()));
        if (found == looks_.end()) looks_.push_back(look);
    }
    // A look goes down with the others of its program, then of its lights,
    // then of its texture, so each of those is switched as seldom as it can
    // be; among equals, in the order they were first met (near to far).
    const auto first_with = [this](size_t i, auto same) {
        size_t j = 0;
        while (!same(looks_[j], looks_[i])) ++j;
        return j;
    };
    look_keys_.clear();
    for (size_t i = 0; i < looks_.size(); ++i)
        look_keys_.push_back({first_with(i, [](const LitLook& a, const LitLook& b) { return a.choice.program == b.choice.program; }),
                              first_with(i, [](const LitLook& a, const LitLook& b) { return a.lights.lights == b.lights.lights; }),
                              first_with(i, [](const LitLook& a, const LitLook& b) { return a.texture == b.texture; })});
    look_order_.resize(looks_.size());
    for (size_t i = 0; i < looks_.size(); ++i) look_order_[i] = static_cast<int>(i);
    std::stable_sort(look_order_.begin(), look_order_.end(),
                     [this](int a, int b) { return look_keys_[static_cast<size_t>(a)] < look_keys_[static_cast<size_t>(b)]; });
    look_rank_.resize(looks_.size());
    for (size_t k = 0; k < look_order_.size(); ++k) look_rank_[static_cast<size_t>(look_order_[k])] = static_cast<int>(k);
    for (size_t i = 0; i < shapes.size(); ++i)
        if (shape_looks_[i] >= 0) batches.add(*shapes[i].mesh, shapes[i].model, culling_, look_rank_[static_cast<size_t>(shape_looks_[i])]);
    const int before = counts_.lit.draws;
    // Finding the looks may have uploaded a texture, binding it.
    bound_texture_ = 0;
    double binning = 0.0;  // since the last hand-over
    batches.draw(
        culling_, counts_.lit, [this](int k) { use_look(looks_[static_cast<size_t>(look_order_[static_cast<size_t>(k)])]); },
        [&binning](long, long next) {
            binning += kCallBinning + kTriangleBinning * static_cast<double>(next);
            if (binning < kBinningPerPart) return;
            glFlush();
            binning = 0.0;
        });
    drawn_ += counts_.lit.draws - before;
}

void SceneRenderer::use_look(const LitLook& look) {
    LitProgram* p = look.choice.program;
    if (p != bound_) {
        p->program.use();
        bound_ = p;
        sent_ = {};
    }
    if (p->frame != frame_.number) {
        p->frame = frame_.number;
        sent_ = {};
        const RenderSettings& settings = frame_.settings;
        glUniformMatrix4fv(p->view_projection, 1, GL_FALSE, glm::value_ptr(frame_.view_projection));
        glUniform3fv(p->camera, 1, glm::value_ptr(frame_.eye));
        glUniform3fv(p->ambient, 1, glm::value_ptr(rgb(settings.ambient)));
        glUniform3fv(p->fog_color, 1, glm::value_ptr(rgb(settings.fog_color)));
        glUniform1f(p->fog_density, settings.fog_density);
        glUniform1f(p->exposure, settings.exposure);
        glUniform1i(p->base, 0);
        glUniform1i(p->shadow_map, 1);
        glUniformMatrix4fv(p->shadow_matrix, 1, GL_FALSE, glm::value_ptr(frame_.shadow_matrix));
    }
    const bool fresh = sent_.choice.program != p;
    if (const int n = look.choice.mix.count(); n > 0 && (fresh || look.lights.lights != sent_.lights.lights)) {
        Vec4 position[kMaxShapeLights], direction[kMaxShapeLights], color[kMaxShapeLights];
        for (int i = 0; i < n; ++i) {
            const Light& l = *look.lights.lights[static_cast<size_t>(i)];
            const Placement& at = l.object().placement();
            position[i] = Vec4(at.position(), 0.0f);
            direction[i] = Vec4(glm::normalize(at.forward()), l.range);
            const float half = glm::radians(std::clamp(l.spot_angle, 1.0f, 179.0f)) * 0.5f;
            color[i] = Vec4(rgb(l.color) * l.intensity, std::cos(half));
        }
        glUniform4fv(p->light_position, n, glm::value_ptr(position[0]));
        glUniform4fv(p->light_direction, n, glm::value_ptr(direction[0]));
        glUniform4fv(p->light_color, n, glm::value_ptr(color[0]));
    }
    if (fresh || !(look.color == sent_.color)) glUniform4f(p->color, look.color.r, look.color.g, look.color.b, look.color.a);
    if (fresh || look.tiling != sent_.tiling) glUniform1f(p->tiling, look.tiling);
    if (look.texture != bound_texture_) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, look.texture);
        bound_texture_ = look.texture;
    }
    sent_ = look;
}

void SceneRenderer::draw_lines(Host& host, const Mat4& view_projection) {
    auto* world = host.service<RenderWorld>();
    DebugLines& dl = world->debug_lines();
    if (!dl.enabled() || dl.lines().empty()) return;
    std::vector<float> data;
    data.reserve(dl.lines().size() * 14);
    for (const DebugLine& l : dl.lines())
        for (Vec3 p : {l.from, l.to}) data.insert(data.end(), {p.x, p.y, p.z, l.color.r, l.color.g, l.color.b, l.color.a});
    lines_.use();
    glUniformMatrix4fv(lines_.uniform("u_view_projection"), 1, GL_FALSE, glm::value_ptr(view_projection));
    glBindVertexArray(line_vao_);
    glBindBuffer(GL_ARRAY_BUFFER, line_vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STREAM_DRAW);
    // Lines show through walls: a sight ray is worth seeing where it is blocked.
    glDisable(GL_DEPTH_TEST);
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(dl.lines().size() * 2));
    glEnable(GL_DEPTH_TEST);
    glBindVertexArray(0);
}

}  // namespace he
