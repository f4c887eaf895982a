/*
 * Runs the game through a shell pipe and turns its printed text into JSON values and plain numbers
 * that tests can compare.
 */
#include "support/HeadlessRun.h"

namespace testing_support {

std::string RunCommand(const std::string& command) {
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) {
        // A pipe that cannot be opened gives an empty string, without even the "exit=" line.
        return out;
    }
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) {
        out.append(buffer, n);
    }
    ::pclose(pipe);
    return out;
}

std::string RunSavedScript(const TempFolder& folder, const std::string& lines, int seed,
                           const std::string& now) {
    const std::string script = folder.File("script.txt");
    WriteFile(script, lines);
    return RunCommand(std::string(LAPDOGS_BINARY) + " --headless --seed " + std::to_string(seed) +
                      " --now " + now + " --data-dir " + folder.Path() + "/save --assets " +
                      LAPDOGS_ASSETS_DIR + " --script " + script + " 2>&1; echo \"exit=$?\"");
}

std::vector<nlohmann::json> Dumps(const std::string& output) {
    std::vector<nlohmann::json> dumps;
    std::size_t at = 0;
    while ((at = output.find('{', at)) != std::string::npos) {
        const std::size_t end = output.find('\n', at);
        dumps.push_back(nlohmann::json::parse(output.substr(at, end - at)));
        // Continues after the whole line, so braces nested inside a dump start no second one.
        at = end;
    }
    return dumps;
}

double Amount(const nlohmann::json& amount) {
    // Units count from 1: number 1.5 with units 3 is 1.5 * 1000^2 = 1500000.
    return amount["number"].get<double>() * std::pow(1000.0, amount["units"].get<int>() - 1);
}

}  // namespace testing_support
