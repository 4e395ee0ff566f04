#include "platform/backend/sdl/sdl_raster_pool.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace spk {
namespace {

// Rasters are large buffers made on the workers and freed on the render
// thread once they are textures. glibc's adaptive threshold soon keeps such
// blocks in its arenas, which then never shrink: a whole game grew to twice
// its working set. Mapped blocks go back the moment they are freed. Not
// before the first frame is up, though: mapping and unmapping them while the
// GL driver maps its libraries slowed start-up by about 15 ms.
#if defined(__GLIBC__)
std::atomic<bool> mapping{false};
#endif

void mapLargeBlocks() {
#if defined(__GLIBC__)
    if (mapping.exchange(true)) return;
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    malloc_trim(0);  // what the first frame's rasters left in the heap
#endif
}

// Reading an SVG leaves the worker's arena with many small blocks freed,
// which glibc keeps (3 MB of the whole game's peak). Once the last job of a
// burst is done they go back, from the first frame on.
void giveBackFreedBlocks() {
#if defined(__GLIBC__)
    if (mapping) malloc_trim(0);
#endif
}

}  // namespace

SDL_Surface* rasteriseSvg(const std::string& bytes, int width) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return nullptr;
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, width, 0);
    SDL_RWclose(rw);
    return s;
}

RasterPool& RasterPool::shared() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    static RasterPool pool(0);
#else
    // The render thread keeps a core; rasterising many pictures at once is
    // bound by memory bandwidth well before a dozen threads.
    static RasterPool pool(std::clamp(std::thread::hardware_concurrency(), 2u, 7u) - 1);
#endif
    return pool;
}

RasterPool::RasterPool(unsigned workers) {
    for (unsigned i = 0; i < workers; ++i) workers_.emplace_back([this] { work(); });
#if defined(__EMSCRIPTEN__)
    pageWorkers_ = workers == 0 && EM_ASM_INT({ return Module.sparkleRaster ? 1 : 0; });
#endif
}

RasterPool::~RasterPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    queued_.notify_all();
    for (auto& w : workers_) w.join();
}

std::shared_ptr<RasterJob> RasterPool::submit(std::shared_ptr<const std::string> svg, int width,
                                              bool urgent) {
    auto job = std::make_shared<RasterJob>(std::move(svg), width);
#if defined(__EMSCRIPTEN__)
    if (pageWorkers_) {
        posted_[++lastId_] = job;
        // The page copies the bytes before this returns.
        EM_ASM({ Module.sparkleRaster($0, HEAPU8.subarray($1, $1 + $2), $3, !!$4); }, lastId_,
               job->svg->data(), job->svg->size(), width, urgent);
        return job;
    }
#endif
    {
        std::lock_guard lock(mutex_);
        urgent ? queue_.push_front(job) : queue_.push_back(job);
    }
    queued_.notify_one();
    return job;
}

bool RasterPool::done(const RasterJob& job) {
    std::lock_guard lock(mutex_);
    return job.done;
}

void RasterPool::finished(RasterJob& job, SDL_Surface* surface, std::string error) {
    {
        std::lock_guard lock(mutex_);
        job.surface = surface;
        job.error = std::move(error);
        job.done = true;
    }
    finished_.notify_all();
}

void RasterPool::run(RasterJob& job) {
    SDL_Surface* s = rasteriseSvg(*job.svg, job.width);
    finished(job, s, s ? "" : IMG_GetError());  // SDL's error text is per thread
}

unsigned char* RasterPool::arrived(int id, int width, int height) {
    auto it = posted_.find(id);
    if (it == posted_.end()) return nullptr;  // done here meanwhile
    std::shared_ptr<RasterJob> job = std::move(it->second);
    posted_.erase(it);
    // The page writes every pixel: a surface over memory of our own skips
    // the clearing of a new surface, which cost as much as the copy. Without
    // SDL_PREALLOC SDL frees that memory with the surface.
    size_t bytes = size_t(std::max(width, 0)) * size_t(std::max(height, 0)) * 4;
    void* pixels = bytes ? SDL_malloc(bytes) : nullptr;
    SDL_Surface* s = pixels ? SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, width * 4,
                                                                 SDL_PIXELFORMAT_RGBA32)
                            : nullptr;
    if (s) s->flags &= ~SDL_PREALLOC;
    else SDL_free(pixels);
    finished(*job, s, s ? "" : width > 0 ? SDL_GetError() : "Couldn't parse SVG image");
    return s ? static_cast<unsigned char*>(s->pixels) : nullptr;  // rows of width * 4 bytes
}

void RasterPool::lost(int id) {
    auto it = posted_.find(id);
    if (it == posted_.end()) return;
    pageWorkers_ = false;  // what comes next runs here too
    {
        std::lock_guard lock(mutex_);
        queue_.push_front(std::move(it->second));
    }
    posted_.erase(it);
}

void RasterPool::wait(const std::shared_ptr<RasterJob>& job) {
    if (std::erase_if(posted_, [&](const auto& p) { return p.second == job; })) return run(*job);
    std::unique_lock lock(mutex_);
    if (auto it = std::find(queue_.begin(), queue_.end(), job); it != queue_.end()) {
        queue_.erase(it);
        lock.unlock();
        run(*job);
        return;
    }
    finished_.wait(lock, [&] { return job->done; });
}

void RasterPool::work() {
    while (true) {
        std::shared_ptr<RasterJob> job;
        {
            std::unique_lock lock(mutex_);
            queued_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            job = std::move(queue_.front());
            queue_.pop_front();
            ++busy_;
        }
        run(*job);
        bool idle;
        {
            std::lock_guard lock(mutex_);
            idle = --busy_ == 0 && queue_.empty();
        }
        if (idle) giveBackFreedBlocks();
    }
}

void RasterPool::runQueued(std::chrono::steady_clock::duration budget) {
    auto until = std::chrono::steady_clock::now() + budget;
    do {
        std::shared_ptr<RasterJob> job;
        {
            std::lock_guard lock(mutex_);
            if (queue_.empty()) return;
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        run(*job);
    } while (std::chrono::steady_clock::now() < until);
}

void RasterPool::afterFrame() {
    using namespace std::chrono_literals;
    mapLargeBlocks();
    if (workers_.empty()) runQueued(3ms);
}

}  // namespace spk

#if defined(__EMSCRIPTEN__)
extern "C" {
EMSCRIPTEN_KEEPALIVE unsigned char* sparkle_raster_pixels(int id, int width, int height) {
    return spk::RasterPool::shared().arrived(id, width, height);
}
EMSCRIPTEN_KEEPALIVE void sparkle_raster_lost(int id) { spk::RasterPool::shared().lost(id); }
}
#endif
