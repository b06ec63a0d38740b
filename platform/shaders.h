#pragma once
// The renderer's shader sources, written to the GLSL that desktop 3.3 core
// and ES 3 share; ShaderProgram puts the version line in front.

namespace he::shaders {

// Lit meshes: directional lights per vertex, point and spot lights per
// pixel, a base texture and colour, a dark ambient floor and distance fog
// that fades into the sky. Both sources want LIGHT_SUNS, LIGHT_POINTS,
// LIGHT_SPOTS and LIGHT_SHADOWED defined, then kLitLights, in front of them
// (LitPrograms does so).
extern const char* const kLitLights;
extern const char* const kLitVertex;
extern const char* const kLitFragment;

// Depth only, from a light: the casters of the shadow map.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;

// Flat-coloured lines in world space (debug lines).
extern const char* const kLineVertex;
extern const char* const kLineFragment;

// The UI: screen-pixel quads tinted by a colour, sampling a picture or,
// for text, the font atlas's coverage as alpha.
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace he::shaders
