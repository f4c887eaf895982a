/*
 * Checks how ScaleImage makes pictures smaller and larger. Shrinking averages the area under each
 * new pixel, with colours weighted by their opacity, while growing repeats the nearest pixel. The
 * pictures are a few pixels in size, so the expected values can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "platform/desktop/ImageScale.h"

using engine::Image;
using engine::Rgba;

namespace {

// Index 0 is the lowest byte, red, followed by green, blue and alpha at 3.
int Channel(std::uint32_t pixel, int index) {
    return int((pixel >> (8 * index)) & 0xff);
}

}  // namespace

TEST(ScaleImage, AveragesTheAreaEachNewPixelCovers) {
    // A checkerboard of black and white averages to mid grey at half the size.
    Image board(4, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            // Each 2 by 2 block holds two white and two black pixels: 2 * 255 / 4 = 127.5, hence
            // the tolerance of 1 below.
            board.At(x, y) = (x + y) % 2 ? Rgba(255, 255, 255) : Rgba(0, 0, 0);
        }
    }
    const Image half = platform::ScaleImage(board, 2, 2);
    ASSERT_EQ(half.width, 2);
    ASSERT_EQ(half.height, 2);
    for (std::uint32_t p : half.pixels) {
        EXPECT_NEAR(Channel(p, 0), 128, 1);
        EXPECT_EQ(Channel(p, 3), 255);
    }
    // Three columns into two: the middle column is shared half and half.
    Image stripes(3, 1);
    stripes.At(0, 0) = Rgba(0, 0, 0);
    stripes.At(1, 0) = Rgba(90, 90, 90);
    stripes.At(2, 0) = Rgba(180, 180, 180);
    const Image two = platform::ScaleImage(stripes, 2, 1);
    EXPECT_EQ(Channel(two.At(0, 0), 0), 30);   // (0 + 90 / 2) / 1.5
    EXPECT_EQ(Channel(two.At(1, 0), 0), 150);  // (90 / 2 + 180) / 1.5
}

TEST(ScaleImage, TransparentPixelsFadeTheEdgeWithoutDarkeningIt) {
    Image edge(2, 1);
    edge.At(0, 0) = Rgba(0, 0, 0, 0);
    // The clear pixel has no weight in the colour, so red stays 200 where a plain average would
    // give 100. Alpha is averaged plainly: 255 / 2 = 127.5.
    edge.At(1, 0) = Rgba(200, 40, 10, 255);
    const Image one = platform::ScaleImage(edge, 1, 1);
    EXPECT_EQ(Channel(one.At(0, 0), 0), 200);
    EXPECT_EQ(Channel(one.At(0, 0), 1), 40);
    EXPECT_EQ(Channel(one.At(0, 0), 2), 10);
    EXPECT_NEAR(Channel(one.At(0, 0), 3), 128, 1);

    // With nothing opaque the weights add up to zero; the result must be clear pixels and not a
    // division by zero.
    const Image clear = platform::ScaleImage(Image(8, 8, 0), 3, 3);
    for (std::uint32_t p : clear.pixels) {
        EXPECT_EQ(p, 0u);
    }
}

TEST(ScaleImage, GrowingRepeatsTheNearestPixels) {
    Image two(2, 1);
    two.At(0, 0) = Rgba(255, 0, 0);
    two.At(1, 0) = Rgba(0, 0, 255);
    // Columns 0 and 1 come from the left pixel, 2 and 3 from the right one, and the single row is
    // used twice.
    const Image four = platform::ScaleImage(two, 4, 2);
    for (int y = 0; y < 2; ++y) {
        EXPECT_EQ(four.At(0, y), Rgba(255, 0, 0));
        EXPECT_EQ(four.At(1, y), Rgba(255, 0, 0));
        EXPECT_EQ(four.At(2, y), Rgba(0, 0, 255));
        EXPECT_EQ(four.At(3, y), Rgba(0, 0, 255));
    }
}
