/*
 * Turns the rows of the task table into progress records when the file is first created, then
 * reads and writes those records through an XML tree in memory. The condition text is split into
 * numbers at creation; later reads take the goals from the stored fields and do not look at the
 * condition again. Loading has to come first, as it sets the table, path and tree the rest relies
 * on.
 */
#include "core/ManagerTask.h"

#include "core/GlobalKeyValue.h"
#include "core/XmlManager.h"

namespace {

XmlManager::RecordFields Fields(const ModelTask& record) {
    return {{"TaskId", record.TaskId},
            {"CurAchieveNum", std::to_string(record.CurAchieveNum)},
            {"NeedAchieveNum", std::to_string(record.NeedAchieveNum)},
            {"NeedBuildLv", std::to_string(record.NeedBuildLv)},
            {"IsGet", std::to_string(record.IsGet)}};
}

// Text that does not parse counts as 0, whatever ParseInt may have left in value.
int IntOrZero(std::string_view text) {
    int value = 0;
    return ParseInt(text, value) ? value : 0;
}

std::string InitialContent() {
    std::vector<std::pair<std::string, XmlManager::RecordFields>> records;
    for (const ConfigRow& row : ManagerTask::taskConfigList) {
        ModelTask task;
        task.TaskId = row.At("TaskId");
        const std::string& cond = row.At("Cond");
        // Splits at the first bar. For "3|10" the bar is at index 1, so "3" becomes NeedBuildLv
        // and the text from index 2, "10", becomes NeedAchieveNum. For "25" there is no bar: the
        // whole text is the goal and NeedBuildLv stays 0.
        const std::size_t bar = cond.find('|');
        if (bar != std::string::npos) {
            task.NeedBuildLv = IntOrZero(std::string_view(cond).substr(0, bar));
            task.NeedAchieveNum = IntOrZero(std::string_view(cond).substr(bar + 1));
        } else {
            task.NeedAchieveNum = IntOrZero(cond);
        }
        // CurAchieveNum and IsGet keep their default 0, so a new task starts without progress and
        // with its reward uncollected.
        records.emplace_back("Task" + task.TaskId, Fields(task));
    }
    return XmlManager::BuildDocument(ManagerTask::_root, records);
}

ModelTask ReadRecord(const pugi::xml_node& element) {
    const std::string& file = ManagerTask::persistentDataPath;
    ModelTask record;
    record.TaskId = XmlManager::ReadTextField(element, "TaskId", file);
    record.CurAchieveNum = XmlManager::ReadIntField(element, "CurAchieveNum", file);
    record.NeedAchieveNum = XmlManager::ReadIntField(element, "NeedAchieveNum", file);
    record.NeedBuildLv = XmlManager::ReadIntField(element, "NeedBuildLv", file);
    record.IsGet = XmlManager::ReadIntField(element, "IsGet", file);
    return record;
}

}  // namespace

void ManagerTask::LoadTaskInfoXml(const std::vector<ConfigRow>& list) {
    // InitialContent reads this list during the open call below, so it has to be filled by then.
    taskConfigList = list;
    XmlManager::OpenRecordFile(
        path, {_root, {"TaskId", "CurAchieveNum", "NeedAchieveNum", "NeedBuildLv", "IsGet"}},
        persistentDataPath, XelRoot, InitialContent);
}

std::vector<std::shared_ptr<ModelTask>> ManagerTask::GetTaskXmlData() {
    std::vector<std::shared_ptr<ModelTask>> records;
    if (persistentDataPath.empty()) {
        return records;
    }
    for (const pugi::xml_node& element : XmlManager::RecordRoot(XelRoot).children()) {
        if (element.type() == pugi::node_element) {
            // The record is copied into an object of its own; progress made on it stays out of the
            // tree until SetTaskXmlData is called.
            records.push_back(std::make_shared<ModelTask>(ReadRecord(element)));
        }
    }
    return records;
}

// TaskId is text and goes into the element name unchanged, exactly as at creation, so an id "12"
// finds "Task12".
void ManagerTask::SetTaskXmlData(const ModelTask& record) {
    XmlManager::WriteRecord(persistentDataPath, XelRoot, "Task" + record.TaskId, Fields(record));
}

// Clears path, tree and table together, so the store reads as closed and no old rows remain for a
// later creation.
void ManagerTask::Reset() {
    persistentDataPath.clear();
    XelRoot.reset();
    taskConfigList.clear();
}
