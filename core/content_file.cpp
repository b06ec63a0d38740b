/*
 * Reads whole files under a size limit and decides whether a path stays within a set of folders.
 * The reader opens first and then judges the open descriptor, so type, size and bytes belong to
 * the same file even if the path is replaced meanwhile. The path side works in two views:
 * `resolve_content_path` builds a textually normalised path, and `inside_folders` judges it with
 * symbolic links resolved. Failures come back as readable messages, not exceptions.
 */
#include "core/content_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace he {

namespace fs = std::filesystem;

namespace {
// Whole multiples of 1 MiB are shortened: 16777216 gives "16 MiB", while 1500000 stays "1500000
// bytes".
std::string size_text(uint64_t bytes) {
    if (bytes % (1ull << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    return std::to_string(bytes) + " bytes";
}

// Closes the descriptor on every way out.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};
}  // namespace

Result<std::string> read_regular_file(const std::string& path, uint64_t max_bytes) {
    // Non-blocking so that opening a FIFO with no writer returns at once; the
    // type check below then refuses it.
    Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (file.fd < 0) {
        return failure(std::string("cannot open file: ") + (errno == ENOENT ? "no such file" : std::strerror(errno)));
    }
    struct stat info {};
    if (::fstat(file.fd, &info) != 0) return failure(std::string("cannot read file: ") + std::strerror(errno));
    if (S_ISDIR(info.st_mode)) return failure("cannot open file: it is a directory");
    if (!S_ISREG(info.st_mode)) return failure("cannot open file: it is not a regular file");
    if (static_cast<uint64_t>(info.st_size) > max_bytes) {
        return failure("the file is larger than the limit of " + size_text(max_bytes));
    }
    // The size taken from `fstat` fixes how much is read; bytes appended to the file afterwards
    // are left out.
    std::string bytes(static_cast<size_t>(info.st_size), '\0');
    size_t done = 0;
    // `read` may deliver less than asked for, so the loop continues from `done`; a call
    // interrupted by a signal is simply repeated.
    while (done < bytes.size()) {
        const ssize_t got = ::read(file.fd, bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return failure(std::string("cannot read file: ") + std::strerror(errno));
        if (got == 0) break;  // shrank while being read: take what is there
        done += static_cast<size_t>(got);
    }
    bytes.resize(done);
    return bytes;
}

// Compares whole path elements, not characters, so "/data/scenes2" does not count as inside
// "/data/scenes". The folder itself counts as inside. A folder that cannot be resolved is skipped,
// while a target that cannot be resolved is refused.
bool inside_folders(const std::string& path, const std::vector<std::string>& folders) {
    std::error_code ec;
    const fs::path target = fs::weakly_canonical(fs::absolute(path, ec), ec);
    if (ec) return false;
    for (const std::string& folder : folders) {
        if (folder.empty()) continue;
        std::error_code fec;
        const fs::path root = fs::weakly_canonical(fs::absolute(folder, fec), fec);
        if (fec) continue;
        auto r = root.begin();
        auto t = target.begin();
        for (; r != root.end() && t != target.end() && *r == *t; ++r, ++t) {
        }
        // A trailing separator leaves an empty last element on the root.
        if (r == root.end() || (std::next(r) == root.end() && r->empty())) return true;
    }
    return false;
}

Result<std::string> resolve_content_path(const std::string& written, const std::string& base,
                                         const std::vector<std::string>& folders) {
    fs::path p(written);
    // An absolute path ignores `base` but still has to pass the folder check.
    if (p.is_relative()) p = fs::path(base) / p;
    std::string full = p.lexically_normal().string();
    // The path returned keeps its symbolic links; the resolved form serves the check alone.
    if (inside_folders(full, folders)) return full;
    std::string where;
    for (const std::string& f : folders) {
        if (f.empty()) continue;
        where += (where.empty() ? "'" : " or '") + fs::path(f).lexically_normal().string() + "'";
    }
    return failure("the path '" + written + "' leads outside the content: files are named inside " +
                   (where.empty() ? std::string("the content folder") : where));
}

}  // namespace he
