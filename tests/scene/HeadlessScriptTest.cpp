/*
 * Feeds small scripts to the headless script parser and checks the typed commands that come back,
 * or the text of the ScriptError that stops it. Most tests stay in memory: a string goes through
 * ParseScript or ParseLine, and the resulting lines are unpacked with std::get, which throws if
 * the command is of another kind. The size caps are probed from both sides, with input just over a
 * limit and input that still fits. The last test runs the built program in a shell instead, so
 * that its exit code and printed output are covered too.
 */
#include "scene/script/HeadlessScript.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

TEST(HeadlessScript, ReadsEveryCommandOfAScript) {
    std::istringstream in(
        "# a new player's first minute\n"
        "frames 10\n"
        "\n"
        "wait 1.5\n"
        "tap Canvas/Shop/BuyBtn\n"
        "drag 0 start\n"
        "drag 3 trash\n"
        "press 2\r\n"
        "release 2\n"
        "background 3600\n"
        "ad skip\n"
        "purchase complete\n"
        "dump\n");
    std::vector<script::Line> lines = script::ParseScript(in);

    // Thirteen lines go in and eleven come out: the comment and the blank line yield no command
    // but still count, so "frames 10" is number 2 and "dump" number 13.
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(std::get<script::Frames>(lines[0].command).count, 10);
    EXPECT_EQ(lines[0].number, 2);
    EXPECT_DOUBLE_EQ(std::get<script::Wait>(lines[1].command).seconds, 1.5);
    EXPECT_EQ(std::get<script::Tap>(lines[2].command).path, "Canvas/Shop/BuyBtn");
    // Both ends of a drag stay text, since an end may be a word such as "start" or "trash" as well
    // as a block number; press and release hold an int.
    EXPECT_EQ(std::get<script::Drag>(lines[3].command).to, "start");
    EXPECT_EQ(std::get<script::Drag>(lines[4].command).from, "3");
    // This line ended in "\r\n", so the carriage return must not spoil the number.
    EXPECT_EQ(std::get<script::Press>(lines[5].command).block, 2);
    EXPECT_EQ(std::get<script::Release>(lines[6].command).block, 2);
    EXPECT_DOUBLE_EQ(std::get<script::Background>(lines[7].command).seconds, 3600);
    EXPECT_EQ(std::get<script::Ad>(lines[8].command).outcome, "skip");
    EXPECT_EQ(std::get<script::Purchase>(lines[9].command).outcome, "complete");
    EXPECT_TRUE(std::holds_alternative<script::Dump>(lines[10].command));
    EXPECT_EQ(lines[10].number, 13);
}

TEST(HeadlessScript, MalformedLinesStopWithTheirLineNumber) {
    const char* bad[] = {
        "frames",  "frames -1", "frames ten",    "wait",       "wait -2",   "wait nan",
        "tap",     "tap a b",   "drag 1",        "drag 1 sky", "drag -1 2", "press x",
        "release", "ad maybe",  "purchase skip", "dump now",   "jump 3",    "background inf",
    };
    for (const char* text : bad) {
        std::istringstream in(std::string("frames 1\n") + text + "\n");
        try {
            script::ParseScript(in);
            ADD_FAILURE() << "accepted: " << text;
        } catch (const script::ScriptError& error) {
            EXPECT_NE(std::string(error.what()).find("line 2"), std::string::npos) << error.what();
        }
    }
}

}  // namespace

namespace {

TEST(HeadlessScript, PurchaseTakesCompleteCancelOrFail) {
    for (const char* outcome : {"complete", "cancel", "fail"}) {
        std::vector<script::Line> lines = script::ParseLine(std::string("purchase ") + outcome, 1);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(std::get<script::Purchase>(lines[0].command).outcome, outcome);
    }
}

}  // namespace

namespace {

// Returns the parser's message, or an empty string if the script was accepted, which then fails
// the callers' searches for a phrase.
std::string ErrorOf(const std::string& scriptText) {
    std::istringstream in(scriptText);
    try {
        script::ParseScript(in);
    } catch (const script::ScriptError& error) {
        return error.what();
    }
    return "";
}

TEST(HeadlessScript, ALineLongerThanTheCapStopsTheScriptQuotingOnlyItsStart) {
    const std::string error =
        ErrorOf("frames 1\ntap " + std::string(script::MaxLineBytes, 'x') + "\n");
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    EXPECT_NE(error.find("longer than 64 KB"), std::string::npos) << error;
    EXPECT_LT(error.size(), 200u);
}

TEST(HeadlessScript, AScriptLongerThanTheCapStopsBeforeItIsAllRead) {
    std::string lines;
    // Each line is 9 bytes, far below the line cap, so only the cap on the whole script can stop
    // this one.
    while (lines.size() <= script::MaxScriptBytes) {
        lines += "frames 0\n";
    }
    const std::string error = ErrorOf(lines);
    EXPECT_NE(error.find("longer than 16 MB"), std::string::npos) << error;
}

TEST(HeadlessScript, AMalformedLongLineIsQuotedOnlyUpToAShortLength) {
    const std::string error = ErrorOf("jump" + std::string(10000, 'y') + "\n");
    EXPECT_NE(error.find("line 1"), std::string::npos) << error;
    // "jump" and 10000 letters make 10004 bytes: the message gives the full length though it
    // quotes only a part.
    EXPECT_NE(error.find("(10004 bytes)"), std::string::npos) << error;
    EXPECT_LT(error.size(), 2 * script::QuotedBytes + 120) << error;
}

TEST(HeadlessScript, ALineJustUnderTheCapIsReadWhole) {
    // With the 4 bytes of "tap " the line is exactly MaxLineBytes long, and it ends without a
    // newline.
    std::istringstream in("tap " + std::string(script::MaxLineBytes - 4, 'p'));
    const std::vector<script::Line> lines = script::ParseScript(in);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(std::get<script::Tap>(lines[0].command).path.size(), script::MaxLineBytes - 4);
}

}  // namespace

#include "support/HeadlessRun.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
// GCC defines the macro, Clang answers through __has_feature; that call sits in its own nested #if
// because a preprocessor lacking it could not parse the condition.
constexpr bool AddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool AddressSanitizer = true;
#else
constexpr bool AddressSanitizer = false;
#endif
#else
constexpr bool AddressSanitizer = false;
#endif

TEST(HeadlessScript, AnEndlessScriptFileStopsWithAnErrorInsteadOfFillingMemory) {
    testing_support::TempFolder folder;
    // A cap on memory keeps a reader that ignores its limit from taking the machine; the
    // address sanitizer reserves terabytes of address space up front, so it runs without one.
    const std::string limit = AddressSanitizer ? "" : "ulimit -v 4000000; ";
    // /dev/zero never ends and holds no newline, so the line cap has to stop the read. The echo
    // adds the program's exit code to the captured output.
    const std::string output = testing_support::RunCommand(
        limit + LAPDOGS_BINARY + " --headless --data-dir " + folder.Path() + " --assets " +
        LAPDOGS_ASSETS_DIR + " --script /dev/zero 2>&1; echo \"exit=$?\"");
    EXPECT_NE(output.find("longer than 64 KB"), std::string::npos) << output.substr(0, 400);
    EXPECT_NE(output.find("exit=2"), std::string::npos) << output.substr(0, 400);
    EXPECT_LT(output.size(), 1000u);
}

}  // namespace
