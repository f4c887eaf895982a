// The headless script reader: every line either parses into a command or stops the script
// with a ScriptError naming the line.

#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>

#include "FuzzSupport.h"
#include "scene/script/HeadlessScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in{std::string(fuzzing::Text(data, size))};
    try {
        const std::vector<script::Line> lines = script::ParseScript(in);
        for (const script::Line& line : lines) {
            FUZZ_REQUIRE(line.number >= 1);
            // Waits that pass the reader are times the driver can count frames for.
            if (const auto* wait = std::get_if<script::Wait>(&line.command)) {
                FUZZ_REQUIRE(std::isfinite(wait->seconds) && wait->seconds >= 0);
            }
            if (const auto* frames = std::get_if<script::Frames>(&line.command)) {
                FUZZ_REQUIRE(frames->count >= 0);
            }
        }
    } catch (const script::ScriptError&) {
    }
    return 0;
}
