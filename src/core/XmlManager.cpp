/*
 * Keeps small XML stores as encrypted text files, with their trees held in memory by the caller.
 * OpenRecordFile first finishes an interrupted save, then loads and checks the file or builds a
 * fresh tree, and hands back path and tree. WriteRecord changes that tree and sends all of it
 * through Serialize and Encrypt to SaveAction, so a store has to be opened before it is written.
 * Loading runs the other way, through Base64, decryption, parsing and a shape check, and bad
 * content on that way surfaces as RecordFileError. The list of damaged files is the one piece of
 * state kept here between calls.
 */
#include "core/XmlManager.h"

#include <sstream>
#include <utility>

#include "core/GameSettings.h"
#include "core/GlobalKeyValue.h"
#include "core/SaveAction.h"
#include "platform/services/IAssets.h"
#include "platform/services/ICipher.h"
#include "platform/services/IFiles.h"
#include "platform/services/Services.h"

using platform::Services;

std::string XmlManager::GetPersistentFilePath(std::string_view path) {
    return Services::Get<platform::IFiles>().PrivateDirectory() + "/" + std::string(path) + ".xml";
}

// Base64 comes last because the cipher yields raw bytes and the file is to hold text. The key
// alone is needed to read it back, so after a change of recordKey the existing files no longer
// load and OpenRecordFile treats them as damaged.
std::string XmlManager::Encrypt(std::string_view toEncrypt) {
    const auto& cipher = Services::Get<platform::ICipher>();
    return cipher.Base64Encode(cipher.Aes256EcbEncrypt(toEncrypt, GameSettings::Get().recordKey));
}

std::optional<std::string> XmlManager::Decrypt(std::string_view toDecrypt) {
    const auto& cipher = Services::Get<platform::ICipher>();
    std::optional<std::string> bytes = cipher.Base64Decode(toDecrypt);
    // Bad Base64 and a failed decryption both end as nullopt, so the caller cannot tell which step
    // failed.
    if (!bytes) {
        return std::nullopt;
    }
    return cipher.Aes256EcbDecrypt(*bytes, GameSettings::Get().recordKey);
}

void XmlManager::InitFile(const std::string& xmlpath, std::string_view dataString) {
    auto& files = Services::Get<platform::IFiles>();
    if (!files.Exists(xmlpath)) {
        // A new file holds only what the game starts with, so it needs no action: a kill
        // leaves it missing or whole, and the next start creates it again.
        const std::string content = Encrypt(dataString);
        // The content is noted only after the write succeeded; a failed write is not reported to
        // the caller.
        if (files.WriteText(xmlpath, content)) {
            SaveAction::NoteFileContent(xmlpath, content);
        }
    }
}

// The text is encrypted at once, not at the commit, so a later change to the tree reaches the file
// only through another save.
void XmlManager::EncrtyptSaveXML(std::string_view toEncrypt, const std::string& xmlpath) {
    // Written when the action around it commits, together with its balances.
    SaveAction::StageFile(xmlpath, Encrypt(toEncrypt));
}

// Null means only that there is no file. A file that exists but yields no tree throws instead, so
// that a caller cannot mistake damage for a first run.
std::unique_ptr<pugi::xml_document> XmlManager::DecrtyptLoadXML(const std::string& xmlpath) {
    auto& files = Services::Get<platform::IFiles>();
    if (!files.Exists(xmlpath)) {
        return nullptr;
    }
    std::optional<std::string> content = files.ReadText(xmlpath);
    if (!content) {
        throw RecordFileError("record file " + xmlpath + " cannot be read");
    }
    // Checked before the decryption and the parse, so neither works on an oversized text. The
    // limit itself is allowed: 4194304 bytes pass, 4194305 throw.
    if (content->size() > MaxRecordFileBytes) {
        throw RecordFileError("record file " + xmlpath + " holds " +
                              std::to_string(content->size()) + " bytes, far more than records");
    }
    // What is noted is the encrypted text as it stands on disk, and it is noted even when the
    // decryption or the parse below then fails.
    SaveAction::NoteFileContent(xmlpath, *content);
    std::optional<std::string> plain = Decrypt(*content);
    if (!plain) {
        throw RecordFileError("record file " + xmlpath +
                              " cannot be decrypted with this build's record key; the file "
                              "is left untouched");
    }
    auto document = std::make_unique<pugi::xml_document>();
    pugi::xml_parse_result parsed = document->load_buffer(plain->data(), plain->size(),
                                                          pugi::parse_default, pugi::encoding_utf8);
    // The root element is tested too, because CheckShape and RecordRoot both start from it.
    if (!parsed || !document->document_element()) {
        throw RecordFileError("record file " + xmlpath + " is not well-formed XML (" +
                              parsed.description() + " at offset " + std::to_string(parsed.offset) +
                              "); the file is left untouched");
    }
    return document;
}

std::string XmlManager::Serialize(const pugi::xml_node& root) {
    std::ostringstream text;
    root.print(text, "  ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
    return text.str();
}

// The root is a handle into the store's tree, so the append changes the caller's document itself.
// The value may belong to another document, since its whole subtree is copied.
void XmlManager::AddElement(const std::string& xmlpath, pugi::xml_node root,
                            const pugi::xml_node& value) {
    root.append_copy(value);
    EncrtyptSaveXML(Serialize(root), xmlpath);
}

// The loop runs over the fields already stored, so their order stays and a field found only in
// value is not added. A stored field that value lacks becomes empty: with Lv 3 and Id 7 stored, a
// value holding just Lv 4 leaves Lv 4 and an empty Id. Callers therefore pass the full set of
// fields.
void XmlManager::SetElementValue(const std::string& xmlpath, pugi::xml_node root,
                                 std::string_view name, const pugi::xml_node& value) {
    pugi::xml_node record = root.child(std::string(name).c_str());
    for (pugi::xml_node field : record.children()) {
        if (field.type() == pugi::node_element) {
            field.text().set(value.child(field.name()).text().get());
        }
    }
    EncrtyptSaveXML(Serialize(root), xmlpath);
}

namespace {

// The list is created on first use and shared by OpenRecordFile, which adds to it, and by
// TakeDamagedFiles and Reset, which empty it.
std::vector<std::string>& DamagedFiles() {
    static std::vector<std::string> files;
    return files;
}

/// Throws RecordFileError when the tree is not what the store writes: another root, or a
/// record without one of its fields.
void CheckShape(const pugi::xml_document& document, const XmlManager::RecordShape& shape,
                const std::string& file) {
    const pugi::xml_node root = document.document_element();
    if (shape.rootName != root.name()) {
        throw RecordFileError("record file " + file + " holds <" + root.name() + "> instead of <" +
                              std::string(shape.rootName) + ">");
    }
    for (const pugi::xml_node& record : root.children()) {
        // Only elements count as records; stray text between them is passed over. A root without
        // records passes the check.
        if (record.type() != pugi::node_element) {
            continue;
        }
        for (const char* field : shape.fields) {
            // Called just for its exception; the text is dropped. A field must be present but may
            // be empty, and whether it holds a number is not checked here.
            XmlManager::ReadTextField(record, field, file);
        }
    }
}

/// The file's tree when it is a sound record file of the store; throws RecordFileError saying
/// what is wrong otherwise.
std::unique_ptr<pugi::xml_document> LoadChecked(const std::string& filePath,
                                                const XmlManager::RecordShape& shape) {
    auto& files = Services::Get<platform::IFiles>();
    // Tested before the load, so a folder or a device is refused without being read.
    if (files.Kind(filePath) == platform::IFiles::Entry::Other) {
        throw RecordFileError("record file " + filePath +
                              " is no plain file (a link, a device or a folder)");
    }
    std::unique_ptr<pugi::xml_document> document = XmlManager::DecrtyptLoadXML(filePath);
    // The caller saw an entry at this path, so null means that it went away in between. Throwing
    // sends this case down the same path as a damaged file.
    if (!document) {
        throw RecordFileError("record file " + filePath + " vanished while it was opened");
    }
    CheckShape(*document, shape, filePath);
    return document;
}

}  // namespace

// Both output parameters are set at the very end. If even the initial content is unusable, the
// exception leaves them as they were.
void XmlManager::OpenRecordFile(std::string_view path, const RecordShape& shape,
                                std::string& persistentDataPath,
                                std::unique_ptr<pugi::xml_document>& XelRoot,
                                const std::function<std::string()>& initialContent) {
    const std::string filePath = GetPersistentFilePath(path);
    auto& files = Services::Get<platform::IFiles>();
    // An action killed after its commit left the file's new content in the journal.
    SaveAction::RecoverFile(filePath);
    // What a first run starts with. It is the game's own, so a wrong shape is a packaging
    // error that fails loudly, never a damaged save.
    auto freshTree = [&](std::string& content) {
        std::optional<std::string> shipped =
            Services::Get<platform::IAssets>().LoadText("data/" + std::string(path));
        // A shipped resource wins, and initialContent is called only when there is none.
        content = shipped ? *shipped : initialContent();
        auto tree = std::make_unique<pugi::xml_document>();
        if (!tree->load_buffer(content.data(), content.size(), pugi::parse_default,
                               pugi::encoding_utf8) ||
            !tree->document_element()) {
            throw RecordFileError("the initial content of record file " + filePath +
                                  " is not well-formed XML");
        }
        CheckShape(*tree, shape, "the initial content of " + filePath);
        return tree;
    };
    std::unique_ptr<pugi::xml_document> loaded;
    std::string content;
    // Only a missing entry counts as a first run. A link or a folder at this path goes to the
    // other branch, where LoadChecked rejects it and it is moved aside.
    if (files.Kind(filePath) == platform::IFiles::Entry::Missing) {
        loaded = freshTree(content);
        // A file that cannot be created now (a full disk) is written by the store's next save.
        InitFile(filePath, content);
    } else {
        try {
            loaded = LoadChecked(filePath, shape);
        } catch (const RecordFileError& damage) {
            // One damaged file costs only its own store: it is kept aside for a closer look,
            // this store starts as on a first run, and the other stores and the balances play
            // on.
            const std::string aside = files.MoveAside(filePath);
            Services::Log().Error(std::string(damage.what()) + "; " +
                                  (aside.empty() ? "it could not be moved aside and is replaced"
                                                 : "it is kept as " + aside) +
                                  " and the store starts afresh");
            // An empty name is listed as well, so the damage is reported even when the file could
            // not be moved.
            DamagedFiles().push_back(aside);
            loaded = freshTree(content);
            // InitFile leaves an existing file alone, so it can only help once the damaged one is
            // out of the way. Otherwise the old file stays until the store's next save replaces
            // it.
            if (!aside.empty()) {
                InitFile(filePath, content);
            }
        }
    }
    persistentDataPath = filePath;
    XelRoot = std::move(loaded);
}

// The exchange hands out the list and leaves an empty one, so each damaged file is reported once.
std::vector<std::string> XmlManager::TakeDamagedFiles() {
    return std::exchange(DamagedFiles(), {});
}

void XmlManager::Reset() {
    DamagedFiles().clear();
}

// An empty node tests false and has no children, so callers can check the result instead of the
// pointer.
pugi::xml_node XmlManager::RecordRoot(const std::unique_ptr<pugi::xml_document>& XelRoot) {
    return XelRoot ? XelRoot->document_element() : pugi::xml_node();
}

// The record is first built in a scratch document and then either copied into the store's tree or
// used as the source for updating the fields of the existing record. Both ways save the whole
// tree, not just the record.
void XmlManager::WriteRecord(const std::string& persistentDataPath,
                             std::unique_ptr<pugi::xml_document>& XelRoot,
                             std::string_view elementName, const RecordFields& fields) {
    pugi::xml_node root = RecordRoot(XelRoot);
    if (!root || persistentDataPath.empty()) {
        return;
    }
    pugi::xml_document scratch;
    pugi::xml_node record = scratch.append_child(std::string(elementName).c_str());
    for (const auto& [name, text] : fields) {
        record.append_child(name.c_str()).text().set(text.c_str());
    }
    pugi::xml_node existing = root.child(std::string(elementName).c_str());
    if (!existing || !existing.first_child()) {
        AddElement(persistentDataPath, root, record);
    } else {
        SetElementValue(persistentDataPath, root, elementName, record);
    }
}

// Returns plain text; InitFile does the encrypting. It goes through the same Serialize as later
// saves, so a new file and a rewritten one have the same layout.
std::string XmlManager::BuildDocument(
    std::string_view rootName, const std::vector<std::pair<std::string, RecordFields>>& records) {
    pugi::xml_document document;
    pugi::xml_node root = document.append_child(std::string(rootName).c_str());
    for (const auto& [elementName, fields] : records) {
        pugi::xml_node record = root.append_child(elementName.c_str());
        for (const auto& [name, text] : fields) {
            record.append_child(name.c_str()).text().set(text.c_str());
        }
    }
    return Serialize(root);
}

namespace {

// A missing element throws, while an empty one is returned like any other.
pugi::xml_node RequireField(const pugi::xml_node& record, const char* field,
                            std::string_view file) {
    pugi::xml_node element = record.child(field);
    if (!element) {
        throw RecordFileError("record file " + std::string(file) + ": record " + record.name() +
                              " has no field " + field);
    }
    return element;
}

}  // namespace

int XmlManager::ReadIntField(const pugi::xml_node& record, const char* field,
                             std::string_view file) {
    // The pointer refers to memory of the record's document, so it holds only while that document
    // lives and the field is unchanged.
    const char* text = RequireField(record, field, file).text().get();
    int value = 0;
    // For example "12" gives 12, while "99999999999" does not fit an int, is logged and gives 0.
    // Text that is no number gives 0 without a log entry.
    switch (ReadInt(text, value)) {
        case NumberText::Number:
            return value;
        case NumberText::OutOfRange:
            Services::Log().Error("record file " + std::string(file) + ": record " + record.name() +
                                  " field " + field + " holds \"" + text +
                                  "\", which is out of range; using 0");
            break;
        case NumberText::NotANumber:
            break;
    }
    return 0;
}

// Returns a copy, which stays valid after the document is gone; an empty element gives an empty
// string.
std::string XmlManager::ReadTextField(const pugi::xml_node& record, const char* field,
                                      std::string_view file) {
    return RequireField(record, field, file).text().get();
}
