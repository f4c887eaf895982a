#pragma once

#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "core/ConfigRow.h"
#include "core/ModelTask.h"

/// The record store of the quests and daily tasks, file "TaskInfoXML".
class ManagerTask {
public:
    static inline const std::string path = "TaskInfoXML";
    static inline const std::string _root = "TaskInfo";
    static inline std::string persistentDataPath;
    static inline std::unique_ptr<pugi::xml_document> XelRoot;
    static inline std::vector<ConfigRow> taskConfigList;

    /// Opens the store, creating one record per row of the task table when the file is missing:
    /// a Cond of "3|10" needs 10 purchases of level 3, a Cond of "25" needs 25 of anything.
    /// Throws RecordFileError when the file exists but cannot be read.
    static void LoadTaskInfoXml(const std::vector<ConfigRow>& list);
    /// Every task record in file order; empty when the store is closed.
    static std::vector<std::shared_ptr<ModelTask>> GetTaskXmlData();
    /// Inserts or updates the record "Task" + TaskId and rewrites the file.
    static void SetTaskXmlData(const ModelTask& record);

    static void Reset();
};
