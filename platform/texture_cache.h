#pragma once
// GL copies of the host's pictures. A picture is uploaded, with its
// reduced-size levels, the first time it is drawn and again whenever a
// script applied new pixels (its dirty mark, which the upload clears); a
// picture that was destroyed or let go of loses its GL copy.

#include <cstdint>
#include <map>
#include <memory>

#include "core/render/texture2d.h"
#include "platform/gl.h"

namespace he {

class TextureCache {
public:
    TextureCache() = default;
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The GL texture for a picture, uploading it when new or dirty; 0 for none or a destroyed one.
    GLuint get(const std::shared_ptr<Texture2D>& texture);
    // Drops GL copies of pictures nobody holds any more (once a frame).
    void sweep();
    // The sampler the scene's shapes read their pictures through (made on
    // first use): bilinear where a picture is magnified, the nearest texel of
    // the nearest level where it is minified. The UI reads with each
    // picture's own filtering, bilinear within the nearest level.
    GLuint world_sampler();
    // How many uploads have been made, for tests.
    uint64_t uploads() const { return uploads_; }

private:
    struct Entry {
        std::weak_ptr<Texture2D> source;
        GLuint id = 0;
        uint64_t version = 0;
    };
    void upload(Texture2D& texture, Entry& entry);

    std::map<const Texture2D*, Entry> entries_;
    GLuint world_sampler_ = 0;
    uint64_t uploads_ = 0;
};

}  // namespace he
