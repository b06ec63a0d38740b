#include "platform/shaders.h"

namespace he::shaders {

// A lit program is built for one mix of lights (LightMix): LIGHT_SUNS,
// LIGHT_POINTS and LIGHT_SPOTS are defined in front of both sources, and the
// lights come in that order, so every loop has a constant count and unrolls
// to straight code for exactly those lights: the software rasterizer runs
// every branch a pixel might take, so a loop over any light of any kind
// would pay for all kinds each time. With LIGHT_SHADOWED the first spot is
// the one the shadow map was drawn from.
//
// Light i: u_light_position[i].xyz its place, u_light_direction[i].xyz the
// unit direction it shines (w the range), u_light_color[i].rgb its colour
// times intensity (w the cosine of a spot cone's half angle).
const char* const kLitLights = R"(
#define LIGHT_COUNT (LIGHT_SUNS + LIGHT_POINTS + LIGHT_SPOTS)
#define LIGHT_SLOTS (LIGHT_COUNT > 0 ? LIGHT_COUNT : 1)
#if LIGHT_SHADOWED && LIGHT_SPOTS == 0
#error the shadowed light is a spot, and this mix has none
#endif
uniform vec4 u_light_position[LIGHT_SLOTS];
uniform vec4 u_light_direction[LIGHT_SLOTS];
uniform vec4 u_light_color[LIGHT_SLOTS];
uniform vec3 u_camera;
)";

// What is worked out per vertex is what is exact there on a flat face, where
// the normal is one for the whole face, and costs the software rasterizer a
// carried value per pixel instead of the sums:
// - the suns, which depend only on the normal: the ambient floor and their
//   diffuse light in one colour. On a curved mesh that is shading by vertex
//   for a dim fill, which does not show. They give no highlight: a highlight
//   from a light that dim is not seen, and carried per vertex it would smear
//   over big faces;
// - the texture's place: a material tiled by the world is laid along the
//   face's main axis, one axis per flat face, and the world place is linear;
// - where the point is seen from the shadow-casting lamp, nudged 2 cm off the
//   surface towards the lamp so a lit face does not shadow itself, already
//   mapped to the shadow map's 0..1 (a straight function of the place). The
//   side is the lamp's: a face the eye sees from behind is lit only when the
//   lamp is on the eye's side, and along the rim of a round shape the eye's
//   side changes from vertex to vertex where the lamp's does not.
const char* const kLitVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
// The shape's placement comes with each instance, so the shapes of one mesh and one look go down in one draw.
layout(location = 3) in mat4 a_model;
uniform mat4 u_view_projection;
uniform float u_tiling;
uniform vec3 u_ambient;
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec3 v_fill;
#if LIGHT_SHADOWED
uniform mat4 u_shadow_matrix;
out vec4 v_shadow;
#endif
// The depth pass places vertices with the same sums; both say so, so the lit
// pass meets exactly the depth it laid.
invariant gl_Position;
// The inverse transpose of the placement's turn and scale, which carries
// normals: its columns are the cross products of the placement's, over its
// determinant.
vec3 normal_of(vec3 normal) {
    vec3 x = a_model[0].xyz, y = a_model[1].xyz, z = a_model[2].xyz;
    vec3 yz = cross(y, z);
    return mat3(yz, cross(z, x), cross(x, y)) * normal / dot(x, yz);
}
void main() {
    vec4 world = a_model * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_normal = normal_of(a_normal);
    vec3 n = normalize(v_normal);
    v_uv = a_uv;
    if (u_tiling > 0.0) {
        vec3 a = abs(n);
        vec2 w = a.x > max(a.y, a.z) ? world.zy : (a.y > a.z ? world.xz : world.xy);
        v_uv = w / u_tiling;
    }
    // Faces seen from behind (open meshes, planes from below) light as their front.
    vec3 front = dot(n, u_camera - world.xyz) < 0.0 ? -n : n;
    v_fill = u_ambient;
    for (int i = 0; i < LIGHT_SUNS; ++i) v_fill += u_light_color[i].rgb * max(dot(front, -u_light_direction[i].xyz), 0.0);
#if LIGHT_SHADOWED
    if (dot(n, u_light_position[LIGHT_SUNS + LIGHT_POINTS].xyz - world.xyz) < 0.0) n = -n;
    vec4 s = u_shadow_matrix * vec4(world.xyz + n * 0.02, 1.0);
    v_shadow = vec4((s.xyz + s.w) * 0.5, s.w);
#endif
    gl_Position = u_view_projection * world;
}
)";

// Point and spot lights fade smoothly to nothing at their range, so a lamp's
// pool of light ends without a visible edge. A spot also dims with distance
// well inside its range, the way a torch's beam spreads: a wall at arm's
// length gets nearly all of it, one across the room a fifth.
// The sum is then mapped to the screen through a shoulder: dark and middle
// tones pass unchanged, and light beyond the knee rolls off towards white
// instead of clipping, so a lit wall up close keeps its texture and its rim.
const char* const kLitFragment = R"(
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec3 v_fill;
uniform vec4 u_color;
uniform sampler2D u_base;
uniform vec3 u_fog_color;
uniform float u_fog_density;
uniform float u_exposure;
uniform sampler2DShadow u_shadow_map;
out vec4 o_color;
#if LIGHT_SHADOWED
in vec4 v_shadow;
// How much of the shadow-casting light reaches this point: one tap of the
// hardware comparison, filtered between four texels. The map is drawn from
// beside the eye through a cone a little narrower than the view, so a texel
// covers about two thirds of a screen pixel wherever it lands, and the
// filtered edge is about a pixel wide: soft, never stair-stepped.
float shadow_light() {
    if (v_shadow.w <= 0.0) return 1.0;
    vec3 s = v_shadow.xyz / v_shadow.w;
    if (s.z >= 1.0) return 1.0;
    return texture(u_shadow_map, s);
}
#endif
vec3 tone_map(vec3 c) {
    const float knee = 0.6;
    vec3 x = c * u_exposure;
    // Past the knee the excess e maps to e / (1 + e / (1 - knee)): slope 1 at the knee,
    // so the curve has no crease, and white is only approached, never met.
    vec3 e = max(x - knee, 0.0);
    vec3 rolled = knee + e / (1.0 + e / (1.0 - knee));
    return mix(x, rolled, step(knee, x));
}
#if LIGHT_COUNT > LIGHT_SUNS
// Diffuse and a little specular from direction l, scaled by how much of the
// light arrives; `mirror` is the eye's ray reflected off the surface, one for
// every light of the pixel. The highlight is the mirror's closeness to the
// light to the 8th power, which near its peak is the 32nd power of the
// normal's closeness to the half-way direction without a square root per light.
vec3 shade(int i, vec3 n, vec3 l, vec3 mirror, float fade) {
    float diffuse = max(dot(n, l), 0.0);
    float s = max(dot(mirror, l), 0.0);
    s *= s;
    s *= s;
    s *= s;
    float specular = diffuse > 0.0 ? s * 0.15 : 0.0;
    return u_light_color[i].rgb * (diffuse + specular) * fade;
}
// The smooth fade of a point or spot light towards its range; l is set to the
// direction to it and d2 to the square of the distance, which is all the fades need.
float reach(int i, out vec3 l, out float d2) {
    vec3 offset = u_light_position[i].xyz - v_world;
    d2 = dot(offset, offset);
    l = offset * inversesqrt(max(d2, 1e-8));
    float r = max(u_light_direction[i].w, 1e-4);
    float k = clamp(1.0 - d2 / (r * r), 0.0, 1.0);
    return k * k;
}
// A spot's reach, its beam's spread with distance (spread = d / (0.4 r)) and its cone's soft rim.
float spot_fade(int i, out vec3 l) {
    float d2;
    float fade = reach(i, l, d2);
    float r = max(u_light_direction[i].w, 1e-4);
    fade /= 1.0 + d2 * (6.25 / (r * r));
    float c = dot(-l, u_light_direction[i].xyz);
    float outer = u_light_color[i].w;
    return fade * smoothstep(outer, mix(outer, 1.0, 0.4), c);
}
#endif
void main() {
    vec4 base = u_color * texture(u_base, v_uv);
    vec3 to_camera = u_camera - v_world;
    float eye_d2 = dot(to_camera, to_camera);
    vec3 light = v_fill;
#if LIGHT_COUNT > LIGHT_SUNS
    vec3 to_eye = to_camera * inversesqrt(max(eye_d2, 1e-8));
    vec3 n = normalize(v_normal);
    if (dot(n, to_eye) < 0.0) n = -n;
    vec3 mirror = reflect(-to_eye, n);
    for (int i = LIGHT_SUNS; i < LIGHT_SUNS + LIGHT_POINTS; ++i) {
        vec3 l;
        float d2;
        float fade = reach(i, l, d2);
        light += shade(i, n, l, mirror, fade);
    }
#if LIGHT_SHADOWED
    {
        vec3 l;
        float fade = spot_fade(LIGHT_SUNS + LIGHT_POINTS, l) * shadow_light();
        light += shade(LIGHT_SUNS + LIGHT_POINTS, n, l, mirror, fade);
    }
#endif
    for (int i = LIGHT_SUNS + LIGHT_POINTS + LIGHT_SHADOWED; i < LIGHT_COUNT; ++i) {
        vec3 l;
        float fade = spot_fade(i, l);
        light += shade(i, n, l, mirror, fade);
    }
#endif
    vec3 lit = base.rgb * light;
    // exp(-(density * distance)^2), from the square of the distance.
    float visibility = exp(-u_fog_density * u_fog_density * eye_d2);
    o_color = vec4(tone_map(mix(u_fog_color, lit, visibility)), base.a);
}
)";

const char* const kShadowVertex = R"(
layout(location = 0) in vec3 a_position;
// The shape's placement comes with each instance, so the shapes of one mesh go down in one draw.
layout(location = 3) in mat4 a_model;
uniform mat4 u_light_matrix;
invariant gl_Position;
void main() { gl_Position = u_light_matrix * (a_model * vec4(a_position, 1.0)); }
)";

const char* const kShadowFragment = R"(
out vec4 o_color;
void main() { o_color = vec4(1.0); }
)";

const char* const kLineVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_color;
uniform mat4 u_view_projection;
out vec4 v_color;
void main() {
    v_color = a_color;
    gl_Position = u_view_projection * vec4(a_position, 1.0);
}
)";

const char* const kLineFragment = R"(
in vec4 v_color;
out vec4 o_color;
void main() { o_color = v_color; }
)";

const char* const kUiVertex = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_projection;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_projection * vec4(a_position, 0.0, 1.0);
}
)";

// u_mode: 0 plain colour, 1 picture times colour, 2 font coverage (red channel) as alpha.
const char* const kUiFragment = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
uniform int u_mode;
out vec4 o_color;
void main() {
    vec4 c = v_color;
    if (u_mode == 1) c *= texture(u_texture, v_uv);
    else if (u_mode == 2) c.a *= texture(u_texture, v_uv).r;
    o_color = c;
}
)";

}  // namespace he::shaders
