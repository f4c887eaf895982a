/*
 * Turns script text into checked commands: LineReader cuts the stream into lines within the size
 * limits, ParseLine splits a line into words and builds the command its first word names, and
 * ParseScript collects the results. Malformed or oversized input ends in a ScriptError, so a
 * caller of ParseScript gets the whole list or none of it. Operands are checked for form and range
 * alone; whether a block or a tapped path exists is not looked at here.
 */
#include "scene/script/HeadlessScript.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string_view>

#include "platform/services/InvariantNumbers.h"

namespace script {
namespace {

constexpr int MaxFrames = 100000000;
constexpr double MaxSeconds = 10.0 * 365 * 24 * 3600;

/// The start of a line for a message, so a huge or binary line does not flood the error.
std::string Quote(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : std::string_view(text).substr(0, QuotedBytes)) {
        // Control bytes (a binary fed as a script) are shown, not sent to the terminal.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned char>(c));
            quoted += escaped;
        } else {
            quoted += c;
        }
    }
    quoted += '"';
    if (text.size() > QuotedBytes) {
        quoted += "... (" + std::to_string(text.size()) + " bytes)";
    }
    return quoted;
}

[[noreturn]] void Fail(int lineNumber, const std::string& text, const std::string& why) {
    throw ScriptError("script line " + std::to_string(lineNumber) + " (" + Quote(text) +
                      "): " + why);
}

// Splits at runs of whitespace and knows no quoting, so an operand such as a tap path cannot
// contain a space.
std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

// The number must fill the whole word: in "12x" parsing ends before the x, so the word is refused.
bool ToInt(const std::string& word, int& out) {
    auto [end, error] = platform::FromChars(word.data(), word.data() + word.size(), out);
    return error == std::errc() && end == word.data() + word.size();
}

// Besides filling the word, the value must be finite and lie from 0 to MaxSeconds, which is
// 315360000.
bool ToSeconds(const std::string& word, double& out) {
    auto [end, error] = platform::FromChars(word.data(), word.data() + word.size(), out);
    return error == std::errc() && end == word.data() + word.size() && std::isfinite(out) &&
           out >= 0 && out <= MaxSeconds;
}

bool IsBlockOperand(const std::string& word) {
    int index = 0;
    return word == "start" || word == "trash" || (ToInt(word, index) && index >= 0);
}

}  // namespace

std::vector<Line> ParseLine(const std::string& text, int lineNumber) {
    const std::vector<std::string> words = Words(text);
    // A word read with >> is not empty, so front() is valid once the list has an entry. A "#"
    // after leading spaces also makes a comment, but one after a command counts as an operand.
    if (words.empty() || words.front().front() == '#') {
        return {};
    }
    const std::string& verb = words.front();
    // The verb is not part of the count: "drag 3 trash" has three words for a count of 2.
    auto expectOperands = [&](size_t count, const char* usage) {
        if (words.size() != count + 1) {
            Fail(lineNumber, text, std::string("expected ") + usage);
        }
    };
    Command command;
    if (verb == "frames") {
        expectOperands(1, "frames N");
        int count = 0;
        if (!ToInt(words[1], count) || count < 0 || count > MaxFrames) {
            Fail(lineNumber, text, "frame count must be a whole number from 0 to 100000000");
        }
        command = Frames{count};
    } else if (verb == "wait" || verb == "background") {
        expectOperands(1, verb == "wait" ? "wait SECONDS" : "background SECONDS");
        double seconds = 0;
        if (!ToSeconds(words[1], seconds)) {
            Fail(lineNumber, text, "seconds must be a number from 0 to ten years");
        }
        if (verb == "wait") {
            command = Wait{seconds};
        } else {
            command = Background{seconds};
        }
    } else if (verb == "tap") {
        expectOperands(1, "tap PATH");
        command = Tap{words[1]};
    } else if (verb == "drag") {
        expectOperands(2, "drag FROM TO");
        if (!IsBlockOperand(words[1]) || !IsBlockOperand(words[2])) {
            Fail(lineNumber, text, "drag takes block indexes, \"start\" or \"trash\"");
        }
        command = Drag{words[1], words[2]};
    } else if (verb == "press" || verb == "release") {
        expectOperands(1, verb == "press" ? "press I" : "release I");
        int block = 0;
        if (!ToInt(words[1], block) || block < 0) {
            Fail(lineNumber, text, "block index must be a whole number from 0");
        }
        if (verb == "press") {
            command = Press{block};
        } else {
            command = Release{block};
        }
    } else if (verb == "ad") {
        expectOperands(1, "ad complete|skip|fail|unavailable");
        if (words[1] != "complete" && words[1] != "skip" && words[1] != "fail" &&
            words[1] != "unavailable") {
            Fail(lineNumber, text, "ad outcome must be complete, skip, fail or unavailable");
        }
        command = Ad{words[1]};
    } else if (verb == "purchase") {
        expectOperands(1, "purchase complete|cancel|fail");
        if (words[1] != "complete" && words[1] != "cancel" && words[1] != "fail") {
            Fail(lineNumber, text, "purchase outcome must be complete, cancel or fail");
        }
        command = Purchase{words[1]};
    } else if (verb == "offerwall") {
        expectOperands(2, "offerwall credit AMOUNT");
        int amount = 0;
        if (words[1] != "credit" || !ToInt(words[2], amount) || amount < 1) {
            Fail(lineNumber, text, "offerwall takes \"credit\" and a whole amount from 1");
        }
        command = OfferwallCredit{amount};
    } else if (verb == "escape") {
        expectOperands(0, "escape with nothing after it");
        command = Escape{};
    } else if (verb == "undo") {
        expectOperands(0, "undo with nothing after it");
        command = Undo{};
    } else if (verb == "dump") {
        expectOperands(0, "dump with nothing after it");
        command = Dump{};
    } else {
        Fail(lineNumber, text, "unknown command " + Quote(verb));
    }
    return {Line{lineNumber, std::move(command)}};
}

// Takes bytes straight from the stream buffer, so both limits act while a line is still being
// read; std::getline would first store a line of any length.
bool LineReader::Next(std::string& text) {
    text.clear();
    std::streambuf* source = in_.rdbuf();
    if (source == nullptr || !in_.good()) {
        return false;
    }
    bool any = false;
    for (;;) {
        const int c = source->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            // Reading from the buffer leaves the stream's flags alone, so the end is recorded by
            // hand; the next call then stops at the good() test.
            in_.setstate(std::ios::eofbit);
            break;
        }
        // Tells an empty line, which is returned and numbered, from the end of the input. A last
        // line without a newline is returned as well.
        any = true;
        // Newlines count too: byte 16777216 is accepted and the one after it throws. number_ still
        // holds the previous line at this point, hence the + 1 in the messages.
        if (++total_ > MaxScriptBytes) {
            throw ScriptError("script line " + std::to_string(number_ + 1) +
                              ": the script is longer than " +
                              std::to_string(MaxScriptBytes / (1024 * 1024)) + " MB");
        }
        if (c == '\n') {
            break;
        }
        // Tested after the newline, so a line of exactly 65536 bytes passes if its newline comes
        // next. A final "\r" takes up one of those bytes.
        if (text.size() == MaxLineBytes) {
            throw ScriptError("script line " + std::to_string(number_ + 1) + " (" + Quote(text) +
                              "): the line is longer than " + std::to_string(MaxLineBytes / 1024) +
                              " KB");
        }
        text.push_back(char(c));
    }
    if (!any) {
        return false;
    }
    ++number_;
    if (!text.empty() && text.back() == '\r') {
        text.pop_back();
    }
    return true;
}

std::vector<Line> ParseScript(std::istream& in) {
    std::vector<Line> lines;
    LineReader reader(in);
    for (std::string text; reader.Next(text);) {
        // Blank and comment lines give no Line but still advance the number: a "dump" below one
        // comment line gets number 2.
        const int number = reader.number();
        for (Line& line : ParseLine(text, number)) {
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

}  // namespace script
