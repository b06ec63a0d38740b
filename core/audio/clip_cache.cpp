#include "core/audio/clip_cache.h"

#include <cstring>
#include <optional>
#include <vector>

#include "core/content_file.h"
#include "core/audio/ogg_reader.h"
#include "core/audio/wav_reader.h"

namespace he {

namespace {
std::shared_ptr<const AudioClip> decode(const std::string& path, std::string& error) {
    // A folder, a FIFO or /dev/zero is refused here, before a byte is decoded.
    std::optional<std::string> text = read_regular_file(path, FileLimits::kSound, error);
    if (!text) return nullptr;
    const std::vector<uint8_t> bytes(text->begin(), text->end());
    auto clip = std::make_shared<AudioClip>();
    clip->path = path;
    bool ok = false;
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0) {
        ok = read_wav(bytes, *clip, error);
    } else if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) {
        ok = read_ogg(*text, *clip, error);
    } else {
        error = "neither a WAV nor an Ogg Vorbis file";
    }
    clip->path = path;
    return ok ? clip : nullptr;
}
}  // namespace

std::shared_ptr<const AudioClip> ClipCache::load(const std::string& path, std::string& error) {
    auto it = entries_.find(path);
    if (it == entries_.end()) {
        Entry e;
        e.clip = decode(path, e.error);
        it = entries_.emplace(path, std::move(e)).first;
    }
    error = it->second.error;
    return it->second.clip;
}

}  // namespace he
