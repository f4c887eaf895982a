#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

/// A packaging error in the game's data: a missing table, row or column, or a table that does
/// not have the expected shape. The game cannot run without its data, so this is not caught.
class ConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// One row of a balance table: column name to cell text. The table and row names travel with
/// the cells so that a missing column can be reported with both.
struct ConfigRow {
    std::string table;
    std::string key;
    std::map<std::string, std::string, std::less<>> cells;

    bool Has(std::string_view column) const { return cells.find(column) != cells.end(); }

    /// The cell text; throws ConfigError naming the table, the row and the column when the row
    /// has no such column.
    const std::string& At(std::string_view column) const {
        auto it = cells.find(column);
        if (it == cells.end()) {
            throw ConfigError("table " + table + ", row " + key + ": no column " +
                              std::string(column));
        }
        return it->second;
    }

    bool operator==(const ConfigRow&) const = default;
};
