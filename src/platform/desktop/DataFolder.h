#pragma once

#include <string>

namespace platform {

/// The player's data folder: the override when it is not empty, else $XDG_DATA_HOME/lapdogs,
/// else $HOME/.local/share/lapdogs, else ./lapdogs-data. Nothing is created.
std::string ResolveDataFolder(const std::string& override = "");

/// The player's data folder, opened for this process. The path is made absolute once, against
/// the working directory at start, so every file below it is reached the same way wherever it is
/// named from; a path beginning with "file:" is a folder like any other. Missing folders are
/// created private to the user (0700). The folder is locked against a second game on it: the
/// lock (an flock on "lapdogs.lock" in the folder) is held as long as this object lives.
class DataFolder {
public:
    /// Opens `path` (relative paths are taken from the working directory). Throws
    /// std::runtime_error with a message for the player when the folder cannot be created or
    /// written, or when another game holds it.
    explicit DataFolder(const std::string& path);
    ~DataFolder();
    DataFolder(DataFolder&& other) noexcept;
    DataFolder& operator=(DataFolder&& other) noexcept;
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    /// The absolute folder, without a trailing "/".
    const std::string& path() const { return path_; }

    /// The lock file's name inside the folder.
    static constexpr const char* LockFileName = "lapdogs.lock";

private:
    std::string path_;
    int lockFd_ = -1;
};

}  // namespace platform
