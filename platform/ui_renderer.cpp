/*
 * Turns the UI layer's controls into batches of coloured, textured triangles. create() prepares
 * the shader, the font texture and the vertex layout; draw() then walks the controls, and each
 * image or label chooses its mode and texture through set_state() before quad() appends its
 * corners. The batch is sent when the mode or texture changes and once more at the end, so
 * neighbours with the same state share a draw call without changing the painting order. Decoded
 * pictures are kept here by file, while their GL textures belong to the TextureCache, which has to
 * outlive this renderer's draws.
 */
#include "platform/ui_renderer.h"

#include <filesystem>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "core/host.h"
#include "core/render/image_file.h"
#include "core/scene_object.h"
#include "core/ui/button.h"
#include "core/ui/image.h"
#include "core/ui/label.h"
#include "core/ui/ui_layer.h"
#include "core/ui/ui_rect.h"
#include "platform/shaders.h"
#include "platform/text_fit.h"
#include "platform/texture_cache.h"

namespace he {

namespace {
// Passed to the shader as u_mode, so the numbers must agree with what kUiFragment expects.
enum Mode { kPlain = 0, kPicture = 1, kText = 2 };

ColorF times(ColorF a, ColorF b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
}  // namespace

Result<std::unique_ptr<UiRenderer>> UiRenderer::create(const std::string& content_dir, TextureCache& textures) {
    std::unique_ptr<UiRenderer> renderer(new UiRenderer(textures));
    if (auto built = renderer->build(content_dir); !built) return built.problem();
    return renderer;
}

Result<void> UiRenderer::build(const std::string& content_dir) {
    if (auto built = program_.build(shaders::kUiVertex, shaders::kUiFragment); !built) return built;
    auto font = FontAtlas::load(content_dir + "/fonts/DejaVuSans.ttf");
    if (!font) return font.problem();
    font_ = font.take();
    glGenTextures(1, &font_texture_);
    glBindTexture(GL_TEXTURE_2D, font_texture_);
    // Coverage is one byte a texel, and GL's default would assume rows padded to four bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, FontAtlas::kAtlasSize, FontAtlas::kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                 font_->coverage().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The offsets below mirror Vertex: position at float 0, texture coordinates at 2, colour at 4,
    // 32 bytes in all. Change them together.
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(4 * sizeof(float)));
    glBindVertexArray(0);
    return {};
}

// Also runs after a build() that failed early; GL ignores the names that are still 0.
UiRenderer::~UiRenderer() {
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
    glDeleteTextures(1, &font_texture_);
}

// Starts from white when there is no Image. Disabled wins over pressed. With the default looks, a
// tint of (1, 0.5, 0.2, 1) on a pressed button gives (0.65, 0.325, 0.13, 1).
ColorF UiRenderer::image_color(const SceneObject& object) const {
    const auto* image = object.get_part<Image>();
    ColorF c = image ? image->color() : ColorF{1, 1, 1, 1};
    if (const auto* button = object.get_part<Button>()) {
        if (!button->interactable()) c = times(c, looks_.disabled);
        else if (button->pressed()) c = times(c, looks_.pressed);
    }
    return c;
}

void UiRenderer::draw(Host& host, int width, int height) {
    auto* ui = host.service<UILayer>();
    if (!ui || !host.scene()) return;
    glViewport(0, 0, width, height);
    // Draw order alone decides what lies on top, and a mirrored placement may turn a quad's
    // winding round.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The frame stays opaque where see-through things are drawn over it.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.use();
    // The layout is in the host's screen pixels; the framebuffer may be another size.
    const float sw = static_cast<float>(std::max(host.input().screen_width(), 1));
    // At least 1, since the projection divides by the width and height.
    const float sh = static_cast<float>(std::max(host.input().screen_height(), 1));
    // Y grows upward from the bottom edge: on a 1280x720 screen, (640, 360) lands in the centre
    // whatever the framebuffer's size.
    const Mat4 projection = glm::ortho(0.0f, sw, 0.0f, sh, -1.0f, 1.0f);
    glUniformMatrix4fv(program_.uniform("u_projection"), 1, GL_FALSE, glm::value_ptr(projection));
    glUniform1i(program_.uniform("u_texture"), 0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // No mode is -1, so the first set_state() cannot return early on state remembered from the
    // previous draw.
    mode_ = -1;
    texture_ = 0;

    for (SceneObject* o : ui->draw_order()) {
        auto* rect = o->get_part<UIRect>();
        if (!rect) continue;
        const Mat4 m = o->placement().local_to_world();
        const Rect2 r = rect->local_rect();
        if (auto* image = o->get_part<Image>(); image && !image->destroyed()) {
            const ColorF c = image_color(*o);
            GLuint tex = image->texture().empty() ? 0 : picture(image->texture_file(), host);
            // An image without a usable picture is still drawn, as a plain rectangle in its
            // colour.
            set_state(tex ? kPicture : kPlain, tex);
            quad(m, r.min, r.max, {0, 0}, {1, 1}, c);
        }
        // Comes after the image, so a control that has both shows its text on top.
        if (auto* label = o->get_part<Label>(); label && !label->destroyed() && !label->text().empty()) {
            set_state(kText, font_texture_);
            // Fitted in the control's own units; the placement scales and turns the glyphs
            // afterwards in quad().
            const FittedText fitted = fit_text(*font_, label->text(), static_cast<float>(label->font_size()), r, label->alignment());
            for (const GlyphQuad& g : fitted.glyphs) quad(m, g.min, g.max, g.uv_min, g.uv_max, label->color());
        }
    }
    flush();
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

void UiRenderer::set_state(int mode, GLuint texture) {
    if (mode == mode_ && texture == texture_) return;
    flush();
    mode_ = mode;
    texture_ = texture;
    glUniform1i(program_.uniform("u_mode"), mode);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
}

// Corners are transformed here rather than in the shader, which lets controls with different
// placements share one batch. The two triangles meet along the min-max diagonal.
void UiRenderer::quad(const Mat4& m, Vec2 min, Vec2 max, Vec2 uv_min, Vec2 uv_max, ColorF c) {
    auto corner = [&](float x, float y, float u, float v) {
        const Vec4 p = m * Vec4(x, y, 0.0f, 1.0f);
        batch_.push_back({p.x, p.y, u, v, c.r, c.g, c.b, c.a});
    };
    corner(min.x, min.y, uv_min.x, uv_min.y);
    corner(max.x, min.y, uv_max.x, uv_min.y);
    corner(max.x, max.y, uv_max.x, uv_max.y);
    corner(min.x, min.y, uv_min.x, uv_min.y);
    corner(max.x, max.y, uv_max.x, uv_max.y);
    corner(min.x, max.y, uv_min.x, uv_max.y);
}

// Relies on draw() having bound the vertex array and buffer. Ten glyphs make 60 vertices, or 1920
// bytes.
void UiRenderer::flush() {
    if (batch_.empty()) return;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch_.size() * sizeof(Vertex)), batch_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch_.size()));
    batch_.clear();
}

GLuint UiRenderer::picture(const std::string& file, Host& host) {
    // An image whose picture names no usable file was warned about where it was named.
    if (file.empty()) return 0;
    auto it = pictures_.find(file);
    if (it == pictures_.end()) {
        auto read = read_image_file(file);
        if (!read) host.log().warning("UI picture '" + file + "' cannot be shown: " + read.error());
        it = pictures_.emplace(file, read.take()).first;
    }
    // The pointer held in pictures_ also keeps the cache's entry from expiring, so sweep() leaves
    // the texture alone.
    return textures_.get(it->second);
}

}  // namespace he
