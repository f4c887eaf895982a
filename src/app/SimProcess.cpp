/*
 * Makes scratch folders that delete themselves and runs further copies of this same program as
 * child processes. A pid from Spawn goes to Wait once, which collects the exit code and lets the
 * system drop its record of the child. Failures while setting up throw; cleaning up stays silent.
 */
#include "app/SimProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <stdexcept>

extern char** environ;

namespace sim_process {

TempFolder::TempFolder(const std::string& prefix) {
    std::error_code error;
    const std::filesystem::path root = std::filesystem::is_directory("/dev/shm", error)
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    std::string pattern = (root / (prefix + "-XXXXXX")).string();
    // mkdtemp replaces the six X's in place, so pattern holds the real, unique name only after
    // this call.
    if (!mkdtemp(pattern.data())) {
        throw std::runtime_error("cannot make a temporary folder");
    }
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

pid_t Spawn(const std::vector<std::string>& args, const std::string& outputFile) {
    std::error_code error;
    const std::string self = std::filesystem::read_symlink("/proc/self/exe", error).string();
    if (error) {
        throw std::runtime_error("cannot find the program to start a simulation");
    }
    std::vector<char*> argv;
    // The array borrows the strings of self and args, which outlive the posix_spawn call.
    argv.push_back(const_cast<char*>(self.c_str()));
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!outputFile.empty()) {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // File actions run in order: stdout must already be the file when stderr becomes its copy.
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    }
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        throw std::runtime_error("cannot start a simulation");
    }
    return pid;
}

int Wait(pid_t pid) {
    int status = 0;
    // A signal can interrupt the wait with EINTR before the child has ended, so it waits again.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            return -1;
        }
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace sim_process
