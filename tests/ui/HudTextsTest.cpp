#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <set>
#include <string>

#include "core/ConfigFileMgr.h"
#include "game/DataManager.h"
#include "support/MainSceneWorld.h"
#include "ui/CanvasManager.h"

using testing_support::MainSceneWorld;

namespace {

/// What a new player reads on the HUD in one language.
struct HudTexts {
    const char* name;
    const char* language;
    const char* coinsBuff;
    const char* incomeBuff;
    const char* speedBuff;
    const char* player;
    const char* coins;
};

// Both boosts run: each pill says what it multiplies and the time it has left.
const HudTexts TextCases[] = {
    {"English", "en", "Earnings x1.5", "Income x5\n1:30", "Run speed x4\n0:45", "Player", "76,000"},
    {"German", "de", "Einnahmen x1,5", "Einkommen x5\n1:30", "Lauftempo x4\n0:45", "Spieler",
     "76.000"},
};

class HudLanguage : public ::testing::TestWithParam<HudTexts> {
protected:
    void SetUp() override {
        ConfigFileMgr::SetDeviceLanguage(GetParam().language);
        // A player the game services know no name of.
        world.gameServices->userName = "";
        world.store->SetFloat("IncomeBuffNum", 1.5f);
        world.store->SetFloat("BuffIncomeTime", 90);
        world.store->SetFloat("SpeedBuffTime", 45);
        world.store->SetString("Coins", "76000");
        world.Start(1);
        hud = &world.Find<CanvasManager>();
    }
    MainSceneWorld world;
    CanvasManager* hud = nullptr;
};

TEST_P(HudLanguage, EveryHudLabelIsInThePlayersLanguageAndWritesItsXTheSameWay) {
    const HudTexts& want = GetParam();
    EXPECT_EQ(hud->playerBuffText->text(), want.coinsBuff);
    EXPECT_EQ(hud->buffIncomeText->text(), want.incomeBuff);
    EXPECT_EQ(hud->buffSpeedText->text(), want.speedBuff);
    EXPECT_EQ(hud->playerNameText->text(), want.player);
    // Amounts are grouped the language's way.
    EXPECT_EQ(hud->leftCoinText->text(), want.coins);
    // Nothing of the name placeholder is stored: a later sign-in still fills it.
    EXPECT_EQ(world.store->GetString("Name").value_or(""), "");
}

INSTANTIATE_TEST_SUITE_P(Languages, HudLanguage, ::testing::ValuesIn(TextCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LanguageTable, BothLanguagesHoldTheSameKeysAndTheSamePlaceholders) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(LAPDOGS_ASSETS_DIR "/Config/LocalizeXML.xml"));
    const pugi::xml_node english = doc.child("language").child("English");
    const pugi::xml_node german = doc.child("language").child("German");
    // Without this check two missing nodes would leave both loops nothing to visit and two equal,
    // empty sets, and the test would pass on no data.
    ASSERT_TRUE(english && german);
    std::set<std::string> englishKeys, germanKeys;
    for (const pugi::xml_node& text : english.children()) {
        // A key twice in one language stops the table from loading.
        EXPECT_TRUE(englishKeys.insert(text.name()).second) << text.name() << " twice in English";
        const pugi::xml_node translated = german.child(text.name());
        ASSERT_TRUE(translated) << text.name() << " has no German text";
        EXPECT_FALSE(std::string(translated.text().get()).empty()) << text.name();
        // Only the presence of {0} is compared, not its place, since word order may differ between
        // the languages.
        const bool pattern = std::string(text.text().get()).find("{0}") != std::string::npos;
        const bool germanPattern =
            std::string(translated.text().get()).find("{0}") != std::string::npos;
        EXPECT_EQ(pattern, germanPattern) << text.name();
    }
    // The first loop finds English keys without a German text; this one gathers the German keys,
    // so that comparing the sets also finds those without an English text.
    for (const pugi::xml_node& text : german.children()) {
        EXPECT_TRUE(germanKeys.insert(text.name()).second) << text.name() << " twice in German";
    }
    EXPECT_EQ(englishKeys, germanKeys);
}

}  // namespace
