#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "core/BigNumber.h"
#include "core/ConfigRow.h"

/// The read-only balance tables, each the resource "config/<Table>". A table is parsed once per
/// process and cached; rows come out as fresh ConfigRow maps that the caller owns.
/// A missing table, row or column throws ConfigError naming it.
class GlobalKeyValue {
public:
    /// The document of the table loaded last (null before the first load).
    static const pugi::xml_document* curXmlDoc;
    /// Every table parsed so far, by table name.
    static std::map<std::string, std::unique_ptr<pugi::xml_document>, std::less<>> LoadFormXmlDic;

    /// Makes curXmlDoc the table's document, parsing and caching it on first use. A table the
    /// game does not ship leaves curXmlDoc as it was.
    static void LoadDataXml(std::string_view _root);
    /// Every row of the table, in document order.
    static std::vector<ConfigRow> GetXmlData(std::string_view _root);
    /// The number of rows of the table, as GetXmlData(_root).size() says it without reading
    /// them.
    static int RowCount(std::string_view _root);
    /// The row whose element is named _name.
    static ConfigRow GetXmlDataByKey(std::string_view _root, std::string_view _name);

    /// The cell parsed as an integer (optional sign, surrounding white space), else the default.
    static int GetIntDataByKey(const ConfigRow& _dic, std::string_view key, int value);
    /// The cell parsed as a float (decimal point, exponent and "," grouping allowed), else the
    /// default.
    static float GetFloatDataByKey(const ConfigRow& _dic, std::string_view key, int value);
    static double GetDoubleDataByKey(const ConfigRow& _dic, std::string_view key, int value);
    /// A big-number exponent cell ("PriceUnit", "Units"): an int like GetIntDataByKey, but one
    /// below 0 or above BigNumber::MaxUnits is a broken cell, logged and replaced by the default.
    static int GetUnitsDataByKey(const ConfigRow& _dic, std::string_view key, int value);
    /// A big number of two columns: the mantissa (a double, 0 when it does not parse) and its
    /// exponent, read with GetUnitsDataByKey.
    static BigNumber GetBigNumberByKey(const ConfigRow& _dic, std::string_view key,
                                       std::string_view unitKey, int defaultUnits);

    /// Every read of the table _root (whole or one row) writes its number of rows to *rows:
    /// the game learns its highest level from the level table this way. One table at a time;
    /// nullptr counts none.
    static void CountRowsOf(std::string_view _root, int* rows);

    /// Forgets every parsed table and the counted table (tests, a fresh start).
    static void Reset();
};

/// Locale-independent number parsing shared by the tables, the records and the stored texts.
/// Each gives nothing when the text is not a number, or a number outside its type: a whole
/// number beyond the type's range, or a double that is infinite, not a number ("inf", "nan")
/// or beyond the double range ("1e999").
bool ParseInt(std::string_view text, int& out);
bool ParseLong(std::string_view text, long long& out);
bool ParseDouble(std::string_view text, double& out);

/// What a text holds, for callers that log a number out of range but stay quiet about an
/// empty or non-numeric text (which is an ordinary "use the default").
enum class NumberText { Number, NotANumber, OutOfRange };
NumberText ReadInt(std::string_view text, int& out);
NumberText ReadLong(std::string_view text, long long& out);
NumberText ReadDouble(std::string_view text, double& out);
