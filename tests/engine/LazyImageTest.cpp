/*
 * Checks a picture that knows its size from the start but runs its drawing function only when its
 * pixels are first asked for, and just once even when several threads ask together. A drawing of
 * another size than promised is refused, and registering a sprite reads the promised size alone.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/engine/LazyImage.h"
#include "platform/engine/Resources.h"

using engine::Image;
using engine::LazyImage;

TEST(LazyImage, TellsItsSizeWithoutDrawingAndDrawsOnceOnFirstUse) {
    int draws = 0;
    LazyImage picture(3, 2, [&draws] {
        ++draws;
        return Image(3, 2, engine::Rgba(10, 20, 30));
    });
    EXPECT_EQ(picture.width(), 3);
    EXPECT_EQ(picture.height(), 2);
    EXPECT_FALSE(picture.IsDrawn());
    EXPECT_EQ(draws, 0);
    EXPECT_EQ(picture.Pixels().At(2, 1), engine::Rgba(10, 20, 30));
    EXPECT_EQ(&picture.Pixels(), &picture.Pixels());
    EXPECT_TRUE(picture.IsDrawn());
    EXPECT_EQ(draws, 1);
}

TEST(LazyImage, ThreadsAskingTogetherShareOneDrawing) {
    std::atomic<int> draws{0};
    LazyImage picture(64, 64, [&draws] {
        ++draws;
        // Keeps the drawing going long enough for the other threads to ask while it is unfinished.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return Image(64, 64, engine::Rgba(1, 2, 3));
    });
    std::vector<const Image*> seen(6);
    {
        // The jthreads join at the end of this block, so `seen` is filled before it is read.
        std::vector<std::jthread> threads;
        for (size_t i = 0; i < seen.size(); ++i) {
            threads.emplace_back([&, i] { seen[i] = &picture.Pixels(); });
        }
    }
    EXPECT_EQ(draws.load(), 1);
    for (const Image* image : seen) {
        EXPECT_EQ(image, seen[0]);
    }
}

TEST(LazyImage, ADrawingOfAnotherSizeThanPromisedIsAnError) {
    // Built outside the try: the mismatch can only show once Pixels() draws. The height agrees, so
    // the width alone has to be enough.
    LazyImage picture(8, 8, [] { return Image(4, 8); });
    try {
        picture.Pixels();
        FAIL() << "no error";
    } catch (const std::logic_error& error) {
        EXPECT_NE(std::string(error.what()).find("8 x 8"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("4 x 8"), std::string::npos) << error.what();
    }
}

TEST(Resources, ASpriteOfAnUndrawnPictureHasItsSizeAndStaysUndrawn) {
    engine::Resources resources;
    auto picture = std::make_shared<const LazyImage>(40, 20, [] { return Image(40, 20); });
    const engine::Sprite& sprite = resources.RegisterSprite("Sprites/Wide", picture, {0, 1});
    EXPECT_EQ(sprite.width, 40);
    EXPECT_EQ(sprite.height, 20);
    // The sprite points at the registered picture itself, not at a copy.
    EXPECT_EQ(sprite.image, picture.get());
    EXPECT_EQ(&resources.LoadSprite("Sprites/Wide"), &sprite);
    ASSERT_EQ(resources.Images().size(), 1u);
    EXPECT_FALSE(picture->IsDrawn());
}
