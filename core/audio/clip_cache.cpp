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

Result<std::shared_ptr<const AudioClip>> decode(const std::string& path) {
    // A folder, a FIFO or /dev/zero is refused here, before a byte is decoded.
    Result<std::string> text = read_regular_file(path, FileLimits::kSound);
    if (!text) return text.problem();
    Result<AudioClip> read = read_clip(*text);
    if (!read) return read.problem();
    auto clip = std::make_shared<AudioClip>(std::move(*read));
    clip->path = path;
    return std::shared_ptr<const AudioClip>(std::move(clip));
}
}  // namespace

Result<std::shared_ptr<const AudioClip>> ClipCache::load(const std::string& path) {
    auto it = entries_.find(path);
    if (it == entries_.end()) it = entries_.emplace(path, decode(path)).first;
    return it->second;
}

}  // namespace he
