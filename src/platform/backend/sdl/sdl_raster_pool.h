// SVG rasterising on worker threads: the pixels are made off the render
// thread, their textures on it (SDL textures belong to the renderer's thread).
// A browser page that is not cross-origin isolated has no threads: there the
// page's own workers rasterise (src/web/page/raster-worker.js), and only a
// page without them leaves it to the render thread between frames.
#pragma once

#include <SDL.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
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
    // The taker's texture while the surface goes up into it band by band.
    SDL_Texture* texture = nullptr;
    int uploadedRows = 0;

    RasterJob(std::shared_ptr<const std::string> s, int w) : svg(std::move(s)), width(w) {}
    ~RasterJob() {
        if (texture) SDL_DestroyTexture(texture);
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

    // Queues a job; first come, first served, but an `urgent` one goes first.
    std::shared_ptr<RasterJob> submit(std::shared_ptr<const std::string> svg, int width,
                                      bool urgent = false);
    bool done(const RasterJob& job);
    // Returns once the job is done; a job no worker has taken yet, or one
    // the page's workers have, runs here.
    void wait(const std::shared_ptr<RasterJob>& job);
    // After each presented frame. Without workers of any kind queued jobs run
    // here for a few milliseconds, so the page keeps answering meanwhile.
    // From the first frame on, large blocks are mapped memory.
    void afterFrame();

    // The page's workers report here: the pixels of job `id` (RGBA, `width`
    // x `height`, to be copied in at once), or nullptr when the job is no
    // longer wanted or the picture was unreadable (a size of 0).
    unsigned char* arrived(int id, int width, int height);
    // A worker of the page died with job `id`: it runs here instead.
    void lost(int id);

  private:
    explicit RasterPool(unsigned workers);
    void work();
    void run(RasterJob& job);
    void runQueued(std::chrono::steady_clock::duration budget);
    void finished(RasterJob& job, SDL_Surface* surface, std::string error);

    std::mutex mutex_;
    std::condition_variable queued_, finished_;
    std::deque<std::shared_ptr<RasterJob>> queue_;
    bool stopping_ = false;
    int busy_ = 0;  // workers running a job
    std::vector<std::thread> workers_;
    bool pageWorkers_ = false;
    std::unordered_map<int, std::shared_ptr<RasterJob>> posted_;  // with the page's workers, by id
    int lastId_ = 0;
};

}  // namespace spk
