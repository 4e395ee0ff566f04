// SVG rasterising on worker threads: the pixels are made off the render
// thread, their textures on it (SDL textures belong to the renderer's thread).
// Where there are no threads (a browser page that is not cross-origin
// isolated) there are no workers: the render thread rasterises between frames.
#pragma once

#include <SDL.h>

#include <chrono>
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
    // The render thread's time for the pictures after a frame. With workers,
    // a frame held for its pictures waits about a frame's time for them (the
    // pace of the presents it stands for) and a presented one not at all;
    // without, queued jobs run here: a frame's time after a held frame, a
    // little after a presented one, so the page keeps answering meanwhile.
    // From the first presented frame on, large blocks are mapped memory.
    void afterFrame(bool held);

  private:
    explicit RasterPool(unsigned workers);
    void work();
    void run(RasterJob& job);
    void runQueued(std::chrono::steady_clock::duration budget);

    std::mutex mutex_;
    std::condition_variable queued_, finished_;
    std::deque<std::shared_ptr<RasterJob>> queue_;
    bool stopping_ = false;
    int busy_ = 0;  // workers running a job
    std::vector<std::thread> workers_;
};

}  // namespace spk
