/*
 * Runs submitted jobs on detached threads, started on demand and ended when idle. One mutex guards
 * the queue and the counters, while jobs run outside it. After closing, new jobs are refused but
 * queued ones still run.
 */
#include "lan/handler_pool.h"

#include <chrono>
#include <thread>

namespace orvane::lan {

std::shared_ptr<HandlerPool> HandlerPool::create(std::size_t maxThreads, std::size_t maxQueued) {
    return std::make_shared<HandlerPool>(Key{}, maxThreads, maxQueued);
}

bool HandlerPool::submit(std::function<void()> job) {
    std::unique_lock guard(mutex_);
    if (closed_ || outstanding_ >= maxThreads_ + maxQueued_) return false;
    queue_.push_back(std::move(job));
    ++outstanding_;
    // A notified thread counts as idle until it wakes, so one idle thread and two queued jobs
    // start another.
    if (idle_ < queue_.size() && threads_ < maxThreads_) {
        ++threads_;
        try {
            std::thread([self = shared_from_this()] { self->work(); }).detach();
            return true;
        } catch (const std::system_error&) {
            --threads_;
            // Any living thread will reach the job later; with none it would stay queued, so it is
            // withdrawn, still last under the lock.
            if (threads_ == 0) {
                queue_.pop_back();
                --outstanding_;
                return false;
            }
        }
    }
    wake_.notify_one();
    return true;
}

void HandlerPool::close() {
    std::lock_guard guard(mutex_);
    closed_ = true;
    wake_.notify_all();
}

std::size_t HandlerPool::threadCount() const {
    std::lock_guard guard(mutex_);
    return threads_;
}

void HandlerPool::work() {
    std::unique_lock guard(mutex_);
    while (true) {
        if (queue_.empty()) {
            ++idle_;
            // An idle thread waits a little for more work, then ends.
            const bool woken = wake_.wait_for(guard, std::chrono::seconds(10),
                                              [this] { return !queue_.empty() || closed_; });
            --idle_;
            if (!woken || queue_.empty()) break;
        }
        std::function<void()> job = std::move(queue_.front());
        queue_.pop_front();
        guard.unlock();
        job();
        // Destroys the job's captures outside the lock, before its place is given back.
        job = nullptr;
        guard.lock();
        --outstanding_;
    }
    --threads_;
}

}  // namespace orvane::lan
