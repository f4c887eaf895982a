/*
 * Builds the buff records from a configuration table when their file is first created, and
 * afterwards serves them from an XML tree in memory. Loading keeps the table in a shared list,
 * because the callback that produces the first content takes no arguments and reads it from there.
 * Reading converts the elements to new objects, and writing finds its element by the buff id.
 */
#include "core/ManagerBuff.h"

#include "core/XmlManager.h"

namespace {

constexpr int LockedState = 2;

XmlManager::RecordFields Fields(const ModelBuff& record) {
    return {{"BuffId", std::to_string(record.BuffId)},
            {"BuffLv", std::to_string(record.BuffLv)},
            {"BuffState", std::to_string(record.BuffState)},
            {"BuffType", std::to_string(record.BuffType)}};
}

// Each row becomes one element, named after its id cell: "7" gives "Buff7". SetBuffXmlData builds
// the name from the integer instead, so the two agree as long as the cell is a plain decimal
// without leading zeros. The state does not come from the table: each new record starts as locked.
std::string InitialContent() {
    std::vector<std::pair<std::string, XmlManager::RecordFields>> records;
    for (const ConfigRow& row : ManagerBuff::buffConfigList) {
        // The table's cells are copied as text, just as they stand.
        records.emplace_back("Buff" + row.At("BuffId"),
                             XmlManager::RecordFields{{"BuffId", row.At("BuffId")},
                                                      {"BuffLv", row.At("BuffLv")},
                                                      {"BuffState", std::to_string(LockedState)},
                                                      {"BuffType", row.At("BuffType")}});
    }
    return XmlManager::BuildDocument(ManagerBuff::_root, records);
}

}  // namespace

void ManagerBuff::LoadBuffInfoXml(const std::vector<ConfigRow>& list) {
    // Must precede the open call, which may run InitialContent over this list. It is a copy, so
    // the caller's list need not outlive the call.
    buffConfigList = list;
    XmlManager::OpenRecordFile(path, {_root, {"BuffId", "BuffLv", "BuffState", "BuffType"}},
                               persistentDataPath, XelRoot, InitialContent);
}

std::vector<std::shared_ptr<ModelBuff>> ManagerBuff::GetBuffXmlData() {
    std::vector<std::shared_ptr<ModelBuff>> records;
    if (persistentDataPath.empty()) {
        return records;
    }
    for (const pugi::xml_node& element : XmlManager::RecordRoot(XelRoot).children()) {
        // Nodes other than elements carry no record.
        if (element.type() != pugi::node_element) {
            continue;
        }
        // A new object per element and per call: changing one alters neither the tree nor the
        // result of another call.
        auto record = std::make_shared<ModelBuff>();
        record->BuffId = XmlManager::ReadIntField(element, "BuffId", persistentDataPath);
        record->BuffLv = XmlManager::ReadIntField(element, "BuffLv", persistentDataPath);
        record->BuffState = XmlManager::ReadIntField(element, "BuffState", persistentDataPath);
        record->BuffType = XmlManager::ReadIntField(element, "BuffType", persistentDataPath);
        records.push_back(std::move(record));
    }
    return records;
}

void ManagerBuff::SetBuffXmlData(const ModelBuff& record) {
    XmlManager::WriteRecord(persistentDataPath, XelRoot, "Buff" + std::to_string(record.BuffId),
                            Fields(record));
}

// The table goes too; the next load supplies it again.
void ManagerBuff::Reset() {
    persistentDataPath.clear();
    XelRoot.reset();
    buffConfigList.clear();
}
