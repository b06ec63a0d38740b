#pragma once
// Decoded clips by file path. A file is read once, however many sources use
// it; a file that failed is remembered too, so it is not read again each play.

#include <map>
#include <memory>
#include <string>

#include "core/audio/audio_clip.h"
#include "core/result.h"

namespace he {

class ClipCache {
public:
    // The clip at `path` (WAV or Ogg Vorbis, told apart by their first bytes),
    // or why it cannot be played; a failure is remembered like a clip.
    Result<std::shared_ptr<const AudioClip>> load(const std::string& path);
    // Forgets every clip (sources keep the ones they hold).
    void clear() { entries_.clear(); }
    size_t size() const { return entries_.size(); }

private:
    std::map<std::string, Result<std::shared_ptr<const AudioClip>>, std::less<>> entries_;
};

}  // namespace he
