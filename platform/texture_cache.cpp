#include "platform/texture_cache.h"

namespace he {

TextureCache::~TextureCache() {
    for (auto& [key, e] : entries_) glDeleteTextures(1, &e.id);
    if (world_sampler_) glDeleteSamplers(1, &world_sampler_);
}

GLuint TextureCache::world_sampler() {
    if (world_sampler_) return world_sampler_;
    // A minified picture is read one texel from the level nearest its size,
    // whose texels are already the averages of what a pixel covers: a quarter
    // of the texels a bilinear read takes, for the most of the screen that
    // floors and far walls fill, where the dark and the fog hide the
    // difference. Up close, where a texel spans pixels, it stays bilinear.
    glGenSamplers(1, &world_sampler_);
    glSamplerParameteri(world_sampler_, GL_TEXTURE_MIN_FILTER, GL_NEAREST_MIPMAP_NEAREST);
    glSamplerParameteri(world_sampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(world_sampler_, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glSamplerParameteri(world_sampler_, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return world_sampler_;
}

GLuint TextureCache::get(const std::shared_ptr<Texture2D>& texture) {
    if (!texture) return 0;
    auto it = entries_.find(texture.get());
    // A new picture at the address of one that went is not the old one.
    if (it != entries_.end() && it->second.source.expired()) {
        glDeleteTextures(1, &it->second.id);
        entries_.erase(it);
        it = entries_.end();
    }
    if (texture->destroyed()) {
        if (it != entries_.end()) {
            glDeleteTextures(1, &it->second.id);
            entries_.erase(it);
        }
        return 0;
    }
    if (it == entries_.end()) {
        Entry e;
        e.source = texture;
        glGenTextures(1, &e.id);
        it = entries_.emplace(texture.get(), e).first;
        upload(*texture, it->second);
    } else if (texture->dirty() || texture->version() != it->second.version) {
        upload(*texture, it->second);
    }
    return it->second.id;
}

void TextureCache::upload(Texture2D& texture, Entry& entry) {
    glBindTexture(GL_TEXTURE_2D, entry.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const auto& levels = texture.levels();
    for (size_t i = 0; i < levels.size(); ++i)
        glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i), GL_RGBA8, levels[i].width, levels[i].height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     levels[i].pixels.data());
    const bool mipmapped = levels.size() > 1;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(levels.size() - 1));
    // Filtered within the nearest level only: blending two levels doubles the
    // texels the software rasterizer reads, for a change between levels that
    // the dark and the fog keep out of sight.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmapped ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    entry.version = texture.version();
    texture.clear_dirty();
    ++uploads_;
}

void TextureCache::sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.source.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace he
