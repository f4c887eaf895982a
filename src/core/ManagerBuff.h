#pragma once

#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "core/ConfigRow.h"
#include "core/ModelBuff.h"

/// The record store of the buff items, file "BuffInfoXML". Its records are written once, when
/// the file is created from the buff table, and never rewritten by the game.
class ManagerBuff {
public:
    static inline const std::string path = "BuffInfoXML";
    static inline const std::string _root = "BuffInfo";
    static inline std::string persistentDataPath;
    static inline std::unique_ptr<pugi::xml_document> XelRoot;
    /// The table the file was created from.
    static inline std::vector<ConfigRow> buffConfigList;

    /// Opens the store, creating one locked record (state 2) per row of the buff table when the
    /// file is missing. Throws RecordFileError when the file exists but cannot be read.
    static void LoadBuffInfoXml(const std::vector<ConfigRow>& list);
    /// Every buff record in file order; empty when the store is closed.
    static std::vector<std::shared_ptr<ModelBuff>> GetBuffXmlData();
    static void SetBuffXmlData(const ModelBuff& record);

    static void Reset();
};
