#pragma once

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

/// Parses one line; blank lines and lines starting with "#" give nothing.
/// Throws ScriptError naming lineNumber on anything malformed.
std::vector<Line> ParseLine(const std::string& text, int lineNumber);

/// Parses a whole script, stopping at the first malformed line.
std::vector<Line> ParseScript(std::istream& in);

}  // namespace script
