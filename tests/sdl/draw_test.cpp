// Off-screen drawing: what lands on which pixel, checked at a handful of
// points of a small hand-built frame.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

#include "platform/backend/sdl/sdl_backend.h"
#include "platform/backend/sdl/sdl_pictures.h"
#include "sdl_test_support.h"

namespace spk {
namespace {

using test::Image;
using test::Rgb;

constexpr Rgb kBg{51, 102, 77}, kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255},
    kMagenta{255, 0, 255};

DrawItem picture(const std::string& path, Vec2 center, Vec2 size, Color color = {}) {
    DrawItem d;
    d.path = path;
    d.center = center;
    d.size = size;
    d.color = color;
    return d;
}

DrawItem fill(Vec2 center, Vec2 size, Color color) {
    DrawItem d;
    d.type = DrawItem::Type::Fill;
    d.center = center;
    d.size = size;
    d.color = color;
    return d;
}

DrawItem text(const std::string& s, Vec2 center, Vec2 size, float fontSize, Color color,
              Text::Align align) {
    DrawItem d;
    d.type = DrawItem::Type::Text;
    d.text = s;
    d.center = center;
    d.size = size;
    d.fontSize = fontSize;
    d.color = color;
    d.align = align;
    return d;
}

const Color kRedTint{1, 0, 0, 1}, kBlueTint{0, 0, 1, 1}, kYellow{1, 1, 0, 1};

// A 300 x 200 view with one of each kind of item.
DrawList scene() {
    DrawList list;
    list.screen = {300, 200};
    list.background = {0.2f, 0.4f, 0.3f, 1};
    auto& items = list.items;
    // Two overlapping pairs in opposite orders: the later one covers x 50..60.
    items.push_back(picture("art/white.svg", {40, 40}, {40, 40}, kRedTint));
    items.push_back(picture("art/white.svg", {70, 40}, {40, 40}, kBlueTint));
    items.push_back(picture("art/white.svg", {40, 100}, {40, 40}, kBlueTint));
    items.push_back(picture("art/white.svg", {70, 100}, {40, 40}, kRedTint));
    // Half red (left), half blue (right): turned a quarter clockwise, red ends on top.
    DrawItem turned = picture("art/half.svg", {120, 40}, {40, 20});
    turned.angle = 90;
    items.push_back(turned);
    DrawItem flipped = picture("art/half.svg", {120, 100}, {40, 20});
    flipped.flipX = true;
    items.push_back(flipped);
    // Red, green and blue columns of 10: sliced at border 10, the red and blue
    // ends keep 10 pixels and green fills the stretch.
    DrawItem bar = picture("art/bar.svg", {220, 30}, {150, 30});
    bar.border = 10;
    items.push_back(bar);
    DrawItem half = bar;
    half.center = {220, 75};
    half.fill = 0.5f;
    items.push_back(half);
    items.push_back(picture("art/dot.png", {220, 120}, {16, 16}));
    DrawItem clipped = picture("art/white.svg", {260, 120}, {40, 40}, kRedTint);
    clipped.clip = Rect{{240, 100}, {260, 140}};
    items.push_back(clipped);
    // Two caps meeting in the middle (border = half the art): the middle
    // stretches the seam instead of leaving a gap.
    DrawItem caps = picture("art/half.svg", {230, 185}, {120, 20});
    caps.border = 20;
    items.push_back(caps);
    items.push_back(text("Sparkle", {150, 170}, {200, 40}, 28, kYellow, Text::Align::Center));
    items.push_back(fill({30, 170}, {40, 40}, {0, 0, 0, 0.5f}));
    return list;
}

std::unique_ptr<Image> render(const DrawList& list, Vec2 size, const std::string& file) {
    std::string error;
    auto r = makeOffscreenRenderer(test::assets(), size, error);
    EXPECT_TRUE(r) << error;
    if (!r) return nullptr;
    r->draw(list);
    EXPECT_TRUE(r->savePng(file, error)) << error;
    auto img = std::make_unique<Image>(file);
    EXPECT_TRUE(img->ok());
    return img->ok() ? std::move(img) : nullptr;
}

class OffscreenDraw : public test::QuietLog {
  protected:
    // Left in the build folder as sdl-draw-test.png for a person to look at.
    static void SetUpTestSuite() {
        image_ = render(scene(), {300, 200}, "sdl-draw-test.png").release();
    }
    static void TearDownTestSuite() { delete image_; }
    static Image* image_;
};
Image* OffscreenDraw::image_ = nullptr;

TEST_F(OffscreenDraw, EachItemLandsWhereItsGeometrySays) {
    ASSERT_TRUE(image_);
    ASSERT_EQ(image_->width(), 300);
    ASSERT_EQ(image_->height(), 200);
    struct Probe {
        const char* what;
        int x, y;
        Rgb want;
    } probes[] = {
        {"background", 5, 5, kBg},
        {"first of a pair alone", 30, 40, kRed},
        {"overlap: the later blue on top", 55, 40, kBlue},
        {"second pair, first alone", 30, 100, kBlue},
        {"overlap: the later red on top", 55, 100, kRed},
        {"turned: left half now on top", 120, 27, kRed},
        {"turned: right half now below", 120, 53, kBlue},
        {"turned: no longer 40 wide", 105, 40, kBg},
        {"flipped: blue on the left", 108, 100, kBlue},
        {"flipped: red on the right", 132, 100, kRed},
        {"sliced: left corner keeps its 10 px", 150, 30, kRed},
        {"sliced: stretch starts after the corner", 160, 30, kGreen},
        {"sliced: middle", 220, 30, kGreen},
        {"sliced: stretch ends before the corner", 280, 30, kGreen},
        {"sliced: right corner keeps its 10 px", 290, 30, kBlue},
        {"half filled: corner", 150, 75, kRed},
        {"half filled: shown up to half", 215, 75, kGreen},
        {"half filled: hidden past half", 225, 75, kBg},
        {"half filled: right end hidden", 290, 75, kBg},
        {"png", 220, 120, kMagenta},
        {"clipped: inside the clip", 250, 120, kRed},
        {"clipped: outside the clip", 270, 120, kBg},
        {"cover at half alpha blends halfway", 30, 170, {26, 51, 38}},
        {"caps: left end", 175, 185, kRed},
        {"caps: right end", 285, 185, kBlue},
    };
    for (auto& p : probes) {
        Rgb got = image_->at(p.x, p.y);
        EXPECT_TRUE(test::near(got, p.want)) << p.what << " at (" << p.x << "," << p.y << "): got "
                                             << test::show(got) << ", want " << test::show(p.want);
    }
    EXPECT_FALSE(test::near(image_->at(230, 185), kBg, 30)) << "caps: the middle is drawn";
}

TEST_F(OffscreenDraw, TextIsDrawnInItsColourInsideItsRect) {
    ASSERT_TRUE(image_);
    int inside = 0, outside = 0;
    for (int y = 140; y < 200; ++y)
        for (int x = 55; x < 300; ++x) {
            bool yellow = test::near(image_->at(x, y), {255, 255, 0}, 30);
            bool inRect = x >= 50 && x < 250 && y >= 150 && y < 190;
            (inRect ? inside : outside) += yellow;
        }
    EXPECT_GT(inside, 40);
    EXPECT_EQ(outside, 0);
}

// The view keeps its aspect in any output: bars outside, scaled inside.
TEST_F(OffscreenDraw, LetterboxesAWiderOutput) {
    auto img = render(scene(), {600, 300}, "sdl-draw-test-wide.png");
    ASSERT_TRUE(img);
    // The 300 x 200 view becomes 450 x 300 at x = 75.
    auto at = [&](float vx, float vy) { return img->at(int(75 + vx * 1.5f), int(vy * 1.5f)); };
    EXPECT_TRUE(test::near(img->at(30, 150), {0, 0, 0})) << test::show(img->at(30, 150));
    EXPECT_TRUE(test::near(img->at(570, 150), {0, 0, 0})) << test::show(img->at(570, 150));
    EXPECT_TRUE(test::near(at(5, 5), kBg));
    EXPECT_TRUE(test::near(at(295, 195), kBg));
    EXPECT_TRUE(test::near(at(55, 40), kBlue)) << test::show(at(55, 40));
    EXPECT_TRUE(test::near(at(290, 30), kBlue)) << test::show(at(290, 30));
    EXPECT_TRUE(test::near(at(280, 30), kGreen)) << test::show(at(280, 30));
}

TEST_F(OffscreenDraw, TextFollowsItsAlignment) {
    struct Case {
        Text::Align align;
        const char* name;
    } cases[] = {{Text::Align::Left, "left"},
                 {Text::Align::Center, "center"},
                 {Text::Align::Right, "right"}};
    for (auto& c : cases) {
        DrawList list;
        list.screen = {300, 100};
        list.background = {0, 0, 0, 1};
        list.items.push_back(
            text("Ab", {150, 50}, {260, 60}, 40, {1, 1, 1, 1}, c.align));  // rect x 20..280
        auto img = render(list, {300, 100}, std::string("sdl-align-") + c.name + ".png");
        ASSERT_TRUE(img);
        int minX = 300, maxX = -1;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 300; ++x)
                if (img->at(x, y).r > 128) minX = std::min(minX, x), maxX = std::max(maxX, x);
        SCOPED_TRACE(c.name);
        ASSERT_GE(maxX, 0) << "no text drawn";
        EXPECT_GE(minX, 20);
        EXPECT_LE(maxX, 280);
        switch (c.align) {
            case Text::Align::Left:
                EXPECT_LT(minX, 30);
                break;
            case Text::Align::Right:
                EXPECT_GT(maxX, 270);
                break;
            case Text::Align::Center:
                EXPECT_NEAR((minX + maxX) / 2.0, 150, 5);
                break;
        }
    }
}

// A broken picture is named once in the log and the rest of the frame still draws.
TEST_F(OffscreenDraw, BadPicturesAreLoggedOnceAndSkipped) {
    struct Case {
        const char* path;
        const char* word;
    } cases[] = {
        {"art/nope.svg", "missing"},
        {"art/nope.png", "missing"},
        {"art/broken.svg", "unreadable"},
        {"art/broken.png", "unreadable"},
    };
    std::vector<std::string> paths;
    for (auto& c : cases) {
        SCOPED_TRACE(c.path);
        Log::clear();
        DrawList list;
        list.screen = {60, 40};
        list.items.push_back(picture(c.path, {30, 20}, {40, 30}));
        list.items.push_back(picture("art/white.svg", {45, 20}, {20, 20}, kRedTint));
        std::string error;
        auto r = makeOffscreenRenderer(test::assets(), {60, 40}, error);
        ASSERT_TRUE(r) << error;
        r->draw(list);
        r->draw(list);
        ASSERT_TRUE(r->savePng("sdl-bad-picture.png", error)) << error;
        Image img("sdl-bad-picture.png");
        EXPECT_EQ(countLines(Log::Level::Error, c.path), 1);
        EXPECT_EQ(countLines(Log::Level::Error, c.word), 1);
        EXPECT_TRUE(test::near(img.at(50, 20), kRed)) << "the item after it still draws";
        paths.push_back(c.path);
    }
    paths.push_back("art/half.svg");
    auto problems = checkPictures(test::assets(), paths);
    ASSERT_EQ(problems.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NE(problems[i].find(cases[i].path), std::string::npos) << problems[i];
}

TEST(OffscreenRenderer, FailsClearly) {
    std::string error;
    auto empty = test::assets() / "audio";  // a folder without the font
    EXPECT_FALSE(makeOffscreenRenderer(empty, {100, 100}, error));
    EXPECT_NE(error.find("fonts/Quicksand-Bold.ttf"), std::string::npos) << error;

    error.clear();
    EXPECT_FALSE(makeOffscreenRenderer(test::assets(), {0, 100}, error));
    EXPECT_FALSE(error.empty());

    auto r = makeOffscreenRenderer(test::assets(), {10, 10}, error);
    ASSERT_TRUE(r) << error;
    r->draw(DrawList{});
    EXPECT_FALSE(r->savePng("/nonexistent-folder/shot.png", error));
    EXPECT_NE(error.find("/nonexistent-folder/shot.png"), std::string::npos) << error;
}

TEST(SvgSize, ReadsTheRootElement) {
    struct Case {
        const char* svg;
        bool ok;
        float w, h;
    } cases[] = {
        {R"(<svg xmlns="x" width="40" height="60" viewBox="0 0 4 6">)", true, 40, 60},
        {R"(<svg width="40px" height='60px'>)", true, 40, 60},
        {R"(<?xml?><svg stroke-width="6" viewBox="0,0 300 225"><rect width="9"/>)", true, 300, 225},
        {R"(<svg width="100%" height="100%" viewBox="0 0 3 2">)", false, 0,
         0},  // decoded whole instead
        {R"(<svg width="4cm" height="2cm">)", false, 0, 0},
        {R"(<rect width="4" height="2"/>)", false, 0, 0},
    };
    for (auto& c : cases) {
        float w = 0, h = 0;
        EXPECT_EQ(svgSize(c.svg, w, h), c.ok) << c.svg;
        if (c.ok) {
            EXPECT_EQ(w, c.w) << c.svg;
            EXPECT_EQ(h, c.h) << c.svg;
        }
    }
}

// Rasters are made at the drawn size, shared within a size class while the
// size moves, made exact once it settles, and dropped once superseded.
TEST(PictureCache, RasterisesAtTheDrawnSize) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_XRGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_TRUE(renderer);
    {
        PictureCache cache(renderer, test::assets());
        const std::string path = "art/half.svg";  // 40 x 20
        const PictureTexture* p = cache.get(path, 100, 50, false);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->width, 100);
        EXPECT_EQ(p->height, 50);
        SDL_Texture* first = p->texture;
        cache.endFrame();

        // A nearby width reuses the raster at first, then gets its own.
        p = cache.get(path, 106, 53, false);
        EXPECT_EQ(p->texture, first);
        int frames = 1;
        for (; frames < 30 && p->width != 106; ++frames) {
            cache.endFrame();
            p = cache.get(path, 106, 53, false);
        }
        EXPECT_EQ(p->width, 106);
        EXPECT_GT(frames, 1);

        // Stretched taller than the art: sized so that no side is magnified.
        cache.endFrame();
        p = cache.get(path, 40, 100, false);
        EXPECT_GE(p->height, 100);

        // A grow tween leaves rasters behind; they go once the size holds.
        for (int f = 0; f < 30; ++f, cache.endFrame())
            cache.get(path, 20.0f + f * 13, 10.0f + f * 6.5f, false);
        for (int f = 0; f < 200; ++f, cache.endFrame()) cache.get(path, 400, 200, false);
        EXPECT_EQ(cache.textureCount(), 1u);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

// Pictures on screen stay whatever they weigh; off screen, all but a few
// megabytes of them are given back, the least recently drawn first.
TEST(PictureCache, GivesBackPicturesOffScreen) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_XRGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_TRUE(renderer);
    {
        PictureCache cache(renderer, test::assets());
        const std::string path = "art/half.svg";  // 40 x 20, so each width below is a raster of its own
        auto draw = [&](std::initializer_list<int> widths) {
            for (int w : widths) EXPECT_TRUE(cache.get(path, float(w), w / 2.0f, false));
            cache.endFrame();
        };
        auto bytes = [](int width) { return size_t(width) * size_t(width / 2) * 4; };
        draw({1400, 1200, 1000});  // 8.8 MB, all on screen
        EXPECT_EQ(cache.textureCount(), 3u);
        draw({1200, 1000});  // 3.9 MB off screen: kept
        EXPECT_EQ(cache.textureCount(), 3u);
        draw({100});  // 8.8 MB off screen: the 1400 one, drawn longest ago, goes
        EXPECT_EQ(cache.textureBytes(), bytes(1200) + bytes(1000) + bytes(100));
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

}  // namespace
}  // namespace spk
