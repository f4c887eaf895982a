/*
 * Keeps purchase counters per unit level, created from the unit table with zero counts and later
 * read and written through an XML tree in memory. Loading stores the table first, since the
 * content callback reads it from the shared list. Callers fetch the sorted records, change a
 * counter and pass the record back, which is what updates the stored element.
 */
#include "core/ManagerBuild.h"

#include <algorithm>

#include "core/XmlManager.h"

namespace {

XmlManager::RecordFields Fields(const ModelBuild& record) {
    return {{"BuildId", record.BuildId},
            {"BuildLv", std::to_string(record.BuildLv)},
            {"BuyNum", std::to_string(record.BuyNum)},
            {"HistoryHaveNum", std::to_string(record.HistoryHaveNum)}};
}

std::string InitialContent() {
    std::vector<std::pair<std::string, XmlManager::RecordFields>> records;
    for (const ConfigRow& row : ManagerBuild::buildConfigList) {
        // The table spells its column "BuildID" while the record field is "BuildId"; both
        // spellings are needed as they stand. A cell "4" gives the element "Build4", the same name
        // SetBuildXmlData forms from the text id.
        records.emplace_back("Build" + row.At("BuildID"),
                             XmlManager::RecordFields{{"BuildLv", row.At("BuildLv")},
                                                      {"BuildId", row.At("BuildID")},
                                                      {"BuyNum", "0"},
                                                      {"HistoryHaveNum", "0"}});
    }
    return XmlManager::BuildDocument(ManagerBuild::_root, records);
}

}  // namespace

void ManagerBuild::LoadBuildInfoXml(const std::vector<ConfigRow>& list) {
    // Assigned before opening, because InitialContent walks this list if the file has to be
    // created.
    buildConfigList = list;
    XmlManager::OpenRecordFile(path, {_root, {"BuildLv", "BuildId", "BuyNum", "HistoryHaveNum"}},
                               persistentDataPath, XelRoot, InitialContent);
}

// Levels are compared as integers, so 10 comes after 9, and records of equal level keep their file
// order. The sort moves pointers in the returned list and leaves the tree's order alone.
std::vector<std::shared_ptr<ModelBuild>> ManagerBuild::GetBuildXmlData() {
    std::vector<std::shared_ptr<ModelBuild>> records;
    if (persistentDataPath.empty()) {
        return records;
    }
    for (const pugi::xml_node& element : XmlManager::RecordRoot(XelRoot).children()) {
        // Skips nodes such as XML comments, which would have no fields.
        if (element.type() != pugi::node_element) {
            continue;
        }
        auto record = std::make_shared<ModelBuild>();
        record->BuildLv = XmlManager::ReadIntField(element, "BuildLv", persistentDataPath);
        record->BuildId = XmlManager::ReadTextField(element, "BuildId", persistentDataPath);
        record->BuyNum = XmlManager::ReadIntField(element, "BuyNum", persistentDataPath);
        record->HistoryHaveNum =
            XmlManager::ReadIntField(element, "HistoryHaveNum", persistentDataPath);
        records.push_back(std::move(record));
    }
    // The shop reads level L at index L - 1, so the list is in level order whatever the file's.
    std::stable_sort(records.begin(), records.end(),
                     [](const auto& a, const auto& b) { return a->BuildLv < b->BuildLv; });
    return records;
}

// The element is chosen by BuildId, not by BuildLv, so a record must keep the id it was read with
// to update its own element.
void ManagerBuild::SetBuildXmlData(const ModelBuild& record) {
    XmlManager::WriteRecord(persistentDataPath, XelRoot, "Build" + record.BuildId, Fields(record));
}

// With the path empty, GetBuildXmlData returns an empty list until the next load.
void ManagerBuild::Reset() {
    persistentDataPath.clear();
    XelRoot.reset();
    buildConfigList.clear();
}
