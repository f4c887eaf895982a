#pragma once

#include <cstddef>
#include <string>

#include "platform/services/IFiles.h"

namespace platform {

/// Files in a data folder on disk. The folder is created (private to the user) when missing.
/// A relative folder is made absolute against the working directory at construction. Relative
/// paths are taken inside the data folder; absolute paths are used as they stand.
class DiskFiles final : public IFiles {
public:
    /// Throws std::runtime_error when the folder cannot be created.
    explicit DiskFiles(std::string dataFolder);

    std::string PrivateDirectory() const override;
    bool Exists(std::string_view path) const override;
    std::optional<std::string> ReadText(std::string_view path) const override;
    /// Writes a temporary file in the same folder, syncs it, renames it over the old file and
    /// syncs the folder, so that the rename itself is on disk when this returns true.
    bool WriteText(std::string_view path, std::string_view content) override;
    bool CreateFolder(std::string_view path) override;
    Entry Kind(std::string_view path) const override;
    std::string MoveAside(std::string_view path) override;
    /// The largest file ReadText reads; anything larger is no file of this game.
    static constexpr std::size_t MaxReadBytes = 64 * 1024 * 1024;
    /// Removes the temporary files of writes that a killed game left in the data folder (the
    /// old file beside each is whole). Call once the folder is this game's alone. Returns how
    /// many were removed.
    int RemoveLeftovers();

private:
    std::string Resolve(std::string_view path) const;

    std::string folder_;
};

}  // namespace platform
