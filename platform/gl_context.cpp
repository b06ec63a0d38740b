/*
 * Opens an SDL window with an OpenGL 3.3 core context and takes both down again. create() fills a
 * GlContext stage by stage and records each stage in a member, so an early return leaves the
 * destructor to undo just the stages that were reached. The remaining methods are thin calls on
 * that window and context.
 */
#include "platform/gl_context.h"

#include <SDL2/SDL.h>

#include "platform/gl.h"

namespace he {

Result<std::unique_ptr<GlContext>> GlContext::create(ContextKind kind, const std::string& title, int width, int height) {
    std::unique_ptr<GlContext> c(new GlContext());
    c->kind_ = kind;
    // The offscreen driver must be chosen before video starts; it stays the
    // process's driver until the last user lets go of the subsystem.
    if (kind == ContextKind::Offscreen && !SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return failure(std::string("cannot start SDL video: ") + SDL_GetError());
    }
    c->video_started_ = true;

    // SDL reads these attributes when it makes the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL;
    flags |= kind == ContextKind::Window ? (SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI) : SDL_WINDOW_HIDDEN;
    c->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!c->window_) return failure(std::string("cannot open a window: ") + SDL_GetError());
    c->context_ = SDL_GL_CreateContext(c->window_);
    if (!c->context_) return failure(std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError());
    return c;
}

GlContext::~GlContext() {
    // The reverse of creation: the context goes before its window and the subsystem last. SDL
    // counts subsystem starts, so a quit must answer one successful start.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (video_started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GlContext::make_current() { SDL_GL_MakeCurrent(window_, context_); }

void GlContext::swap() { SDL_GL_SwapWindow(window_); }

bool GlContext::set_vsync(bool on) { return SDL_GL_SetSwapInterval(on ? 1 : 0) == 0; }

void GlContext::drawable_size(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }

std::string GlContext::video_driver() {
    const char* d = SDL_GetCurrentVideoDriver();
    // SDL gives null while video is not started, and a std::string must not be built from null.
    return d ? d : "";
}

std::string GlContext::description() const {
    // glGetString needs a current context; a null answer becomes a question mark.
    auto text = [](GLenum name) {
        const GLubyte* s = glGetString(name);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    return "OpenGL " + text(GL_VERSION) + " on " + text(GL_RENDERER);
}

}  // namespace he
