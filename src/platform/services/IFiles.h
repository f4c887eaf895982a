#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// Files in the app's private storage (the data folder).
class IFiles {
public:
    static constexpr std::string_view ServiceName = "files";
    virtual ~IFiles() = default;

    /// The private storage folder, without a trailing "/".
    virtual std::string PrivateDirectory() const = 0;
    virtual bool Exists(std::string_view path) const = 0;
    /// The whole file, or nothing when it does not exist or cannot be read (also when it is no
    /// plain file, or larger than a save file can be).
    virtual std::optional<std::string> ReadText(std::string_view path) const = 0;
    /// Replaces the file's whole content. The new content is written beside the old file,
    /// synced and renamed over it, so a process killed mid-write leaves the old file or the new
    /// one, never half of one. Returns false (and logs) when the write failed.
    virtual bool WriteText(std::string_view path, std::string_view content) = 0;
    /// Makes the folder (and its parents) when missing; false when it cannot be there.
    virtual bool CreateFolder(std::string_view) { return false; }

    /// What is at a path, without following a link: nothing, a plain file, or something a save
    /// can never be (a link, a device, a folder).
    enum class Entry { Missing, File, Other };
    virtual Entry Kind(std::string_view path) const {
        return Exists(path) ? Entry::File : Entry::Missing;
    }
    /// Moves whatever is at path aside, beside it, as path + ".corrupt-<unix time>" (then
    /// "-2", "-3", ... so an earlier one is never replaced). The new path, or "" when it could
    /// not be moved (and was left where it is).
    virtual std::string MoveAside(std::string_view) { return {}; }
};

}  // namespace platform
