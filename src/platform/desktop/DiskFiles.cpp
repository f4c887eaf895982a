#include "platform/desktop/DiskFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/services/Services.h"

namespace platform {
namespace {

std::string ErrnoText() {
    return std::strerror(errno);
}

/// Writes the whole buffer, going on after short writes and interruptions.
bool WriteAll(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        // If 4 of 10 bytes were taken, the view shrinks to the remaining 6 and the loop writes
        // those. Empty content succeeds without a write.
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

/// The name of a temporary file made by WriteText: "<target>.tmp-<pid>-<counter>".
bool IsTemporaryName(std::string_view name) {
    // For "save.xml.tmp-812-3" the mark is at 8, the rest is "812-3", and both sides of the dash
    // are digits, so it matches. A mark at 0 would mean no target name, and a rest such as "812-"
    // fails because the part after the dash is empty. WriteText must keep building names in this
    // form.
    const std::size_t mark = name.rfind(".tmp-");
    if (mark == std::string_view::npos || mark == 0) {
        return false;
    }
    std::string_view rest = name.substr(mark + 5);
    const std::size_t dash = rest.find('-');
    auto digits = [](std::string_view part) {
        return !part.empty() && part.find_first_not_of("0123456789") == std::string_view::npos;
    };
    return dash != std::string_view::npos && digits(rest.substr(0, dash)) &&
           digits(rest.substr(dash + 1));
}

bool SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

}  // namespace

DiskFiles::DiskFiles(std::string dataFolder) : folder_(std::move(dataFolder)) {
    // Resolve adds its own slash, so "/data//" becomes "/data"; the root "/" alone is kept.
    while (folder_.size() > 1 && folder_.back() == '/') {
        folder_.pop_back();
    }
    std::error_code error;
    // Files are named below the folder (PrivateDirectory() + "/" + name) as often as relative
    // to it: a relative folder would name them twice over.
    if (!folder_.empty() && folder_.front() != '/') {
        folder_ = std::filesystem::absolute(folder_, error).lexically_normal().string();
    }
    std::filesystem::create_directories(folder_, error);
    if (error || !std::filesystem::is_directory(folder_)) {
        throw std::runtime_error("data folder " + folder_ +
                                 " cannot be created: " + error.message());
    }
}

int DiskFiles::RemoveLeftovers() {
    int removed = 0;
    std::error_code error;
    // A folder that cannot be opened gives an empty walk and a count of 0. A file that cannot be
    // removed is passed over and not counted.
    for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
        std::error_code ignored;
        if (entry.is_regular_file(ignored) && IsTemporaryName(entry.path().filename().string()) &&
            std::filesystem::remove(entry.path(), ignored)) {
            Services::Log().Debug("removed " + entry.path().string() +
                                  ", left by a write that did not finish");
            ++removed;
        }
    }
    return removed;
}

std::string DiskFiles::PrivateDirectory() const {
    return folder_;
}

std::string DiskFiles::Resolve(std::string_view path) const {
    if (!path.empty() && path.front() == '/') {
        return std::string(path);
    }
    return folder_ + "/" + std::string(path);
}

bool DiskFiles::CreateFolder(std::string_view path) {
    std::error_code error;
    const std::string folder = Resolve(path);
    std::filesystem::create_directories(folder, error);
    // create_directories also returns false for a folder that was there already, so success is
    // judged by whether the folder exists now.
    return std::filesystem::is_directory(folder, error);
}

bool DiskFiles::Exists(std::string_view path) const {
    std::error_code error;
    return std::filesystem::is_regular_file(Resolve(path), error);
}

std::optional<std::string> DiskFiles::ReadText(std::string_view path) const {
    // A link, a device or a pipe is never one of our files: opened without following links and
    // without waiting, and checked to be a plain file of a sane size before a byte is read.
    const std::string file = Resolve(path);
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        return std::nullopt;
    }
    struct stat info {};
    std::optional<std::string> text;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
        std::uint64_t(info.st_size) <= MaxReadBytes) {
        text.emplace();
        char buffer[16384];
        for (;;) {
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got < 0 || text->size() + std::size_t(got) > MaxReadBytes) {
                text.reset();
                break;
            }
            if (got == 0) {
                break;
            }
            text->append(buffer, std::size_t(got));
        }
    }
    ::close(fd);
    return text;
}

IFiles::Entry DiskFiles::Kind(std::string_view path) const {
    struct stat info {};
    if (::lstat(Resolve(path).c_str(), &info) != 0) {
        return errno == ENOENT || errno == ENOTDIR ? Entry::Missing : Entry::Other;
    }
    return S_ISREG(info.st_mode) ? Entry::File : Entry::Other;
}

std::string DiskFiles::MoveAside(std::string_view path) {
    const std::string file = Resolve(path);
    const std::string base = file + ".corrupt-" + std::to_string(std::time(nullptr));
    std::string aside = base;
    struct stat info {};
    for (int n = 2; ::lstat(aside.c_str(), &info) == 0; ++n) {
        aside = base + "-" + std::to_string(n);
    }
    if (::rename(file.c_str(), aside.c_str()) != 0) {
        Services::Log().Error("cannot move " + file + " aside: " + ErrnoText());
        return {};
    }
    const std::string folder = std::filesystem::path(file).parent_path().string();
    SyncFolder(folder.empty() ? "." : folder);
    return aside;
}

bool DiskFiles::WriteText(std::string_view path, std::string_view content) {
    // The counter is atomic, so threads writing the same target at once get different temporary
    // names.
    static std::atomic<unsigned> counter{0};
    const std::filesystem::path target(Resolve(path));
    const std::string folder = target.parent_path().string();
    // The temporary file sits beside the target so that the rename stays inside one file
    // system and is atomic; a leftover from a killed write is never read by the game.
    const std::string temporary =
        target.string() + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);

    // O_EXCL refuses a name that already exists rather than writing into it, and mode 0600 keeps
    // the file to its user. The parent folder must exist, as it is not created here.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        Services::Log().Error("cannot write " + target.string() + ": " + ErrnoText());
        return false;
    }
    // The content must reach the disk before the rename does, or a power loss could leave the
    // target's name on an incomplete file.
    const bool written = WriteAll(fd, content) && ::fsync(fd) == 0;
    // The error text is taken now because close and unlink may overwrite errno.
    const std::string writeError = written ? "" : ErrnoText();
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        ::unlink(temporary.c_str());
        Services::Log().Error("cannot write " + target.string() + ": " +
                              (written ? ErrnoText() : writeError) + "; the old file is kept");
        return false;
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        const std::string renameError = ErrnoText();
        ::unlink(temporary.c_str());
        Services::Log().Error("cannot replace " + target.string() + ": " + renameError +
                              "; the old file is kept");
        return false;
    }
    if (!SyncFolder(folder.empty() ? "." : folder)) {
        // The new content is in place for this process and any later one; only a power loss
        // right now could bring the old file back.
        Services::Log().Error("cannot sync folder " + folder + ": " + ErrnoText());
    }
    return true;
}

}  // namespace platform
