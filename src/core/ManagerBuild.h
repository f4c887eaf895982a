#pragma once

#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "core/ConfigRow.h"
#include "core/ModelBuild.h"

/// The record store of the purchase counters per unit level, file "BuildInfoXML".
class ManagerBuild {
public:
    static inline const std::string path = "BuildInfoXML";
    static inline const std::string _root = "BuildInfo";
    static inline std::string persistentDataPath;
    static inline std::unique_ptr<pugi::xml_document> XelRoot;
    static inline std::vector<ConfigRow> buildConfigList;

    /// Opens the store, creating one record with zero counters per row of the unit table when
    /// the file is missing. Throws RecordFileError when the file exists but cannot be read.
    static void LoadBuildInfoXml(const std::vector<ConfigRow>& list);
    /// Every build record, sorted ascending by level whatever the file order; empty when the
    /// store is closed.
    static std::vector<std::shared_ptr<ModelBuild>> GetBuildXmlData();
    /// Inserts or updates the record "Build" + BuildId and rewrites the file.
    static void SetBuildXmlData(const ModelBuild& record);

    static void Reset();
};
