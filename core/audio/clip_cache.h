#pragma once
// Decoded clips by file path. A file is read once, however many sources use
// it; a file that failed is remembered too, so it is not read again each play.

#include <map>
#include <memory>
#include <string>

#include "core/audio/audio_clip.h"

namespace he {

class ClipCache {
public:
    // The clip at `path` (WAV or Ogg Vorbis, told apart by their first bytes),
    // or null with `error` set to why it cannot be played.
    std::shared_ptr<const AudioClip> load(const std::string& path, std::string& error);
    // Forgets every clip (sources keep the ones they hold).
    void clear() { entries_.clear(); }
    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::shared_ptr<const AudioClip> clip;
        std::string error;
    };
    std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace he
