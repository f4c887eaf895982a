#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/HeadlessRun.h"
#include "support/RecordWorld.h"

namespace {

// A headless game (the tests' runs, each morning of the simulator) is started again and again,
// so it loads only what it uses: no window, sound or HTTP library, and no drawing library until
// something is drawn (the simulator's charts draw, and their test shows they still do).
TEST(HeadlessStart, LoadsNoWindowOrDrawingLibrary) {
    testing_support::TempFolder folder;
    testing_support::WriteFile(folder.File("script.txt"), "frames 5\ndump\n");
    const std::string output = testing_support::RunCommand(
        "LD_DEBUG=libs LD_DEBUG_OUTPUT=" + folder.File("loader") + " " + LAPDOGS_BINARY +
        " --headless --tutorial-done --seed 1 --data-dir " + folder.File("data") + " --assets " +
        LAPDOGS_ASSETS_DIR + " --script " + folder.File("script.txt") + "; echo exit=$?");
    ASSERT_NE(output.find("exit=0"), std::string::npos) << output.substr(0, 400);

    // The loader writes one log per process, named after the process id.
    std::string loaded;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        if (entry.path().filename().string().starts_with("loader.")) {
            loaded += testing_support::ReadFile(entry.path().string());
        }
    }
    ASSERT_NE(loaded.find("libsqlite3"), std::string::npos) << "the loader's log names libraries";
    for (const char* library : {"libcairo", "libpixman", "libSDL2", "libcurl"}) {
        EXPECT_EQ(loaded.find(library), std::string::npos) << library;
    }
}

}  // namespace
