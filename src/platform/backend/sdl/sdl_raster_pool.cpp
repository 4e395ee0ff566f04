#include "platform/backend/sdl/sdl_raster_pool.h"

#include <SDL_image.h>

#include <algorithm>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace spk {

SDL_Surface* rasteriseSvg(const std::string& bytes, int width) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return nullptr;
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, width, 0);
    SDL_RWclose(rw);
    return s;
}

RasterPool& RasterPool::shared() {
    // The render thread keeps a core; rasterising many pictures at once is
    // bound by memory bandwidth well before a dozen threads.
    static RasterPool pool(std::clamp(std::thread::hardware_concurrency(), 2u, 7u) - 1);
    return pool;
}

RasterPool::RasterPool(unsigned workers) {
#if defined(__GLIBC__)
    // Rasters are large buffers made on the workers and freed on the render
    // thread once they are textures. glibc's adaptive threshold soon keeps
    // such blocks in its arenas, which then never shrink: a whole game grew
    // to twice its working set. Mapped blocks go back the moment they are freed.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    for (unsigned i = 0; i < workers; ++i)
        workers_.emplace_back([this](std::stop_token stop) { work(stop); });
}

RasterPool::~RasterPool() {
    for (auto& w : workers_) w.request_stop();
    queued_.notify_all();
    workers_.clear();
}

std::shared_ptr<RasterJob> RasterPool::submit(std::shared_ptr<const std::string> svg, int width) {
    auto job = std::make_shared<RasterJob>(std::move(svg), width);
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(job);
    }
    queued_.notify_one();
    return job;
}

bool RasterPool::done(const RasterJob& job) {
    std::lock_guard lock(mutex_);
    return job.done;
}

void RasterPool::run(RasterJob& job) {
    SDL_Surface* s = rasteriseSvg(*job.svg, job.width);
    std::string error = s ? "" : IMG_GetError();  // SDL's error text is per thread
    {
        std::lock_guard lock(mutex_);
        job.surface = s;
        job.error = std::move(error);
        job.done = true;
    }
    finished_.notify_all();
}

void RasterPool::wait(const std::shared_ptr<RasterJob>& job) {
    std::unique_lock lock(mutex_);
    if (auto it = std::find(queue_.begin(), queue_.end(), job); it != queue_.end()) {
        queue_.erase(it);
        lock.unlock();
        run(*job);
        return;
    }
    finished_.wait(lock, [&] { return job->done; });
}

void RasterPool::work(std::stop_token stop) {
    while (true) {
        std::shared_ptr<RasterJob> job;
        {
            std::unique_lock lock(mutex_);
            if (!queued_.wait(lock, stop, [&] { return !queue_.empty(); })) return;
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        run(*job);
    }
}

}  // namespace spk
