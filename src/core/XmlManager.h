#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <pugixml.hpp>

/// A record file that exists but cannot be read back: not Base64, not decryptable with the
/// build's key, or not well-formed XML. The file is left exactly as it is.
class RecordFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The record files: each is one line of Base64 of AES-256-ECB (PKCS#7) of an indented XML
/// text, in the private data folder. The key is the build setting "recordKey".
class XmlManager {
public:
    /// Field elements of one record, in file order: (field name, text).
    using RecordFields = std::vector<std::pair<std::string, std::string>>;

    /// The private folder + "/" + path + ".xml".
    static std::string GetPersistentFilePath(std::string_view path);
    /// UTF-8 text to one line of Base64 of its AES encryption.
    static std::string Encrypt(std::string_view toEncrypt);
    /// The reverse of Encrypt; nothing when the text is not Base64 or does not decrypt.
    static std::optional<std::string> Decrypt(std::string_view toDecrypt);
    /// Creates the file with Encrypt(dataString) when no file exists; an existing file is left.
    static void InitFile(const std::string& xmlpath, std::string_view dataString);
    /// Replaces the file's whole content with Encrypt(toEncrypt), atomically, when the open
    /// SaveAction commits (at once when none is open).
    static void EncrtyptSaveXML(std::string_view toEncrypt, const std::string& xmlpath);
    /// The file's tree, or null when there is no file. Throws RecordFileError (naming the file)
    /// when it cannot be read, decrypted or parsed.
    static std::unique_ptr<pugi::xml_document> DecrtyptLoadXML(const std::string& xmlpath);
    /// Appends a copy of value to root, then saves root.
    static void AddElement(const std::string& xmlpath, pugi::xml_node root,
                           const pugi::xml_node& value);
    /// For each child c of root's child `name`: c's text becomes the text of value's child of
    /// c's name. Then saves root.
    static void SetElementValue(const std::string& xmlpath, pugi::xml_node root,
                                std::string_view name, const pugi::xml_node& value);
    /// The tree below root as indented XML text without declaration.
    static std::string Serialize(const pugi::xml_node& root);

    // Shared steps of the four record stores.

    /// What a store's file must hold: its root element and the fields of every record.
    struct RecordShape {
        std::string_view rootName;
        std::vector<const char*> fields;
    };
    /// Opens a store: brings the file up to date from the journal of a killed action, sets
    /// persistentDataPath, creates the file when missing (from the resource
    /// "data/" + path when the game ships one, else from initialContent()), loads XelRoot.
    /// A file that is damaged (no plain file, not Base64, not decryptable, not well-formed XML,
    /// or not of the store's shape) is moved aside under a unique name, logged with the reason,
    /// listed for the player (TakeDamagedFiles) and the store starts afresh; nothing is thrown.
    static void OpenRecordFile(std::string_view path, const RecordShape& shape,
                               std::string& persistentDataPath,
                               std::unique_ptr<pugi::xml_document>& XelRoot,
                               const std::function<std::string()>& initialContent);
    /// The record files found damaged and started afresh since the last call: where each
    /// damaged file was kept ("" when it could not be moved). The game tells the player.
    static std::vector<std::string> TakeDamagedFiles();
    /// Forgets the damaged files noted (tests, a fresh start).
    static void Reset();
    /// The most a record file may hold; anything larger is damaged.
    static constexpr std::size_t MaxRecordFileBytes = 4 * 1024 * 1024;
    /// The root element of an open store, or an empty node when the store is closed.
    static pugi::xml_node RecordRoot(const std::unique_ptr<pugi::xml_document>& XelRoot);
    /// Inserts or updates one record element in XelRoot and rewrites the file with the open
    /// SaveAction. Does nothing when the store is not open.
    static void WriteRecord(const std::string& persistentDataPath,
                            std::unique_ptr<pugi::xml_document>& XelRoot,
                            std::string_view elementName, const RecordFields& fields);
    /// Builds the text of a new file: a root element holding one element per record.
    static std::string BuildDocument(
        std::string_view rootName,
        const std::vector<std::pair<std::string, RecordFields>>& records);
    /// An integer field of a record (0 when its text does not parse; a number beyond an int is
    /// also logged, naming the file, the record and the field). A missing field element
    /// throws RecordFileError naming the file, the record and the field.
    static int ReadIntField(const pugi::xml_node& record, const char* field, std::string_view file);
    static std::string ReadTextField(const pugi::xml_node& record, const char* field,
                                     std::string_view file);
};
