#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "core/ModelBlock.h"

/// The record store of the board's blocks, file "BlockInfoXML".
class ManagerBlock {
public:
    static inline const std::string path = "BlockInfoXML";
    static inline const std::string _root = "BlockInfo";
    /// The full file path; empty until the store is opened.
    static inline std::string persistentDataPath;
    /// The parsed file; null until the store is opened.
    static inline std::unique_ptr<pugi::xml_document> XelRoot;

    /// Opens the store, creating the file with six blocks (a level-1 unit on the first) when
    /// missing. Throws RecordFileError when the file exists but cannot be read.
    static void LoadBlockInfoXml();
    /// Every block record in file order; empty when the store is closed.
    static std::vector<ModelBlock> GetBlockXmlData();
    /// The record of element "Block" + id; nothing when there is no such element. A closed
    /// store gives a record with all fields 0 and no BuildId.
    static std::optional<ModelBlock> GetBlockXmlDataById(int id);
    /// Inserts or updates the record and rewrites the file; ignored while the store is closed.
    static void SetBlockXmlData(const ModelBlock& record);

    /// Closes the store (tests, a fresh start); the file stays.
    static void Reset();
};
