#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

/// The whole save as one line of text, to move a game to another device (the desktop and the
/// browser read each other's): every stored value and every record file.
///
///     LAPDOGS-SAVE:<version>:<CRC-32 of the contents, 8 hex digits>:<Base64 of the contents>
///
/// The contents are JSON: {"settings": {key: {"int": n} | {"float": "text"} | {"string": s}},
/// "files": {record file name: its encrypted text}}. Blanks and line breaks anywhere in a pasted
/// code are ignored. A code of another game, a damaged one or one of a newer version is refused
/// whole, with a reason, and changes nothing.
class SaveCode {
public:
    static constexpr int Version = 1;
    static constexpr std::string_view Prefix = "LAPDOGS-SAVE:";
    /// The longest code read, in bytes; a save is a few tens of kilobytes.
    static constexpr std::size_t MaxBytes = 4 * 1024 * 1024;
    /// The record files a save consists of (names without the folder and ".xml").
    static const std::string RecordFiles[4];

    using Value = std::variant<int, float, std::string>;
    struct Save {
        std::map<std::string, Value> settings;
        std::map<std::string, std::string> files;
        bool operator==(const Save&) const = default;
    };

    enum class Problem { None, NotASaveCode, Damaged, Newer };
    struct Reading {
        Problem problem = Problem::None;
        Save save;
    };

    /// The code of a save.
    static std::string Encode(const Save& save);
    /// Reads a code; on a problem the save is empty.
    static Reading Decode(std::string_view code);
    /// The language-table key of the message a player sees for a problem.
    static std::string_view ProblemKey(Problem problem);

    /// The current save (everything committed first), from the settings store and the files.
    static Save Current();
    /// Replaces the whole save with `save` as one player action: every stored value not in it is
    /// deleted, every one in it written, every record file replaced, in one commit. The game's
    /// objects still hold the old save: start the game again afterwards.
    static void Replace(const Save& save);
    /// Reads a code and, when it has no problem, replaces the save with it; a code with a
    /// problem changes nothing. Returns the problem (None: replaced).
    static Problem Import(std::string_view code);
};
