// The floor: what a bare SDL2 program costs on this machine, for the game's
// start-up and memory to be read against. A window of the game's size with
// the renderer the game asks for, cleared and presented; it prints the time
// of its first present as the game does, then (with --run-for) keeps
// presenting for that long, as the running menu does, for its peak memory.
//
//   sdl_floor [--run-for SECONDS]
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    auto launched = std::chrono::steady_clock::now();
    double runFor = argc == 3 && std::strcmp(argv[1], "--run-for") == 0 ? std::atof(argv[2]) : 0;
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
    auto since = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - launched).count(); };
    SDL_SetRenderDrawColor(renderer, 250, 220, 120, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    std::printf("first frame presented %d ms after start\n", static_cast<int>(since() * 1000));
    std::fflush(stdout);
    for (double until = since() + runFor; since() < until;) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {}
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
