/*
 * Runs queued tasks on threads that share one mutex-guarded deque: submit appends and wakes a
 * thread, and work takes from the front until the destructor sets the stop flag.
 */
#include "commands/worker_pool.h"

#include <utility>

namespace orvane::commands {

WorkerPool::WorkerPool(std::size_t thread_count) {
    // With no thread at all, submitted tasks would wait in the queue until destruction.
    if (thread_count == 0) thread_count = 1;
    threads_.reserve(thread_count);
    for (std::size_t i = 0; i < thread_count; ++i) threads_.emplace_back([this] { work(); });
}

WorkerPool::~WorkerPool() {
    std::deque<Job> abandoned;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        // Emptied under the lock, so no thread can start these jobs; their handlers run after the
        // joins, with the mutex free.
        abandoned.swap(queue_);
    }
    wake_.notify_all();
    for (auto& thread : threads_) thread.join();
    for (auto& job : abandoned) {
        if (job.on_cancel) job.on_cancel();
    }
}

void WorkerPool::submit(std::function<void()> task, std::function<void()> on_cancel) {
    {
        std::lock_guard lock(mutex_);
        if (!stopping_) {
            queue_.push_back(Job{std::move(task), std::move(on_cancel)});
            wake_.notify_one();
            return;
        }
    }
    if (on_cancel) on_cancel();
}

void WorkerPool::work() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            // Checked before the queue, so a stopping thread takes no further job.
            if (stopping_) return;
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        job.task();
    }
}

}  // namespace orvane::commands
