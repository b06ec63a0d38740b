#include "core/audio/clip_cache.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "core/audio/ogg_reader.h"
#include "core/audio/wav_reader.h"

namespace he {

namespace {
std::shared_ptr<const AudioClip> decode(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "no such file";
        return nullptr;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto clip = std::make_shared<AudioClip>();
    clip->path = path;
    bool ok = false;
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0) {
        ok = read_wav(bytes, *clip, error);
    } else if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) {
        ok = read_ogg_file(path, *clip, error);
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
