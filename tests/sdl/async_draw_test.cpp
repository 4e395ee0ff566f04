// Pictures rasterising on worker threads: what the window draws meanwhile.
#include <gtest/gtest.h>

#include "platform/backend/sdl/sdl_painter.h"
#include "platform/backend/sdl/sdl_pictures.h"
#include "sdl_test_support.h"

namespace spk {
namespace {

// A software renderer on a small surface, read back pixel by pixel.
class AsyncPictures : public test::QuietLog {
  protected:
    void SetUp() override {
        test::QuietLog::SetUp();
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 60, 40, 32, SDL_PIXELFORMAT_XRGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_TRUE(renderer_);
    }
    void TearDown() override {
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    Uint32 pixel(int x, int y) const {
        return static_cast<const Uint32*>(surface_->pixels)[y * surface_->pitch / 4 + x] & 0xffffff;
    }
    // Calls step until it says done, a bounded number of times (the pool
    // finishes in well under a second on any machine).
    template <class F>
    static bool eventually(F&& step) {
        for (int i = 0; i < 5000; ++i, SDL_Delay(1))
            if (step()) return true;
        return false;
    }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

// Not waiting, a new picture is drawn once it has arrived; a new size is
// drawn from the old raster until its own arrives.
TEST_F(AsyncPictures, WithoutWaitingRastersArriveAndTheNearestStandsIn) {
    PictureCache cache(renderer_, test::assets());
    cache.waitForRasters = false;
    const std::string path = "art/half.svg";  // 40 x 20
    EXPECT_FALSE(cache.ready(path, 100, 50, false));  // nothing rasterised yet: started now
    ASSERT_TRUE(eventually([&] { return cache.ready(path, 100, 50, false); }));
    const PictureTexture* p = cache.get(path, 100, 50, false);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->width, 100);

    cache.endFrame();
    p = cache.get(path, 200, 100, false);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->width, 100);  // the 200-pixel raster has only just been started
    ASSERT_TRUE(eventually([&] {
        cache.endFrame();
        return cache.get(path, 200, 100, false)->width == 200;
    }));

    // A missing file has nothing to wait for.
    EXPECT_TRUE(cache.ready("art/nope.svg", 10, 10, false));
    EXPECT_FALSE(cache.get("art/nope.svg", 10, 10, false));
}

// A cache without a renderer starts rasterising; the one that adopts it
// draws those rasters.
TEST_F(AsyncPictures, AdoptsWhatAnEarlyCacheStarted) {
    PictureCache early(nullptr, test::assets());
    early.request("art/half.svg", 100, 50, false);
    early.request("art/dot.png", 16, 16, false);  // PNGs wait for a renderer
    PictureCache cache(renderer_, test::assets());
    cache.adopt(std::move(early));
    cache.waitForRasters = false;
    ASSERT_TRUE(eventually([&] { return cache.ready("art/half.svg", 100, 50, false); }));
    EXPECT_EQ(cache.get("art/half.svg", 100, 50, false)->width, 100);
    EXPECT_TRUE(cache.get("art/dot.png", 16, 16, false));
    EXPECT_EQ(cache.textureCount(), 2u);
}

// A frame whose pictures are not all there is still drawn, without them,
// and says so; the picture is there in a later frame. A large picture shows
// from a quick raster first and ends sharp.
TEST_F(AsyncPictures, AFrameIsDrawnWhilePicturesAreOnTheirWay) {
    Painter painter(renderer_, test::assets());
    painter.pictures().waitForRasters = false;
    SDL_FillRect(surface_, nullptr, 0xff00ff);
    DrawList list;
    list.screen = {60, 40};
    list.background = {0, 1, 0, 1};
    DrawItem red;
    red.path = "art/half.svg";
    red.center = {20, 20};
    red.size = {40, 20};
    list.items.push_back(red);

    EXPECT_FALSE(painter.draw(list));
    SDL_RenderFlush(renderer_);
    EXPECT_EQ(pixel(50, 5), 0x00ff00u);  // the background, drawn at once
    EXPECT_EQ(pixel(5, 20), 0x00ff00u);  // no picture yet
    ASSERT_TRUE(eventually([&] { return painter.draw(list); }));
    SDL_RenderFlush(renderer_);
    EXPECT_EQ(pixel(50, 5), 0x00ff00u);
    EXPECT_EQ(pixel(5, 20), 0xff0000u);  // the picture's red half

    // No raster far beyond the screen's longer side: drawn at 800 on this
    // 60-pixel screen, it is scaled up from 14/9 of 60.
    PictureCache& cache = painter.pictures();
    auto arrives = [&](float width, int expected) {
        return eventually([&] {
            cache.endFrame();
            const PictureTexture* p = cache.get("art/half.svg", width, width / 2, false);
            return p && p->width == expected;
        });
    };
    ASSERT_TRUE(arrives(800, 93));
    cache.setScreen(2400, 1600);
    ASSERT_TRUE(arrives(800, 800));
    ASSERT_TRUE(arrives(4800, 3733));

    // That one, 3733 x 1866, is 27 MB: it went up in bands over several
    // frames, and draws whole, its last band as its first.
    const PictureTexture* big = cache.get("art/half.svg", 4800, 2400, false);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 255, 255);
    SDL_RenderClear(renderer_);
    SDL_Rect whole{0, 0, 60, 40};
    SDL_RenderCopy(renderer_, big->texture, nullptr, &whole);
    SDL_RenderFlush(renderer_);
    EXPECT_EQ(pixel(5, 1), 0xff0000u);
    EXPECT_EQ(pixel(5, 38), 0xff0000u);
}

}  // namespace
}  // namespace spk
