#include "platform/desktop/DataFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <utility>

namespace platform {

namespace {

namespace fs = std::filesystem;

std::string ErrnoText(int error) {
    return std::strerror(error);
}

/// Creates every missing folder of `folder`, each private to the user. Folders that exist keep
/// their modes: a data folder named inside a shared one must not change that one.
void CreatePrivateFolders(const fs::path& folder) {
    fs::path partial;
    for (const fs::path& part : folder) {
        partial /= part;
        if (::mkdir(partial.c_str(), 0700) == 0 || errno == EEXIST) {
            continue;
        }
        // Some systems answer EINVAL rather than EEXIST for the root (the browser's file
        // system does); a folder that is there is all that is asked.
        std::error_code there;
        if (fs::is_directory(partial, there)) {
            continue;
        }
        throw std::runtime_error("the data folder " + folder.string() + " cannot be created (" +
                                 partial.string() + ": " + ErrnoText(errno) + ")");
    }
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
        throw std::runtime_error(
            "the data folder " + folder.string() +
            " cannot be created: something that is not a folder is in the way");
    }
}

/// A game that cannot save would lose every move the player makes: try a file now, before the
/// first move, rather than after it.
void CheckWritable(const fs::path& folder) {
    const fs::path probe = folder / (".write-check-" + std::to_string(::getpid()));
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        throw std::runtime_error("the data folder " + folder.string() +
                                 " cannot be written: " + ErrnoText(errno));
    }
    ::close(fd);
    ::unlink(probe.c_str());
}

}  // namespace

std::string ResolveDataFolder(const std::string& override) {
    if (!override.empty()) {
        return override;
    }
    // A relative XDG_DATA_HOME is invalid by the base directory rules and is ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') {
        return std::string(xdg) + "/lapdogs";
    }
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0') {
        return std::string(home) + "/.local/share/lapdogs";
    }
    return "lapdogs-data";
}

DataFolder::DataFolder(const std::string& path) {
    if (path.empty()) {
        throw std::runtime_error("the data folder has no name");
    }
    std::error_code error;
    // "file:..." stays a name in the working directory: made absolute it starts with "/", so
    // nothing below (the settings database least of all) reads it as an address.
    fs::path absolute = fs::absolute(fs::path(path), error);
    if (error) {
        throw std::runtime_error("the data folder " + path +
                                 " cannot be found: " + error.message());
    }
    absolute = absolute.lexically_normal();
    std::string text = absolute.string();
    while (text.size() > 1 && text.back() == '/') {
        text.pop_back();
    }
    absolute = text;

    CreatePrivateFolders(absolute);
    CheckWritable(absolute);

    const fs::path lock = absolute / LockFileName;
    lockFd_ = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lockFd_ < 0) {
        throw std::runtime_error("the data folder " + text +
                                 " cannot be written: " + ErrnoText(errno));
    }
    int locked;
    do {
        locked = ::flock(lockFd_, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        const int why = errno;
        ::close(lockFd_);
        lockFd_ = -1;
        if (why == EWOULDBLOCK) {
            throw std::runtime_error("Lapdogs is already running with this data folder (" + text +
                                     ")");
        }
        throw std::runtime_error("the data folder " + text +
                                 " cannot be locked: " + ErrnoText(why));
    }
    path_ = std::move(text);
}

DataFolder::~DataFolder() {
    // Closing the file lets the lock go; the file itself stays for the next start.
    if (lockFd_ >= 0) {
        ::close(lockFd_);
    }
}

DataFolder::DataFolder(DataFolder&& other) noexcept
    : path_(std::move(other.path_)), lockFd_(std::exchange(other.lockFd_, -1)) {}

DataFolder& DataFolder::operator=(DataFolder&& other) noexcept {
    if (this != &other) {
        if (lockFd_ >= 0) {
            ::close(lockFd_);
        }
        path_ = std::move(other.path_);
        lockFd_ = std::exchange(other.lockFd_, -1);
    }
    return *this;
}

}  // namespace platform
