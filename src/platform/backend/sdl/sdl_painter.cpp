/*
 * Turns a DrawList into SDL render calls, scaling the list's screen units to output pixels. A
 * frame starts with fit(), which centres the view in the output and sets the scales sx_ and sy_
 * that the clip and drawing methods depend on. The list's pictures are then requested or checked
 * as a group before the items are drawn in list order, so later items cover earlier ones. Picture
 * and text textures come from two caches, which are told when the frame ends. The clip state is
 * shared between items, so clipping_ and clip_ have to mirror what SDL has set.
 */
#include "platform/backend/sdl/sdl_painter.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

namespace spk {
namespace {

// Clamping comes first so that a value outside 0 to 1 cannot wrap round in eight bits; 0.5 gives
// 127.5, which rounds to 128.
Uint8 byte(float c) {
    return static_cast<Uint8>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f));
}

int round(float v) {
    return static_cast<int>(std::lround(v));
}

// Whole turns count as unturned: 360 and -720 both leave 0, so such items keep the pixel-aligned
// path.
bool turned(float angle) {
    return std::fmod(angle, 360.0f) != 0.0f;
}

// A piece of a picture: where it comes from in the texture and where it goes
// in the item's own rectangle (origin top left, unflipped).
struct Part {
    SDL_Rect src;
    SDL_FRect dst;
};

// Calls fn(path, width, height, sliced) for every picture `list` draws at
// `scale` output pixels per view pixel.
template <class F>
void forEachPicture(const DrawList& list, Vec2 scale, F&& fn) {
    // Pictures that are fully transparent or have no fill are passed over, so no raster is asked
    // for on their account.
    for (const DrawItem& item : list.items)
        if (item.type == DrawItem::Type::Picture && item.color.a > 0 && item.fill > 0)
            fn(item.path, item.size.x * scale.x, item.size.y * scale.y, item.border > 0);
}

}  // namespace

bool writePng(SDL_Surface* surface, const std::string& path, std::string& error) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "wb");
    // The 0 keeps the file open after the save, so that the close can be checked on its own:
    // buffered data may fail to reach the disk only then.
    bool ok = file && IMG_SavePNG_RW(surface, file, 0) == 0;
    if (file && SDL_RWclose(file) != 0) ok = false;
    if (!ok) error = "cannot write " + path + ": " + SDL_GetError();
    return ok;
}

// Finds the largest centred rectangle of the view's aspect. A 1620x1080 view in a 1920x1080 output
// gets a width of 1620 and x = 150; in a 1000x1000 output it gets a height of 667 and y = 166. A
// view without a positive size falls back to an aspect of 1.5.
SDL_Rect letterbox(int outWidth, int outHeight, Vec2 view) {
    float aspect = view.x > 0 && view.y > 0 ? view.x / view.y : 1.5f;
    SDL_Rect r{0, 0, outWidth, outHeight};
    if (outWidth > outHeight * aspect)
        r.w = std::min(outWidth, round(outHeight * aspect));
    else
        r.h = std::min(outHeight, round(outWidth / aspect));
    r.x = (outWidth - r.w) / 2;
    r.y = (outHeight - r.h) / 2;
    return r;
}

void requestPictures(PictureCache& pictures, const DrawList& list, Vec2 scale) {
    forEachPicture(list, scale, [&](const auto&... a) { pictures.request(a...); });
}

Painter::Painter(SDL_Renderer* renderer, const std::filesystem::path& assets)
    : renderer_(renderer), pictures_(renderer, assets), texts_(renderer) {}

bool Painter::open(const std::filesystem::path& assets, std::string& error) {
    return texts_.open(assets, error);
}

void Painter::dropTextures() {
    pictures_.dropTextures();
    texts_.dropTextures();
}

bool Painter::clipTo(const std::optional<Rect>& clip) {
    if (!clip) {
        if (clipping_) SDL_RenderSetClipRect(renderer_, nullptr);
        clipping_ = false;
        return true;
    }
    int x0 = static_cast<int>(std::floor(clip->min.x * sx_)),
        y0 = static_cast<int>(std::floor(clip->min.y * sy_));
    int x1 = static_cast<int>(std::ceil(clip->max.x * sx_)),
        y1 = static_cast<int>(std::ceil(clip->max.y * sy_));
    SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
    if (r.w <= 0 || r.h <= 0) return false;  // clipped away entirely
    // Neighbouring items often share a clip, so SDL is called only when the rectangle differs from
    // the one in force.
    if (!clipping_ || r.x != clip_.x || r.y != clip_.y || r.w != clip_.w || r.h != clip_.h) {
        SDL_RenderSetClipRect(renderer_, &r);
        clip_ = r;
        clipping_ = true;
    }
    return true;
}

// Must run before anything uses view_, sx_ or sy_. A 1620x1080 list on a 3240x2160 output gives
// both scales as 2. The view keeps the list's aspect, so the two scales differ by no more than
// pixel rounding.
void Painter::fit(const DrawList& list) {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    view_ = letterbox(ow, oh, list.screen);
    pictures_.setScreen(ow, oh);
    sx_ = list.screen.x > 0 ? view_.w / list.screen.x : 1;
    sy_ = list.screen.y > 0 ? view_.h / list.screen.y : 1;
}

bool Painter::ready(const DrawList& list) {
    fit(list);
    bool ready = true;
    // The cache call stands left of && so that it runs for every picture, even after one was found
    // missing; the other way round, the first miss would keep the rest from being asked for.
    forEachPicture(list, {sx_, sy_}, [&](const auto&... a) { ready = pictures_.ready(a...) && ready; });
    return ready;
}

// Returns false when ready() found a picture missing; the frame is drawn all the same. With
// waitForRasters set, it returns true without that check.
bool Painter::draw(const DrawList& list) {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    bool complete = true;
    if (pictures_.waitForRasters) {
        fit(list);
        requestPictures(pictures_, list, {sx_, sy_});  // rasterised side by side
    } else {
        complete = ready(list);
    }
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    // clipTo() leaves out SDL calls on the strength of this flag, so it has to follow the reset
    // just made.
    clipping_ = false;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    const Color& bg = list.background;
    // One full-screen fill when the view covers the output; black bars otherwise.
    bool bars = view_.w != ow || view_.h != oh;
    if (bars) SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    else SDL_SetRenderDrawColor(renderer_, byte(bg.r), byte(bg.g), byte(bg.b), 255);
    SDL_RenderClear(renderer_);

    // From here on coordinates count from the view's corner, so no item has to add the width of
    // the bars.
    SDL_RenderSetViewport(renderer_, &view_);
    if (bars) {
        SDL_SetRenderDrawColor(renderer_, byte(bg.r), byte(bg.g), byte(bg.b), 255);
        SDL_RenderFillRect(renderer_, nullptr);
    }

    for (const DrawItem& item : list.items) {
        if (!clipTo(item.clip)) continue;
        switch (item.type) {
            case DrawItem::Type::Picture:
                drawPicture(item);
                break;
            case DrawItem::Type::Fill:
                drawFill(item);
                break;
            case DrawItem::Type::Text:
                drawText(item);
                break;
        }
    }
    clipTo(std::nullopt);
    pictures_.endFrame();
    texts_.endFrame();
    return complete;
}

void Painter::drawPicture(const DrawItem& item) {
    const Uint8 alpha = byte(item.color.a);
    float w = item.size.x * sx_, h = item.size.y * sy_;
    // Written as !(w > 0) so that a NaN size is refused too.
    if (alpha == 0 || item.fill <= 0 || !(w > 0) || !(h > 0)) return;
    const bool sliced = item.border > 0;
    // The texture may differ in size from w and h, so source rectangles below are measured from
    // the texture and targets from the item.
    const PictureTexture* pic = pictures_.get(item.path, w, h, sliced);
    if (!pic) return;
    SDL_Texture* tex = pic->texture;
    // Colour and alpha stay with the texture, which other items may share, so both are set anew
    // for each draw.
    SDL_SetTextureColorMod(tex, byte(item.color.r), byte(item.color.g), byte(item.color.b));
    SDL_SetTextureAlphaMod(tex, alpha);

    const bool turn = turned(item.angle);
    const float cx = item.center.x * sx_, cy = item.center.y * sy_;
    Part parts[9];
    int count = 0;
    if (!sliced) {
        // Drawn within a pixel of the raster's size: copy it unscaled.
        if (!turn && std::abs(w - pic->width) < 1 && std::abs(h - pic->height) < 1) {
            w = static_cast<float>(pic->width);
            h = static_cast<float>(pic->height);
        }
        parts[count++] = {{0, 0, pic->width, pic->height}, {0, 0, w, h}};
    } else {
        // Nine pieces: the corners at the border's size, the edges stretched
        // along one axis, the middle along both. The raster was made at the
        // picture's less stretched scale, so its border in texture pixels is:
        float ownW = pic->width / pic->scale, ownH = pic->height / pic->scale;
        float drawnScale = std::min(w / ownW, h / ownH);
        float border = item.border * sx_;
        // Converts the border from output to texture pixels. With sx_ = 1, a 200x100 raster at
        // scale 2 stands for a 100x50 picture; drawn at 300x50 its lesser stretch is 1, so a
        // border of 10 takes 10 * 2 / 1 = 20 texture pixels.
        int sb = std::max(0, round(border * pic->scale / drawnScale));
        // Borders stop at half the size, in the texture here and in the target below, so opposite
        // corners cannot overlap.
        int sbx = std::min(sb, pic->width / 2), sby = std::min(sb, pic->height / 2);
        float dbx = std::min(border, w / 2), dby = std::min(border, h / 2);
        // Art whose ends meet in the middle (a bar of two round caps) has no
        // middle column: the middle then stretches the pixels at the seam.
        auto middle = [](int from, int to, int size) {
            if (to - from >= 1) return std::pair{from, to};
            // For a size of 40 with borders of 20 the middle would be empty, so this picks columns
            // 19 to 21. The clamps keep the range inside a texture one pixel wide, giving 0 to 1.
            int a = std::clamp(size / 2 - 1, 0, std::max(size - 2, 0));
            return std::pair{a, std::min(size, a + 2)};
        };
        auto [mx0, mx1] = middle(sbx, pic->width - sbx, pic->width);
        auto [my0, my1] = middle(sby, pic->height - sby, pic->height);
        const int sx0[3] = {0, mx0, pic->width - sbx}, sx1[3] = {sbx, mx1, pic->width};
        const int sy0[3] = {0, my0, pic->height - sby}, sy1[3] = {sby, my1, pic->height};
        // Four edges bound three columns: a width of 300 with a border of 10 gives 0, 10, 290 and
        // 300.
        const float dxs[4] = {0, dbx, w - dbx, w};
        const float dys[4] = {0, dby, h - dby, h};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                Part p{{sx0[i], sy0[j], sx1[i] - sx0[i], sy1[j] - sy0[j]},
                       {dxs[i], dys[j], dxs[i + 1] - dxs[i], dys[j + 1] - dys[j]}};
                // Empty pieces are dropped, such as the middle column of an item exactly two
                // borders wide; this also keeps the division by d.w below off zero.
                if (p.src.w > 0 && p.src.h > 0 && p.dst.w > 0 && p.dst.h > 0) parts[count++] = p;
            }
    }

    float ox = cx - w / 2, oy = cy - h / 2;
    // An unturned item starts on a whole pixel so that its copy stays sharp; a turned one is
    // resampled anyway and keeps its fraction.
    if (!turn) ox = std::round(ox), oy = std::round(oy);
    const float shownW = item.fill < 1 ? w * item.fill : w;
    const SDL_RendererFlip flip = static_cast<SDL_RendererFlip>((item.flipX ? SDL_FLIP_HORIZONTAL : 0) |
                                                                (item.flipY ? SDL_FLIP_VERTICAL : 0));
    for (int k = 0; k < count; ++k) {
        SDL_Rect src = parts[k].src;
        SDL_FRect d = parts[k].dst;
        // SDL's flip mirrors the inside of each piece, so the piece's place has to be mirrored
        // here: in a width of 100, a piece at 0 to 10 moves to 90 to 100.
        if (item.flipX) d.x = w - d.x - d.w;
        if (item.flipY) d.y = h - d.y - d.h;
        // The fill is measured after mirroring, so a flipped bar also shows its left part on
        // screen.
        if (d.x >= shownW) continue;
        if (d.x + d.w > shownW) {
            // Only the left of the item shows: crop the piece and its source alike.
            int keep = round(src.w * (shownW - d.x) / d.w);
            if (keep <= 0) continue;
            // In a flipped piece the left side on screen comes from the right end of the source,
            // so that end is the one kept.
            if (item.flipX) src.x += src.w - keep;
            src.w = keep;
            d.w = shownW - d.x;
        }
        d.x += ox;
        d.y += oy;
        if (!turn && !item.flipX && !item.flipY) {
            // Rounded edges so neighbouring pieces meet without seams.
            int x0 = round(d.x), y0 = round(d.y);
            // The width is the difference of two rounded edges, not a rounded width: pieces at 0
            // to 10.4 and 10.4 to 20.8 become 0 to 10 and 10 to 21, sharing an edge.
            SDL_Rect di{x0, y0, round(d.x + d.w) - x0, round(d.y + d.h) - y0};
            SDL_RenderCopy(renderer_, tex, &src, &di);
        } else {
            // SDL takes the pivot relative to the piece's corner; this one puts it at the item's
            // centre, so all pieces turn as one.
            SDL_FPoint pivot{cx - d.x, cy - d.y};
            SDL_RenderCopyExF(renderer_, tex, &src, &d, item.angle, &pivot, flip);
        }
    }
}

void Painter::drawFill(const DrawItem& item) {
    const Uint8 alpha = byte(item.color.a);
    // The fill shortens the width from the right, while the left edge and the turning centre below
    // still come from the item's full size.
    float w = item.size.x * sx_ * std::clamp(item.fill, 0.0f, 1.0f), h = item.size.y * sy_;
    if (alpha == 0 || !(w > 0) || !(h > 0)) return;
    const Uint8 r = byte(item.color.r), g = byte(item.color.g), b = byte(item.color.b);
    // An opaque fill needs no blending. The mode set here serves the rectangle and the turned
    // shape alike.
    SDL_SetRenderDrawBlendMode(renderer_, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const float left = (item.center.x - item.size.x / 2) * sx_,
                top = (item.center.y - item.size.y / 2) * sy_;
    if (!turned(item.angle)) {
        SDL_SetRenderDrawColor(renderer_, r, g, b, alpha);
        int x0 = round(left), y0 = round(top);
        SDL_Rect rect{x0, y0, round(left + w) - x0, round(top + h) - y0};
        SDL_RenderFillRect(renderer_, &rect);
        return;
    }
    const float cx = item.center.x * sx_, cy = item.center.y * sy_;
    const float c = std::cos(item.angle * kDeg2Rad), s = std::sin(item.angle * kDeg2Rad);
    const SDL_FPoint corners[4] = {
        {left, top}, {left + w, top}, {left + w, top + h}, {left, top + h}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        float dx = corners[i].x - cx, dy = corners[i].y - cy;
        // The corners are turned by hand, since SDL's rectangle fill takes no angle. With y
        // pointing down, a positive angle turns clockwise, as SDL_RenderCopyExF does: at 90
        // degrees the offset (1, 0) becomes (0, 1).
        v[i].position = {cx + dx * c - dy * s, cy + dx * s + dy * c};
        v[i].color = {r, g, b, alpha};
        v[i].tex_coord = {0, 0};
    }
    // Two triangles share the diagonal from corner 0 to corner 2.
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, v, 4, kIndices, 6);
}

void Painter::drawText(const DrawItem& item) {
    const Uint8 alpha = byte(item.color.a);
    // The text is asked for at its final pixel size and copied at the texture's own size, so it is
    // not stretched.
    const int pixels = round(item.fontSize * sy_);
    if (alpha == 0 || pixels < 1 || item.text.empty()) return;
    const TextTexture* t = texts_.get(item.text, pixels, item.align, round(item.size.x * sx_));
    if (!t) return;
    SDL_SetTextureColorMod(t->texture, byte(item.color.r), byte(item.color.g), byte(item.color.b));
    SDL_SetTextureAlphaMod(t->texture, alpha);
    const float cx = item.center.x * sx_, cy = item.center.y * sy_, half = item.size.x * sx_ / 2;
    // Alignment places the texture within the item's box: in a box from 0 to 200, a text 60 wide
    // starts at 70 when centred, 0 when left and 140 when right. Vertically it is centred in each
    // case.
    float x = cx - t->width / 2.0f;
    if (item.align == Text::Align::Left)
        x = cx - half;
    else if (item.align == Text::Align::Right)
        x = cx + half - t->width;
    const float y = cy - t->height / 2.0f;
    if (!turned(item.angle)) {
        SDL_Rect d{round(x), round(y), t->width, t->height};
        SDL_RenderCopy(renderer_, t->texture, nullptr, &d);
    } else {
        SDL_FRect d{x, y, static_cast<float>(t->width), static_cast<float>(t->height)};
        // The pivot is the centre of the box, not of the text, so left- or right-aligned text
        // swings around with its item.
        SDL_FPoint pivot{cx - x, cy - y};
        SDL_RenderCopyExF(renderer_, t->texture, nullptr, &d, item.angle, &pivot, SDL_FLIP_NONE);
    }
}

}  // namespace spk
