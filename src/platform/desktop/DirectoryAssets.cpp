#include "platform/desktop/DirectoryAssets.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

/// The whole of a regular file, or nothing when there is none by that name. Read with the
/// system's calls in one go: the game reads a dozen tables at every start.
std::optional<std::string> ReadWhole(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    struct stat info {};
    std::optional<std::string> text;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        std::string content(static_cast<std::size_t>(info.st_size), '\0');
        std::size_t done = 0;
        char more[4096];
        // The size measured is read in place; a file that grew since is read on to its end.
        for (;;) {
            const bool inPlace = done < content.size();
            const ssize_t got = inPlace ? ::read(fd, content.data() + done, content.size() - done)
                                        : ::read(fd, more, sizeof more);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got <= 0) {
                break;
            }
            if (!inPlace) {
                content.append(more, static_cast<std::size_t>(got));
            }
            done += static_cast<std::size_t>(got);
        }
        content.resize(done);
        text = std::move(content);
    }
    ::close(fd);
    return text;
}

}  // namespace

DirectoryAssets::DirectoryAssets(std::string folder) : folder_(std::move(folder)) {}

std::optional<std::string> DirectoryAssets::LoadText(std::string_view resourcePath) const {
    // Resource paths come from the game's own code, never from outside input; still, refuse
    // anything that would climb out of the assets folder.
    if (resourcePath.empty() || resourcePath.front() == '/' ||
        resourcePath.find("..") != std::string_view::npos) {
        return std::nullopt;
    }
    const std::string base = folder_ + "/" + std::string(resourcePath);
    for (const char* extension : {".xml", ".json", ""}) {
        if (std::optional<std::string> text = ReadWhole(base + extension)) {
            return text;
        }
    }
    return std::nullopt;
}

}  // namespace platform
