#pragma once
// A camera as data: perspective, clip planes, whether it may draw, its draw
// order and its per-layer culling distances. Of the enabled cameras on
// active objects, the one with the highest depth draws the screen
// (RenderWorld::drawing_camera).

#include <vector>

#include "core/math.h"
#include "core/part.h"

namespace he {

template <class T>
class ClassBuilder;

// A ray from a screen point into the scene.
struct ScreenRay {
    Vec3 origin{0.0f};     // on the near plane
    Vec3 direction{0.0f};  // unit length
};

class Camera : public Part {
public:
    static const char* kind_name() { return "camera"; }
    static void describe(ClassBuilder<Camera>& c);

    static constexpr int kLayers = 32;

    float field_of_view = 60.0f;  // vertical opening angle, degrees
    float near_clip = 0.3f;       // distance of the near plane
    float far_clip = 1000.0f;     // distance of the far plane
    bool enabled = true;          // may draw at all
    float depth = 0.0f;           // of the enabled cameras, the highest depth draws
    // Per layer: an object on layer i is not drawn beyond entry i; 0 means only the far plane limits it.
    std::vector<float> layer_cull_distances = std::vector<float>(kLayers, 0.0f);
    // Whether culling measures straight from the camera rather than along its view axis.
    bool layer_cull_spherical = false;

    // Sets all 32 per-layer distances; a shorter list is padded with 0, a longer one cut.
    void set_layer_cull_distances(std::vector<float> distances);
    // The distance beyond which an object on `layer` is not drawn (the far plane when no entry limits it).
    float cull_distance(int layer) const;
    // Whether a point on `layer` lies beyond that distance, measured as the camera culls.
    bool culls(Vec3 world_point, int layer) const;

    // The ray through a screen point (pixels, origin at the lower-left corner) of a w x h screen.
    ScreenRay screen_point_to_ray(Vec2 screen, int width, int height) const;
    // Where a world point lands on a w x h screen, in pixels, with z its distance along the view axis.
    Vec3 world_to_screen_point(Vec3 world, int width, int height) const;

    // World to camera space (x right, y up, z forward).
    Mat4 view_matrix() const;
    // Camera space to clip space for the given width / height, depth -1..1 from near to far.
    Mat4 projection_matrix(float aspect) const;
    // Whether this camera may draw now: enabled and on an active object.
    bool can_draw() const;

protected:
    void on_part_activated() override;
    void on_part_deactivated() override;
};

}  // namespace he
