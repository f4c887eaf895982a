/*
 * Keeps the board's blocks as XML elements in a tree held in memory, and turns them into plain
 * records and back. Loading fills the shared path and tree, on which the readers and the writer
 * then work, so it has to come first. Readers hand out copies; a changed record reaches the tree
 * when it is passed back to the writer. Until loading, the empty path marks the store as closed.
 */
#include "core/ManagerBlock.h"

#include "core/XmlManager.h"

namespace {

constexpr int InitialBlocks = 6;

// The key of a block: creation, lookup by id and writing all build the name here, so id 3 is
// "Block3" in each of them.
std::string ElementName(int blockId) {
    return "Block" + std::to_string(blockId);
}

XmlManager::RecordFields Fields(const ModelBlock& record) {
    return {{"BlockId", std::to_string(record.BlockId)},
            {"BuildId", record.BuildId},
            {"BuildLv", std::to_string(record.BuildLv)},
            {"BuildState", std::to_string(record.BuildState)}};
}

ModelBlock ReadRecord(const pugi::xml_node& element) {
    const std::string& file = ManagerBlock::persistentDataPath;
    ModelBlock record;
    record.BlockId = XmlManager::ReadIntField(element, "BlockId", file);
    record.BuildId = XmlManager::ReadTextField(element, "BuildId", file);
    record.BuildLv = XmlManager::ReadIntField(element, "BuildLv", file);
    record.BuildState = XmlManager::ReadIntField(element, "BuildState", file);
    return record;
}

std::string InitialContent() {
    // A new board: six blocks, the first holding one level-1 unit.
    std::vector<std::pair<std::string, XmlManager::RecordFields>> records;
    // Ids run from 0 to 5. Block 0 gets BuildId "1" and level 1, the others "0" and level 0;
    // BuildState keeps its default 0, so no runner starts on the track.
    for (int id = 0; id < InitialBlocks; ++id) {
        ModelBlock block;
        block.BlockId = id;
        block.BuildId = id == 0 ? "1" : "0";
        block.BuildLv = id == 0 ? 1 : 0;
        records.emplace_back(ElementName(id), Fields(block));
    }
    return XmlManager::BuildDocument(ManagerBlock::_root, records);
}

}  // namespace

void ManagerBlock::LoadBlockInfoXml() {
    XmlManager::OpenRecordFile(path, {_root, {"BlockId", "BuildId", "BuildLv", "BuildState"}},
                               persistentDataPath, XelRoot, InitialContent);
}

std::vector<ModelBlock> ManagerBlock::GetBlockXmlData() {
    std::vector<ModelBlock> records;
    // The path doubles as the open flag and is tested before the tree is touched.
    if (persistentDataPath.empty()) {
        return records;
    }
    for (const pugi::xml_node& element : XmlManager::RecordRoot(XelRoot).children()) {
        // A node that is not an element, such as an XML comment, holds no fields to read.
        if (element.type() == pugi::node_element) {
            records.push_back(ReadRecord(element));
        }
    }
    return records;
}

std::optional<ModelBlock> ManagerBlock::GetBlockXmlDataById(int id) {
    if (persistentDataPath.empty()) {
        // This record's BuildId is empty, neither "0" nor "1", which sets a closed store apart
        // from an empty block.
        return ModelBlock{};
    }
    pugi::xml_node element = XmlManager::RecordRoot(XelRoot).child(ElementName(id).c_str());
    // pugixml's child() gives a null node when no name matches, and that node tests false.
    if (!element) {
        return std::nullopt;
    }
    return ReadRecord(element);
}

void ManagerBlock::SetBlockXmlData(const ModelBlock& record) {
    XmlManager::WriteRecord(persistentDataPath, XelRoot, ElementName(record.BlockId),
                            Fields(record));
}

// Destroying the tree invalidates any pugixml node still pointing into it; records already
// returned own their data and stay usable.
void ManagerBlock::Reset() {
    persistentDataPath.clear();
    XelRoot.reset();
}
