#pragma once
// Every file the host reads on behalf of content goes through here: the path
// must name a regular file (never a folder, a FIFO that would block the loader
// or a device that never ends) no larger than the reader's limit, and a path
// written inside a content file must stay inside the folders it may use.

#include <cstdint>
#include <string>
#include <vector>

#include "core/result.h"

namespace he {

// The largest file each reader takes; docs/limits.md lists them with the other bounds.
struct FileLimits {
    static constexpr uint64_t kJson = 16ull << 20;    // scenes, templates, build lists, timelines, materials
    static constexpr uint64_t kSound = 64ull << 20;   // WAV and Ogg clips
    static constexpr uint64_t kMesh = 128ull << 20;   // a glTF file and each of its buffers
    static constexpr uint64_t kImage = 64ull << 20;   // PNG pictures
    static constexpr uint64_t kFont = 32ull << 20;    // TrueType fonts
};

// The whole file, or the reason it cannot be had ("it is a directory",
// "it is not a regular file", "it is larger than the limit of 16 MiB", ...).
Result<std::string> read_regular_file(const std::string& path, uint64_t max_bytes);

// True when `path`, once "..", "." and symbolic links are resolved, lies inside
// one of `folders` (empty entries are skipped). A path that does not exist yet
// is judged by the part of it that does.
bool inside_folders(const std::string& path, const std::vector<std::string>& folders);

// A path as a content file writes it, made whole: a relative one from `base`
// (the folder of the file that names it), then normalised; a problem when it
// leaves every one of `folders`.
Result<std::string> resolve_content_path(const std::string& written, const std::string& base,
                                         const std::vector<std::string>& folders);

}  // namespace he
