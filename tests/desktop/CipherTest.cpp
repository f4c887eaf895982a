/*
 * Checks the cipher first by itself, with known Base64 pairs, round trips and input it must
 * refuse, and then against the openssl command line tool. The last two tests go through
 * ManagerBlock and real record files: one lets the tool read what the game wrote, the other lets
 * the game read what the tool wrote. Together they pin the record format to AES-256 in ECB mode,
 * stored as Base64 on a single line.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "core/ManagerBlock.h"
#include "platform/desktop/OpensslCipher.h"
#include "support/RecordWorld.h"

using platform::OpensslCipher;

namespace {

std::string Hex(std::string_view bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    // The bytes must be unsigned: a negative char would shift to a negative index. For 0xfb this
    // takes digits 15 and 11, giving "fb".
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

/// Runs a command of our own making and gives back what it printed.
std::string RunCommand(const std::string& command) {
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        // A command that cannot start looks like one that printed nothing. The exit status is
        // dropped as well, so callers have to judge by the text.
        return out;
    }
    char buffer[4096];
    std::size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        out.append(buffer, read);
    }
    ::pclose(pipe);
    return out;
}

}  // namespace

TEST(CipherTest, Base64_StandardAlphabetWithPadding) {
    OpensslCipher cipher;
    // The last pair reaches the two symbols that differ in the URL-safe alphabet: 0xfb 0xff splits
    // into 62, 63 and 60, which is "+/8" plus one padding sign.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},        {"f", "Zg=="},          {"fo", "Zm8="},
        {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}, {"\xfb\xff", "+/8="},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(cipher.Base64Encode(bytes), text);
        EXPECT_EQ(cipher.Base64Decode(text), bytes);
    }
}

TEST(CipherTest, Base64_RefusesWhatIsNotBase64) {
    OpensslCipher cipher;
    // In order: too little padding, a foreign character, a line break in the middle, a URL-safe
    // character, and padding at the front.
    for (const char* text : {"Zg=", "Z$==", "Zm9v\nYmFy", "Zm9-", "=Zm9"}) {
        EXPECT_FALSE(cipher.Base64Decode(text).has_value()) << text;
    }
    EXPECT_EQ(cipher.Base64Decode("Zm9v\n"), "foo") << "a trailing line break is ignored";
}

TEST(CipherTest, Aes_RoundTripsAndRefusesAWrongKeyOrBrokenData) {
    OpensslCipher cipher;
    const std::string key = testing_support::RecordKey;
    const std::string plain = "<BlockInfo>\n  <Block0 />\n</BlockInfo>";
    const std::string sealed = cipher.Aes256EcbEncrypt(plain, key);
    EXPECT_EQ(sealed.size() % 16, 0u);
    EXPECT_EQ(cipher.Aes256EcbDecrypt(sealed, key), plain);

    EXPECT_FALSE(cipher.Aes256EcbDecrypt(sealed, "99999999999999999999999999999999"));
    // One byte less is no longer a whole number of 16-byte blocks. Empty data is refused too,
    // since even an empty text is sealed as one block of padding.
    EXPECT_FALSE(cipher.Aes256EcbDecrypt(sealed.substr(0, sealed.size() - 1), key));
    EXPECT_FALSE(cipher.Aes256EcbDecrypt("", key));
    EXPECT_THROW(cipher.Aes256EcbEncrypt(plain, "short"), std::invalid_argument);
}

TEST(CipherTest, Aes_FullBlockOfTextGetsAWholePaddingBlock) {
    OpensslCipher cipher;
    // Text that already fills its block still needs padding, or decryption could not tell where
    // the text ends: 16 bytes become 16 + 16 = 32.
    EXPECT_EQ(cipher.Aes256EcbEncrypt(std::string(16, 'a'), testing_support::RecordKey).size(),
              32u);
}

TEST(CipherTest, RecordFile_DecryptsWithTheOpensslTool) {
    testing_support::RecordWorld world;
    ManagerBlock::LoadBlockInfoXml();
    const std::string file = world.RecordFile("BlockInfoXML");

    // The tool takes the raw key in hex; -a with -A reads Base64 without line breaks.
    const std::string plain = RunCommand("openssl enc -d -aes-256-ecb -a -A -K " +
                                         Hex(testing_support::RecordKey) + " -in '" + file + "'");

    EXPECT_EQ(plain.rfind("<BlockInfo>", 0), 0u) << plain;
    EXPECT_NE(plain.find("<Block0>"), std::string::npos);
    EXPECT_NE(plain.find("<BuildLv>1</BuildLv>"), std::string::npos);
}

TEST(CipherTest, FileFromTheOpensslTool_ReadsAsARecordFile) {
    testing_support::RecordWorld world;
    const std::string plainFile = world.folder.File("plain.xml");
    testing_support::WriteFile(
        plainFile,
        "<BlockInfo><Block0><BlockId>0</BlockId><BuildId>1</BuildId><BuildLv>7</BuildLv>"
        "<BuildState>1</BuildState></Block0></BlockInfo>");
    // The file has to be in place before the load below. Its BuildLv of 7 differs from the 1 seen
    // in the test above, so it shows that this file was read.
    RunCommand("openssl enc -e -aes-256-ecb -a -A -K " + Hex(testing_support::RecordKey) +
               " -in '" + plainFile + "' -out '" + world.RecordFile("BlockInfoXML") + "'");

    ManagerBlock::LoadBlockInfoXml();

    ASSERT_EQ(ManagerBlock::GetBlockXmlData().size(), 1u);
    EXPECT_EQ(ManagerBlock::GetBlockXmlDataById(0)->BuildLv, 7);
}
