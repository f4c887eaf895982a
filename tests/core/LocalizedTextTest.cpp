/*
 * Checks how a text key becomes the text of a label: the device language picks an element of the
 * language table, its entries fill a static dictionary, and the text is then set plainly or passed
 * through a shaper for Arabic. The fixture stores a small table and a shaper that marks its
 * output, and a fake label records what it is given. Component tests go through Awake, which also
 * applies the Arabic font. The last two tests read the real asset directory instead and check the
 * shipped texts themselves.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>

#include "core/BigNumber.h"
#include "core/ConfigFileMgr.h"
#include "core/i18n.h"
#include "platform/services/ITextShaper.h"
#include "support/RecordWorld.h"

using testing_support::CapturingLog;

namespace {

// There is no Arabic element, so an Arabic device reads the English one. The German texts differ
// from the English for each key, which lets a test tell the languages apart.
constexpr const char* Table = R"(<language>
  <English>
    <Building7>Shiba</Building7>
    <Free>Free</Free>
    <Income>Income x{0}</Income>
  </English>
  <German>
    <Building7>Shiba-Welpe</Building7>
    <Free>Gratis</Free>
    <Income>Einkommen x{0}</Income>
  </German>
</language>)";

/// A label as the scene would have it: a text, a font and a width of one pixel per byte.
class TestLabel final : public ILocalizedLabel {
public:
    explicit TestLabel(std::string text = "") : text_(std::move(text)) {}
    const std::string& GetText() const override { return text_; }
    void SetText(std::string_view text) override {
        text_ = text;
        // Intermediate texts are kept too, since a wrapped label is set twice and GetText shows
        // just the last one.
        history.emplace_back(text);
    }
    void SetFont(std::string_view fontName) override { font = fontName; }
    // The fixed width turns up in the shaper's marks as the number after the @ sign.
    float Width() const override { return 40; }
    float MeasureText(std::string_view text) const override {
        return static_cast<float>(text.size());
    }
    std::string font;
    std::vector<std::string> history;

private:
    std::string text_;
};

/// Marks what it shaped, so a test sees which correction a label went through.
class MarkingShaper final : public platform::ITextShaper {
public:
    // The digit format is part of the mark, so "rtl0:Free" shows both the path taken and the
    // argument passed.
    std::string Fix(std::string_view text, int digitFormat) const override {
        return "rtl" + std::to_string(digitFormat) + ":" + std::string(text);
    }
    std::string FixWithLineWrapping(
        std::string_view text, int digitFormat, float maxWidth,
        const std::function<float(std::string_view)>& measure) const override {
        // The mark records format, width and measured length: "Income x{0}" is 11 bytes, giving
        // "wrapped1@40/11:" in front of the text. Calling measure proves that the label's own
        // measuring function was handed through.
        return "wrapped" + std::to_string(digitFormat) + "@" +
               std::to_string(static_cast<int>(maxWidth)) + "/" +
               std::to_string(static_cast<int>(measure(text))) + ":" + std::string(text);
    }
};

class LocalizedTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.assets->Put("Config/LocalizeXML", Table);
        // Replaces the shaper service for this test, so no real Arabic shaping is involved in the
        // expected strings.
        platform::Services::Set<platform::ITextShaper>(std::make_unique<MarkingShaper>());
    }
    testing_support::RecordWorld world;
};

}  // namespace

TEST_F(LocalizedTextTest, DeviceLanguage_PicksTheLanguageElement) {
    struct Case {
        const char* device;
        const char* element;
        const char* free;
    };
    // Both plain language names and locale strings with region and encoding are understood. French
    // and Arabic have no element of their own here and end up with English.
    const Case cases[] = {
        {"French", "English", "Free"},  {"fr_FR.UTF-8", "English", "Free"},
        {"German", "German", "Gratis"}, {"de_AT.UTF-8", "German", "Gratis"},
        {"Arabic", "English", "Free"},  {"ar_EG", "English", "Free"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        // The dictionary is static and filled once, so each case starts from a Reset and not from
        // the texts of the case before.
        ConfigFileMgr::Reset();
        ConfigFileMgr::SetDeviceLanguage(c.device);
        EXPECT_EQ(ConfigFileMgr::GetSysLanguage(), c.element);
        EXPECT_EQ(ConfigFileMgr::GetContentByKey("Free"), c.free);
    }
}

TEST_F(LocalizedTextTest, DeviceLanguage_DefaultsToTheEnvironmentLocale) {
    const char* saved[3] = {std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG")};
    // The values are copied now, because later setenv calls may invalidate the pointers from
    // getenv. Afterwards the pointers serve only to tell an unset variable from an empty one.
    const std::string keep[3] = {saved[0] ? saved[0] : "", saved[1] ? saved[1] : "",
                                 saved[2] ? saved[2] : ""};
    ::unsetenv("LC_ALL");
    ::setenv("LC_MESSAGES", "", 1);
    ::setenv("LANG", "de_DE.UTF-8", 1);
    // LC_ALL is unset and LC_MESSAGES is empty, so both are passed over and LANG decides.
    EXPECT_EQ(ConfigFileMgr::DeviceLanguage(), "German");
    ::setenv("LC_ALL", "ar_SA.UTF-8", 1);
    // LC_ALL takes precedence although LANG still says German.
    EXPECT_EQ(ConfigFileMgr::DeviceLanguage(), "Arabic");
    ::setenv("LC_ALL", "C", 1);
    // The "C" locale counts as an answer: it gives English and does not fall through to the German
    // LANG.
    EXPECT_EQ(ConfigFileMgr::DeviceLanguage(), "English");
    ConfigFileMgr::SetDeviceLanguage("de");
    EXPECT_EQ(ConfigFileMgr::DeviceLanguage(), "German") << "a set language wins";

    const char* names[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    // The environment belongs to the whole process, so it is put back for later tests. The checks
    // above are EXPECTs, which do not return early and so cannot skip this. A variable that was
    // unset is removed again, not left empty.
    for (int i = 0; i < 3; ++i) {
        if (saved[i] != nullptr) {
            ::setenv(names[i], keep[i].c_str(), 1);
        } else {
            ::unsetenv(names[i]);
        }
    }
}

TEST_F(LocalizedTextTest, Lookup_LoadsOnceAndAnswersNothingForAnAbsentKey) {
    ConfigFileMgr::SetDeviceLanguage("English");
    // This first lookup fills the dictionary, which the removal below depends on.
    EXPECT_EQ(ConfigFileMgr::GetContentByKey("Building7"), "Shiba");
    // Once filled, the dictionary no longer needs the resource.
    world.assets->Remove("Config/LocalizeXML");
    EXPECT_EQ(ConfigFileMgr::GetContentByKey("Income"), "Income x{0}");
    // An absent key gives no value at all, which callers can tell from an empty text.
    EXPECT_FALSE(ConfigFileMgr::GetContentByKey("building7").has_value()) << "case-sensitive";
    EXPECT_FALSE(ConfigFileMgr::GetContentByKey("Nope").has_value());
}

TEST_F(LocalizedTextTest, MissingLanguageElement_LeavesEveryTextAbsentAndRetries) {
    ConfigFileMgr::SetDeviceLanguage("German");
    world.assets->Put("Config/LocalizeXML",
                      "<language><English><Free>Free</Free></English></language>");
    // A German device does not fall back to English when its element is missing; the key is just
    // absent and nothing is thrown.
    EXPECT_FALSE(ConfigFileMgr::GetContentByKey("Free").has_value());
    world.assets->Put("Config/LocalizeXML", Table);
    // The dictionary stayed empty, so the next lookup reads the table again and finds the German
    // text without a Reset.
    EXPECT_EQ(ConfigFileMgr::GetContentByKey("Free"), "Gratis");
}

TEST_F(LocalizedTextTest, BrokenTable_ReachesTheCallerAndKeepsWhatWasRead) {
    ConfigFileMgr::SetDeviceLanguage("English");
    struct Case {
        const char* name;
        const char* table;
        bool keepsFree;
    };
    // What survives depends on where reading stops. Malformed XML fails before a single entry is
    // stored, while a comment or a repeated key is met after Free has been taken in.
    const Case cases[] = {
        {"missing resource", nullptr, false},
        {"malformed", "<language><English><Free>Free</English>", false},
        {"comment", "<language><English><Free>Free</Free><!-- c --></English></language>", true},
        {"repeated key",
         "<language><English><Free>Free</Free><Free>Again</Free></English></language>", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An entry kept from the previous case would be answered from the dictionary without
        // touching the new table, and the lookup would not throw.
        ConfigFileMgr::dictionary.clear();
        if (c.table == nullptr) {
            world.assets->Remove("Config/LocalizeXML");
        } else {
            world.assets->Put("Config/LocalizeXML", c.table);
        }
        // The lookup throws even when Free itself was read, because the table as a whole is bad.
        EXPECT_THROW(ConfigFileMgr::GetContentByKey("Free"), LocalizeError);
        EXPECT_EQ(ConfigFileMgr::dictionary.count("Free"), c.keepsFree ? 1u : 0u);
    }
}

TEST_F(LocalizedTextTest, SetText_AbsentKeyClearsAPlainLabelButLeavesAnArabicOne) {
    ConfigFileMgr::SetDeviceLanguage("English");
    // The label starts with a text of its own, so that clearing it and leaving it alone look
    // different.
    TestLabel plain("scene text");
    ConfigFileMgr::SetUIText(&plain, "Nope");
    EXPECT_EQ(plain.GetText(), "");

    TestLabel arabic("scene text");
    ConfigFileMgr::SetArabicUIText(&arabic, "Nope", 0);
    EXPECT_EQ(arabic.GetText(), "scene text");
    // A null label is accepted; the check is that the call returns.
    ConfigFileMgr::SetArabicUIText(nullptr, "Free", 0);
}

TEST_F(LocalizedTextTest, ArabicText_WithLineWrappingLaysOutRawThenWrapsWithArabicDigits) {
    ConfigFileMgr::SetDeviceLanguage("Arabic");
    TestLabel label;
    // With 0 as the last argument the text is shaped in a single step, using digit format 0.
    ConfigFileMgr::SetArabicUIText(&label, "Free", 0);
    EXPECT_EQ(label.GetText(), "rtl0:Free");

    // The history is emptied so that it holds just the calls of the wrapping path.
    label.history.clear();
    ConfigFileMgr::SetArabicUIText(&label, "Income", 1);
    // The raw text is set first and the wrapped one second, and both the order and the number of
    // calls matter. The result is wrapped from the raw text, since no "rtl" mark appears in it.
    EXPECT_EQ(label.history,
              (std::vector<std::string>{"Income x{0}", "wrapped1@40/11:Income x{0}"}));
}

TEST_F(LocalizedTextTest, i18nLabel_FillsFromItsTag) {
    ConfigFileMgr::SetDeviceLanguage("German");
    TestLabel label("scene text");
    i18n component;
    component.m_tag = "Building7";
    component.Awake(&label);
    EXPECT_EQ(label.GetText(), "Shiba-Welpe");
    // The font is given out on Arabic devices alone; elsewhere a label keeps the one it has.
    EXPECT_EQ(label.font, "") << "no Arabic font on a German device";
    EXPECT_FALSE(i18n::GetTextFont().has_value());
}

TEST_F(LocalizedTextTest, i18nLabel_OnArabicDeviceGetsTheFontAndShapedText) {
    ConfigFileMgr::SetDeviceLanguage("Arabic");
    int fontLookups = 0;
    bool fontShipped = false;
    // The lambda captures both locals by reference, so that flipping fontShipped later changes the
    // answer and each lookup is counted.
    i18n::FontExists = [&](std::string_view name) {
        ++fontLookups;
        return fontShipped && name == "arabicfont";
    };

    TestLabel untagged("scene text");
    i18n first;
    // The first lookup misses. That result must not be remembered, or the labels below would never
    // get a font.
    first.Awake(&untagged);
    EXPECT_EQ(untagged.font, "") << "a missing font resource is no font";

    fontShipped = true;
    TestLabel tagged;
    i18n second;
    second.m_tag = "Free";
    second.Awake(&tagged);
    TestLabel alsoUntagged("scene text");
    i18n third;
    // This label takes the font found for the one before it, so no further lookup happens.
    third.Awake(&alsoUntagged);

    EXPECT_EQ(tagged.font, "arabicfont");
    // Arabic reads the English element, so the shaped text is the English word with the mark in
    // front.
    EXPECT_EQ(tagged.GetText(), "rtl0:Free");
    EXPECT_EQ(alsoUntagged.font, "arabicfont");
    EXPECT_EQ(alsoUntagged.GetText(), "scene text") << "an empty tag keeps the scene text";
    EXPECT_EQ(fontLookups, 2) << "looked for again after a miss, then kept";
}

TEST_F(LocalizedTextTest, i18nLabel_BrokenTableIsLoggedAndTheLabelKeepsItsText) {
    ConfigFileMgr::SetDeviceLanguage("English");
    world.assets->Put("Config/LocalizeXML", "<language><English>");
    TestLabel label("scene text");
    i18n component;
    component.m_tag = "Free";
    // Awake does not let the LocalizeError out: the scene goes on with the old text and the tag is
    // named in the log.
    component.Awake(&label);
    EXPECT_EQ(label.GetText(), "scene text");
    EXPECT_TRUE(world.log->HasError("content missing Free"));
}

TEST(ShippedLanguageTable, HoldsEveryKeyInBothLanguagesWithTheirPlaceholders) {
    // No fixture is used here, so the services are cleared by hand and the store reads from the
    // real asset directory.
    platform::Services::Reset();
    platform::Services::Set<platform::IAssets>(
        std::make_unique<platform::DirectoryAssets>(LAPDOGS_ASSETS_DIR));
    std::vector<std::string> keys = {"Free",
                                     "WarningNoMoreBlock",
                                     "NoMoreCoin",
                                     "Income",
                                     "BuffSpeed",
                                     "PerSecond",
                                     "NetWordBroken",
                                     "FourHoursProfit",
                                     "OneDayProfit",
                                     "FourGiftBox",
                                     "SpeedUpX2",
                                     "IncomePackDes",
                                     "GetDiamond20",
                                     "ACHIEVEMENTS",
                                     "SpeedTimeLimit",
                                     "TimeWerp",
                                     "BoostShopTip",
                                     "NoProfit",
                                     "Runway",
                                     "Discount",
                                     "EarningsInc",
                                     "BuildingOff",
                                     "Owned",
                                     "UnlockQuest",
                                     "UnlockBoosts",
                                     "RateGetDiamond20",
                                     "CollectGlory",
                                     "LockWarning",
                                     "MoreGameTipsTitle",
                                     "MoreGameTipsInfoVersion",
                                     "MoreGameTipsInfoLocked",
                                     "MoreGameOKBtn",
                                     "MoreGameNOBtn",
                                     "MoreGamesTitle"};
    // Adds Building1 to Building40, one name for each level.
    for (int level = 1; level <= 40; ++level) {
        keys.push_back("Building" + std::to_string(level));
    }
    // These texts take a value at run time. Without its {0} a translation would silently lose that
    // value.
    const std::vector<std::string> patterns = {"Income",      "BuffSpeed",   "BoostShopTip",
                                               "EarningsInc", "BuildingOff", "CollectGlory",
                                               "LockWarning"};
    for (const char* language : {"English", "German"}) {
        SCOPED_TRACE(language);
        ConfigFileMgr::Reset();
        ConfigFileMgr::SetDeviceLanguage(language);
        for (const std::string& key : keys) {
            std::optional<std::string> text = ConfigFileMgr::GetContentByKey(key);
            // An ASSERT, because the next line dereferences the text.
            ASSERT_TRUE(text.has_value()) << key;
            EXPECT_FALSE(text->empty()) << key;
        }
        for (const std::string& key : patterns) {
            // Dereferenced without a check, which holds because each pattern is also among the
            // keys confirmed just above.
            EXPECT_NE(ConfigFileMgr::GetContentByKey(key)->find("{0}"), std::string::npos) << key;
        }
    }
    ConfigFileMgr::Reset();
    platform::Services::Reset();
}

TEST(ShippedLanguageTable, WritesThousandsTheWayTheCountersOfItsLanguageDo) {
    platform::Services::Reset();
    platform::Services::Set<platform::IAssets>(
        std::make_unique<platform::DirectoryAssets>(LAPDOGS_ASSETS_DIR));
    // The coin counter and every price group thousands the language's way ("20,000" in
    // English, "20.000" in German), so a text beside them ("10.000 Münzen = 1 Pfotenmünze"
    // over "Kosten: 10.000") does the same.
    struct Case {
        // The expression finds the other language's grouping: a digit, the separator, then exactly
        // three digits. For English "20.000" matches, while "0.99" has too few digits and "1.2345"
        // too many.
        const char* language;
        const char* counter;
        const char* otherGrouping;
    } cases[] = {{"English", "20,000", R"(\d\.\d{3}(?!\d))"},
                 {"German", "20.000", R"(\d,\d{3}(?!\d))"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        ConfigFileMgr::Reset();
        ConfigFileMgr::SetDeviceLanguage(c.language);
        // This lookup also loads the dictionary. Without it the loop below would run over an empty
        // map and pass without checking a text.
        ASSERT_TRUE(ConfigFileMgr::GetContentByKey("Free").has_value());
        EXPECT_EQ(FormatGrouped(20000), c.counter);
        // A number above a million needs two separators, so this shows that grouping repeats.
        EXPECT_EQ(FormatGrouped(2542000),
                  std::string(c.language) == "German" ? "2.542.000" : "2,542,000");
        const std::regex otherGrouped(c.otherGrouping);
        // Goes through the dictionary itself and not a list of keys, so texts added to the table
        // later are covered as well.
        for (const auto& [key, text] : ConfigFileMgr::dictionary) {
            EXPECT_FALSE(std::regex_search(text, otherGrouped)) << key << ": " << text;
        }
    }
    ConfigFileMgr::Reset();
    platform::Services::Reset();
}
