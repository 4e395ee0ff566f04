// The floor: what a bare SDL2 program costs on this machine, for the game's
// start-up and memory to be read against. A window of the game's size with
// the renderer the game asks for, cleared and presented; it prints the time
// of its first present as the game does, then keeps presenting for
// --run-for seconds, as the running menu does, for its peak memory.
// --picture also draws one window-sized picture every frame: the least a
// program that shows anything pays (Mesa's software GL compiles its first
// textured shader then, and holds the texture).
//
//   sdl_floor [--picture] [--run-for SECONDS]
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>

int main(int argc, char** argv) {
    auto launched = std::chrono::steady_clock::now();
    bool picture = false;
    double runFor = 0;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        if (a == "--picture") picture = true;
        else if (a == "--run-for" && i + 1 < argc) runFor = std::atof(argv[++i]);
        else return std::fprintf(stderr, "usage: sdl_floor [--picture] [--run-for SECONDS]\n"), 2;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "sdl_floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1200, 800,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "sdl_floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Texture* texture = nullptr;
    if (picture) {
        // Made as the game makes its pictures: an RGBA raster, then a texture.
        SDL_Surface* raster = SDL_CreateRGBSurfaceWithFormat(0, 1200, 800, 32, SDL_PIXELFORMAT_ABGR8888);
        SDL_FillRect(raster, nullptr, SDL_MapRGBA(raster->format, 110, 198, 245, 255));
        texture = SDL_CreateTextureFromSurface(renderer, raster);
        SDL_FreeSurface(raster);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    auto since = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - launched).count(); };
    auto frame = [&] {
        SDL_RenderClear(renderer);
        if (texture) SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
    };
    SDL_SetRenderDrawColor(renderer, 250, 220, 120, 255);
    frame();
    std::printf("first frame presented %d ms after start\n", static_cast<int>(since() * 1000));
    std::fflush(stdout);
    for (double until = since() + runFor; since() < until;) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {}
        frame();
    }
    if (texture) SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
