#pragma once
// Draws what RenderWorld describes, through the drawing camera: every
// enabled renderer on an active object that the camera's per-layer cull
// distances keep, lit per pixel by the scene's lights, then the debug lines
// when they are on.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/math.h"
#include "platform/face_culling.h"
#include "platform/gpu_mesh.h"
#include "platform/instance_batches.h"
#include "platform/light_choice.h"
#include "platform/lit_programs.h"
#include "platform/render_settings.h"
#include "platform/shader_program.h"
#include "platform/shadow_map.h"
#include "platform/texture_cache.h"

namespace he {

class Camera;
class Host;
class Light;
class MeshRenderer;

class SceneRenderer {
public:
    // Builds the shaders on the current context, or says why it cannot.
    static Result<std::unique_ptr<SceneRenderer>> create();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Clears to the sky and draws the scene into the bound framebuffer of `width` x `height` pixels.
    void draw(Host& host, int width, int height, const RenderSettings& settings);
    // Renderers drawn by the last draw(), for tests and the benchmark.
    int drawn() const { return drawn_; }
    // What the last draw() sent down each pass, for the benchmark.
    struct Counts {
        PassCount shadow, depth, lit;
    };
    const Counts& counts() const { return counts_; }
    // The picture cache, shared with the UI so a texture is uploaded once.
    TextureCache& textures() { return textures_; }
    // Whether a spot light marked `shadows` casts them (on by default; the benchmark compares).
    void set_shadows_enabled(bool on) { shadows_enabled_ = on; }
    // Whether the back faces of closed meshes are left out (on by default; the picture is the same, tests compare).
    void set_face_culling(bool on) { face_culling_ = on; }
    // Which lights the last draw() lit each shape with, for the benchmark.
    const LightChoice& light_choice() const { return light_choice_; }
    // Whether the last draw() drew a shadow map.
    bool drew_shadows() const { return drew_shadows_; }

private:
    // A shape in view this frame, with what every pass needs of it found once.
    struct Shape {
        float distance;  // from the eye
        MeshRenderer* renderer;
        const GpuMesh* mesh;
        Mat4 model;
    };

    SceneRenderer() = default;
    Result<void> build();

    // What a run of lit shapes is drawn with besides their placements.
    struct LitLook {
        LitChoice choice;  // the program, and the mix of lights it takes
        ShapeLights lights;
        GLuint texture = 0;
        ColorF color{1, 1, 1, 1};
        float tiling = 0.0f;
        bool operator==(const LitLook& o) const;
    };

    // The look `shape` is lit with, seen at `alpha`; no program when none builds.
    LitLook look_of(const Shape& shape, Host& host, float alpha);
    // Draws `shapes` lit through `batches`: a run of one look and mesh in one call, those of one program, then lights, then texture together.
    void draw_lit(const std::vector<Shape>& shapes, InstanceBatches& batches, Host& host, float alpha = 1.0f);
    // Binds and sends what `look` changes from the look drawn before it.
    void use_look(const LitLook& look);
    // Draws the opaque shapes into the shadow map from `light`.
    void draw_shadow_map(Host& host, const Light& light, const Mat4& light_matrix);
    // The see-through shapes, far to near, each seen once through its nearest surface.
    void draw_see_through(std::vector<Shape>& shapes, Host& host);
    // The depth of `shapes` through the camera, laid by `batches`.
    void draw_depth(const std::vector<Shape>& shapes, InstanceBatches& batches);
    void draw_lines(Host& host, const Mat4& view_projection);

    LitPrograms lit_;
    LightChoice light_choice_;
    ShaderProgram lines_;
    ShaderProgram depth_;  // places vertices only, for the depth pass
    MeshCache meshes_;
    TextureCache textures_;
    GLuint line_vao_ = 0, line_vbo_ = 0;
    GLuint white_ = 0;  // a 1x1 white picture for materials without one
    std::unique_ptr<ShadowMap> shadow_map_;  // null when the context cannot make one
    // One a pass, so no pass rewrites placements a scene handed to the rasterizer may still read.
    std::unique_ptr<InstanceBatches> shadow_batches_, depth_batches_, lit_batches_, see_through_depth_, see_through_lit_;
    FaceCulling culling_;
    bool face_culling_ = true;
    bool shadows_enabled_ = true;
    bool drew_shadows_ = false;
    int drawn_ = 0;
    Counts counts_;
    const Camera* camera_ = nullptr;
    // What every lit program is sent once a frame.
    struct FrameLook {
        uint64_t number = 0;
        Mat4 view_projection{1.0f};
        Vec3 eye{0.0f};
        RenderSettings settings;
        Mat4 shadow_matrix{1.0f};
    } frame_;
    const LitProgram* bound_ = nullptr;  // the lit program in use, so a run of shapes with one mix binds it once
    std::vector<LitLook> looks_;    // the looks of the lit pass being drawn, in the order first met
    std::vector<int> shape_looks_;  // the look of each of its shapes
    std::vector<int> look_order_;   // looks_ in drawing order
    // Per look, the first look of its program, of its lights and of its
    // texture: the runs go by these, in this order.
    std::vector<std::array<size_t, 3>> look_keys_;
    std::vector<int> look_rank_;    // each look's place in look_order_
    LitLook sent_;                  // what the bound program was last sent; its choice's program is null when nothing was
    GLuint bound_texture_ = 0;
};

}  // namespace he
