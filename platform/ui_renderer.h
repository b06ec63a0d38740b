#pragma once
// Draws the UI layer over the scene, back to front as UILayer::draw_order()
// gives it: images tinted by their colour (with their picture when they name
// one), buttons darkened while pressed and greyed while not interactable,
// and labels' text from the font atlas. Everything is placed through the
// controls' placements, whose world frame is in screen pixels, so canvas
// scaling and rotated controls come for free.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/color.h"
#include "core/math.h"
#include "platform/font_atlas.h"
#include "platform/shader_program.h"

namespace he {

class Host;
class SceneObject;
class TextureCache;
class Texture2D;

// How a button's image looks in each state: its colour times these.
struct ButtonLooks {
    ColorF pressed{0.65f, 0.65f, 0.65f, 1.0f};
    ColorF disabled{0.45f, 0.45f, 0.45f, 0.6f};
};

class UiRenderer {
public:
    // Builds the shader and the font atlas from `content_dir`/fonts on the current context, or says why it cannot.
    static Result<std::unique_ptr<UiRenderer>> create(const std::string& content_dir, TextureCache& textures);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Draws the UI into the bound framebuffer of `width` x `height` pixels (the host's screen stretched to it).
    void draw(Host& host, int width, int height);
    // The colour an image on `object` is drawn with (its tint, times its button's look).
    ColorF image_color(const SceneObject& object) const;
    const FontAtlas& font() const { return *font_; }
    ButtonLooks& button_looks() { return looks_; }

private:
    explicit UiRenderer(TextureCache& textures) : textures_(textures) {}
    Result<void> build(const std::string& content_dir);

    struct Vertex {
        float x, y, u, v, r, g, b, a;
    };
    void quad(const Mat4& m, Vec2 min, Vec2 max, Vec2 uv_min, Vec2 uv_max, ColorF c);
    void flush();
    void set_state(int mode, GLuint texture);
    // The picture in an absolute file (Image::texture_file()), uploaded once; 0 for none.
    GLuint picture(const std::string& file, Host& host);

    TextureCache& textures_;
    ShaderProgram program_;
    std::unique_ptr<FontAtlas> font_;
    GLuint font_texture_ = 0;
    GLuint vao_ = 0, vbo_ = 0;
    std::vector<Vertex> batch_;
    int mode_ = 0;
    GLuint texture_ = 0;
    ButtonLooks looks_;
    std::map<std::string, std::shared_ptr<Texture2D>> pictures_;  // by absolute file; null for files that failed
};

}  // namespace he
