#pragma once

#include <sys/types.h>
#include <string>
#include <vector>

/// What the simulator needs of the system: scratch folders and processes of its own. The game
/// keeps its state in statics, so every simulated start is a process of its own.
namespace sim_process {

/// A temporary folder removed again when it goes out of scope: in memory where the system has
/// it (the game saves as it goes, and a disk's syncs would cost more than the whole game).
class TempFolder {
public:
    explicit TempFolder(const std::string& prefix);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

/// Starts this program again with `args` (without the program name), its standard output and
/// error to `outputFile` when given; throws std::runtime_error when it cannot be started.
pid_t Spawn(const std::vector<std::string>& args, const std::string& outputFile);
/// Waits for the process; its exit code, or -1 when it was killed.
int Wait(pid_t pid);

}  // namespace sim_process
