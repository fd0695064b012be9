#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace orvane::commands {

// A fixed set of threads for blocking work. A task still waiting when the pool is destroyed
// is not run: its cancellation handler is called instead, so every caller gets an answer.
class WorkerPool {
  public:
    explicit WorkerPool(std::size_t thread_count);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    void submit(std::function<void()> task, std::function<void()> on_cancel);

  private:
    struct Job {
        std::function<void()> task;
        std::function<void()> on_cancel;
    };

    void work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> queue_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace orvane::commands
