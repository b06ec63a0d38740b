#include "core/audio/clip_cache.h"

#include <optional>
#include <vector>

#include "core/content_file.h"
#include "core/audio/ogg_reader.h"
#include "core/audio/wav_reader.h"

namespace he {

namespace {
// The clip a sound file holds, told apart by its first bytes.
Result<AudioClip> read_clip(const std::string& bytes) {
    if (bytes.rfind("RIFF", 0) == 0) return read_wav(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    if (bytes.rfind("OggS", 0) == 0) return read_ogg(bytes);
    return failure("neither a WAV nor an Ogg Vorbis file");
}

std::shared_ptr<const AudioClip> decode(const std::string& path, std::string& error) {
    // A folder, a FIFO or /dev/zero is refused here, before a byte is decoded.
    std::optional<std::string> text = read_regular_file(path, FileLimits::kSound, error);
    if (!text) return nullptr;
    Result<AudioClip> read = read_clip(*text);
    if (!read) {
        error = read.error();
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>(std::move(*read));
    clip->path = path;
    return clip;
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
