#pragma once

#include <cstddef>
#include <istream>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

/// One line of a headless automation script, already checked. Block operands are a block
/// index, or "start" / "trash" for the track start and the trash bin.
namespace script {

struct Frames {
    int count;
};
struct Wait {
    double seconds;
};
struct Tap {
    std::string path;
};
struct Drag {
    std::string from;
    std::string to;
};
struct Press {
    int block;
};
struct Release {
    int block;
};
struct Background {
    double seconds;
};
struct Ad {
    std::string outcome;  // "complete", "skip", "fail" or "unavailable"
};
struct Purchase {
    std::string outcome;  // "complete", "cancel" or "fail"
};
/// Offers completed on the offerwall: the service's balance grows by `amount`.
struct OfferwallCredit {
    int amount;
};
struct Dump {};
/// What the Escape key does on the desktop: closes the topmost window, or asks whether to quit.
struct Escape {};

using Command = std::variant<Frames, Wait, Tap, Drag, Press, Release, Background, Ad, Purchase,
                             OfferwallCredit, Dump, Escape>;

struct Line {
    int number;  // 1-based line number in the script
    Command command;
};

/// A script line that cannot be run; the message names the line and what is wrong with it.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The longest line a script may have, and the most a whole script may hold, in bytes: a script
/// is a short list of commands, so anything longer (a device, a binary) is refused early
/// instead of read into memory.
inline constexpr std::size_t MaxLineBytes = 64 * 1024;
inline constexpr std::size_t MaxScriptBytes = 16 * 1024 * 1024;
/// How much of a malformed line an error message quotes.
inline constexpr std::size_t QuotedBytes = 80;

/// Reads a script line by line within the limits above; a line's final "\r" is dropped.
class LineReader {
public:
    explicit LineReader(std::istream& in) : in_(in) {}
    /// The next line into text; false at the end of the script. Throws ScriptError naming the
    /// line when it or the script is too long.
    bool Next(std::string& text);
    /// The number of the line Next() gave last, from 1.
    int number() const { return number_; }

private:
    std::istream& in_;
    int number_ = 0;
    std::size_t total_ = 0;
};

/// Parses one line; blank lines and lines starting with "#" give nothing.
/// Throws ScriptError naming lineNumber on anything malformed.
std::vector<Line> ParseLine(const std::string& text, int lineNumber);

/// Parses a whole script, stopping at the first malformed line.
std::vector<Line> ParseScript(std::istream& in);

}  // namespace script
