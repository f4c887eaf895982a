/*
 * Reads balance tables from XML resources and turns their cells into numbers. Whole-table and
 * single-row reads both go through TableElement, which loads or reuses the parsed document, checks
 * its root element and updates the row counter if one is registered. The rows handed out are
 * copies, so they stay valid after Reset. The typed getters then parse a cell with the Read
 * functions, whose three-way result decides between the value, a quiet default and a logged
 * default. The document cache, the current document and the counter are static state without
 * locking, so calls from several threads need outside synchronization.
 */
#include "core/GlobalKeyValue.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <set>

#include "core/XmlText.h"
#include "platform/services/IAssets.h"
#include "platform/services/InvariantNumbers.h"
#include "platform/services/Services.h"

// Not an owner: it points into a document held by LoadFormXmlDic. The map stores unique_ptrs, so
// adding tables never moves a document.
const pugi::xml_document* GlobalKeyValue::curXmlDoc = nullptr;
std::map<std::string, std::unique_ptr<pugi::xml_document>, std::less<>>
    GlobalKeyValue::LoadFormXmlDic;

namespace {

// The table whose every read writes its row count, and where (CountRowsOf).
std::string countedTable;
// Null switches counting off. The int belongs to the caller and must live until another
// CountRowsOf call or Reset replaces the pointer.
int* countedRows = nullptr;

// The result is a view into the caller's text, so it must not outlive it. The casts are needed
// because std::isspace is undefined for negative char values.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    return text;
}

// Looks at direct children only: called on a table it checks the rows, called on a row it checks
// the cells. Comments count as foreign content too, since LoadDataXml keeps them in the tree.
void RequireOnlyElements(const pugi::xml_node& node, std::string_view table) {
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() != pugi::node_element) {
            throw ConfigError("table " + std::string(table) + ": element " + node.name() +
                              " holds something other than elements");
        }
    }
}

ConfigRow ReadRow(const pugi::xml_node& rowNode, std::string_view table) {
    RequireOnlyElements(rowNode, table);
    ConfigRow row;
    row.table = table;
    row.key = rowNode.name();
    for (const pugi::xml_node& cell : rowNode.children()) {
        // emplace leaves an existing cell alone and reports false, which is how a repeated column
        // is noticed instead of one value silently winning.
        if (!row.cells.emplace(cell.name(), InnerText(cell)).second) {
            throw ConfigError("table " + std::string(table) + ", row " + row.key + ": column " +
                              cell.name() + " appears twice");
        }
    }
    return row;
}

pugi::xml_node TableElement(std::string_view _root) {
    GlobalKeyValue::LoadDataXml(_root);
    pugi::xml_node table;
    if (GlobalKeyValue::curXmlDoc != nullptr) {
        // For a table that isn't shipped, LoadDataXml leaves the previous table's document
        // current. Looking up the root by name then finds nothing, so the caller gets the
        // ConfigError below and not rows of another table.
        table = GlobalKeyValue::curXmlDoc->child(std::string(_root).c_str());
    }
    if (!table) {
        throw ConfigError("table " + std::string(_root) + " is missing (config/" +
                          std::string(_root) + ")");
    }
    // Runs on every read, including those served from the cache and those that want a single row.
    if (countedRows && _root == countedTable) {
        // Only elements are rows; anything else in the table is refused by the whole-table read.
        int rows = 0;
        for (const pugi::xml_node& row : table.children()) {
            rows += row.type() == pugi::node_element ? 1 : 0;
        }
        *countedRows = rows;
    }
    return table;
}

// out is written only on success, so callers keep their preset value otherwise. The whole trimmed
// text must be consumed: "12a" is NotANumber, while "3000000000" read into an int is OutOfRange.
template <typename Number>
NumberText ReadWhole(std::string_view text, Number& out) {
    text = Trim(text);
    // The parser takes no leading plus, so one is removed here. It stays in front of a minus,
    // which keeps "+-5" from being read as -5.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') {
        text.remove_prefix(1);
    }
    Number value{};
    auto [end, error] = platform::FromChars(text.data(), text.data() + text.size(), value);
    if (text.empty() || end != text.data() + text.size() ||
        (error != std::errc() && error != std::errc::result_out_of_range)) {
        return NumberText::NotANumber;
    }
    if (error == std::errc::result_out_of_range) {
        return NumberText::OutOfRange;
    }
    out = value;
    return NumberText::Number;
}

// Only logs; the caller returns the fallback itself. The column must exist, because At throws
// otherwise.
void LogOutOfRange(const ConfigRow& row, std::string_view column, std::string_view fallback) {
    platform::Services::Log().Error("table " + row.table + ", row " + row.key + ": column " +
                                    std::string(column) + " holds \"" + row.At(column) +
                                    "\", which is out of range; using " + std::string(fallback));
}

}  // namespace

void GlobalKeyValue::LoadDataXml(std::string_view _root) {
    auto cached = LoadFormXmlDic.find(_root);
    if (cached != LoadFormXmlDic.end()) {
        curXmlDoc = cached->second.get();
        return;
    }
    std::optional<std::string> text =
        platform::Services::Get<platform::IAssets>().LoadText("config/" + std::string(_root));
    if (!text) {
        return;
    }
    auto document = std::make_unique<pugi::xml_document>();
    pugi::xml_parse_result parsed = document->load_buffer(
        text->data(), text->size(), pugi::parse_default | pugi::parse_comments);
    // Throwing here leaves both the cache and curXmlDoc unchanged, so a malformed table is never
    // cached and is parsed again on the next request.
    if (!parsed) {
        throw ConfigError("table " + std::string(_root) + " is not well-formed XML: " +
                          parsed.description() + " at offset " + std::to_string(parsed.offset));
    }
    // The raw pointer has to be taken before the move below, which empties document.
    curXmlDoc = document.get();
    LoadFormXmlDic.emplace(std::string(_root), std::move(document));
}

std::vector<ConfigRow> GlobalKeyValue::GetXmlData(std::string_view _root) {
    pugi::xml_node table = TableElement(_root);
    RequireOnlyElements(table, _root);
    std::vector<ConfigRow> rows;
    for (const pugi::xml_node& rowNode : table.children()) {
        rows.push_back(ReadRow(rowNode, _root));
    }
    return rows;
}

int GlobalKeyValue::RowCount(std::string_view _root) {
    pugi::xml_node table = TableElement(_root);
    // The same check as in GetXmlData, so every child counted is an element. The cells inside the
    // rows are not checked here.
    RequireOnlyElements(table, _root);
    return int(std::distance(table.children().begin(), table.children().end()));
}

ConfigRow GlobalKeyValue::GetXmlDataByKey(std::string_view _root, std::string_view _name) {
    pugi::xml_node table = TableElement(_root);
    // child returns the first element of that name, so a later row with the same name is never
    // reached. Only the row found is checked for foreign content, not the rest of the table.
    pugi::xml_node rowNode = table.child(std::string(_name).c_str());
    if (!rowNode) {
        throw ConfigError("table " + std::string(_root) + ": no row " + std::string(_name));
    }
    return ReadRow(rowNode, _root);
}

// A column that is absent throws from At; the default covers only a cell that is present but
// unusable. Empty or non-numeric text gives it quietly, an out-of-range number with a log entry.
int GlobalKeyValue::GetIntDataByKey(const ConfigRow& _dic, std::string_view key, int value) {
    int parsed = 0;
    switch (ReadInt(_dic.At(key), parsed)) {
        case NumberText::Number:
            return parsed;
        case NumberText::OutOfRange:
            LogOutOfRange(_dic, key, std::to_string(value));
            break;
        case NumberText::NotANumber:
            break;
    }
    return value;
}

float GlobalKeyValue::GetFloatDataByKey(const ConfigRow& _dic, std::string_view key, int value) {
    double parsed = 0;
    switch (ReadDouble(_dic.At(key), parsed)) {
        case NumberText::Number:
            // A cell such as "1e39" fits a double but not a float, and converting it would be
            // undefined, so it falls through to the out-of-range case.
            if (std::fabs(parsed) <= std::numeric_limits<float>::max()) {
                return static_cast<float>(parsed);
            }
            [[fallthrough]];
        case NumberText::OutOfRange:
            LogOutOfRange(_dic, key, std::to_string(value));
            break;
        case NumberText::NotANumber:
            break;
    }
    return static_cast<float>(value);
}

double GlobalKeyValue::GetDoubleDataByKey(const ConfigRow& _dic, std::string_view key, int value) {
    double parsed = 0;
    switch (ReadDouble(_dic.At(key), parsed)) {
        case NumberText::Number:
            return parsed;
        case NumberText::OutOfRange:
            LogOutOfRange(_dic, key, std::to_string(value));
            break;
        case NumberText::NotANumber:
            break;
    }
    return static_cast<double>(value);
}

int GlobalKeyValue::GetUnitsDataByKey(const ConfigRow& _dic, std::string_view key, int value) {
    const int units = GetIntDataByKey(_dic, key, value);
    // Zero passes here and becomes 1 in the BigNumber constructor. A cell of "-1" is logged and
    // replaced by the default.
    if (units < 0 || units > BigNumber::MaxUnits) {
        LogOutOfRange(_dic, key, std::to_string(value));
        return value;
    }
    return units;
}

BigNumber GlobalKeyValue::GetBigNumberByKey(const ConfigRow& _dic, std::string_view key,
                                            std::string_view unitKey, int defaultUnits) {
    // With cells "1,500" and "2" the result is 1500 × 1000^1, or 1 500 000. An unusable mantissa
    // gives zero, whatever the exponent.
    return BigNumber(GetDoubleDataByKey(_dic, key, 0),
                     GetUnitsDataByKey(_dic, unitKey, defaultUnits));
}

// The name is copied, so the caller's view may go away. Nothing is written to *rows until the
// table is next read.
void GlobalKeyValue::CountRowsOf(std::string_view _root, int* rows) {
    countedTable = rows ? std::string(_root) : std::string();
    countedRows = rows;
}

void GlobalKeyValue::Reset() {
    // Cleared along with the cache, since the document it points to is destroyed by the next line.
    curXmlDoc = nullptr;
    LoadFormXmlDic.clear();
    CountRowsOf({}, nullptr);
}

// Whole numbers take no grouping: "1,000" is NotANumber here, while ReadDouble reads it as 1000.
NumberText ReadInt(std::string_view text, int& out) {
    return ReadWhole(text, out);
}

NumberText ReadLong(std::string_view text, long long& out) {
    return ReadWhole(text, out);
}

NumberText ReadDouble(std::string_view text, double& out) {
    text = Trim(text);
    std::string plain;
    plain.reserve(text.size());
    for (char c : text) {
        // Every comma is dropped wherever it stands, so "12,346.5" gives 12346.5 and "1,5" gives
        // 15; only the point marks decimals.
        if (c != ',') {  // digit grouping
            plain.push_back(c);
        }
    }
    std::string_view digits = plain;
    if (digits.size() > 1 && digits.front() == '+' && digits[1] != '-') {
        digits.remove_prefix(1);
    }
    double value = 0;
    auto [end, error] = platform::FromChars(digits.data(), digits.data() + digits.size(), value);
    // The empty test also catches a text of nothing but commas, which is empty once they are
    // dropped.
    if (digits.empty() || end != digits.data() + digits.size() ||
        (error != std::errc() && error != std::errc::result_out_of_range)) {
        return NumberText::NotANumber;
    }
    // "inf", "nan", "1e999" and "1e-999" are numbers to the parser but no amount the game can
    // hold.
    if (error == std::errc::result_out_of_range || !std::isfinite(value)) {
        return NumberText::OutOfRange;
    }
    out = value;
    return NumberText::Number;
}

// Folds NotANumber and OutOfRange into false; out keeps its earlier value in both cases.
bool ParseInt(std::string_view text, int& out) {
    return ReadInt(text, out) == NumberText::Number;
}

bool ParseLong(std::string_view text, long long& out) {
    return ReadLong(text, out) == NumberText::Number;
}

bool ParseDouble(std::string_view text, double& out) {
    return ReadDouble(text, out) == NumberText::Number;
}
