// SVG rasterising on worker threads: the pixels are made off the render
// thread, their textures on it (SDL textures belong to the renderer's thread).
#pragma once

#include <SDL.h>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace spk {

// One SVG to rasterise at a width. The fields past `width` are the pool's
// until done() says so, then the taker's.
struct RasterJob {
    std::shared_ptr<const std::string> svg;
    int width = 0;
    SDL_Surface* surface = nullptr;  // nullptr when done and unreadable (see `error`)
    std::string error;
    bool done = false;  // guarded by the pool

    RasterJob(std::shared_ptr<const std::string> s, int w) : svg(std::move(s)), width(w) {}
    ~RasterJob() {
        if (surface) SDL_FreeSurface(surface);
    }
    RasterJob(const RasterJob&) = delete;
    RasterJob& operator=(const RasterJob&) = delete;
};

// Rasterises SVGs at a given width (0: their own size) into RGBA surfaces.
SDL_Surface* rasteriseSvg(const std::string& bytes, int width);

class RasterPool {
  public:
    // The process's pool: one worker per spare core, at most a few.
    static RasterPool& shared();
    ~RasterPool();

    // Queues a job; first come, first served.
    std::shared_ptr<RasterJob> submit(std::shared_ptr<const std::string> svg, int width);
    bool done(const RasterJob& job);
    // Returns once the job is done; a job no worker has taken yet runs here.
    void wait(const std::shared_ptr<RasterJob>& job);

  private:
    explicit RasterPool(unsigned workers);
    void work(std::stop_token stop);
    void run(RasterJob& job);

    std::mutex mutex_;
    std::condition_variable_any queued_;
    std::condition_variable finished_;
    std::deque<std::shared_ptr<RasterJob>> queue_;
    std::vector<std::jthread> workers_;  // last: they stop and join before the rest goes
};

}  // namespace spk
