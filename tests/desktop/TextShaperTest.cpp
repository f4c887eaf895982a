/*
 * Compares a shaper's output with exact UTF-8 strings: Arabic letters joined into their
 * presentation forms and put in visual order, line by line, first for whole texts and then for
 * texts broken to a width.
 */
#include <gtest/gtest.h>

#include "platform/desktop/FribidiTextShaper.h"

using platform::FribidiTextShaper;

namespace {
// "بيت" (house): beh, yeh, teh in logical order.
const std::string House = "\u0628\u064A\u062A";
// The same word shaped (initial beh, medial yeh, final teh) and in visual order.
const std::string HouseVisual = "\uFE96\uFEF4\uFE91";
}  // namespace

TEST(TextShaperTest, Fix_ShapesArabicAndPutsItInVisualOrder) {
    FribidiTextShaper shaper;
    struct Case {
        std::string text;
        int digitFormat;
        std::string expected;
    };
    // A number typed after the word ends up to its left, yet its own digits keep their order;
    // format 1 turns 12 into Arabic-Indic digits.
    const Case cases[] = {
        {House, 0, HouseVisual},
        {House + " 12", 0, "12 " + HouseVisual},
        {House + " 12", 1, "\u0661\u0662 " + HouseVisual},
        {House + "\n" + House + " 3", 0, HouseVisual + "\n3 " + HouseVisual},
        {"Shop 123", 0, "Shop 123"},
        {"", 0, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shaper.Fix(c.text, c.digitFormat), c.expected) << c.text;
    }
}

TEST(TextShaperTest, FixWithLineWrapping_BreaksAtSpacesWithinTheWidth) {
    FribidiTextShaper shaper;
    // Width is one unit per byte: "aa bb" takes exactly 5 and fits, while "toolongword" takes 11
    // and still stays whole.
    auto bytes = [](std::string_view text) { return static_cast<float>(text.size()); };
    EXPECT_EQ(shaper.FixWithLineWrapping("aa bb cc", 0, 5, bytes), "aa bb\ncc");
    EXPECT_EQ(shaper.FixWithLineWrapping("toolongword x", 0, 5, bytes), "toolongword\nx");
    EXPECT_EQ(shaper.FixWithLineWrapping(House + " " + House, 0, 7, bytes),
              HouseVisual + "\n" + HouseVisual);
}
