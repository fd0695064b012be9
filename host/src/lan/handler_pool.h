#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

namespace orvane::lan {

// Runs the answering of complete requests on at most `maxThreads` threads, with at most
// `maxQueued` requests waiting; anything beyond is refused at once, so a crowd of slow
// clients cannot make the server pile up threads.
class HandlerPool : public std::enable_shared_from_this<HandlerPool> {
  public:
    static std::shared_ptr<HandlerPool> create(std::size_t maxThreads, std::size_t maxQueued);

    // False when the pool is full or closed; the job is then dropped.
    bool submit(std::function<void()> job);
    // Refuses new jobs; the threads finish the queued ones and end.
    void close();

    std::size_t threadCount() const;

  private:
    // Only `create` can make one: a pool always lives in a shared pointer.
    struct Key {
        explicit Key() = default;
    };

  public:
    HandlerPool(Key, std::size_t maxThreads, std::size_t maxQueued)
        : maxThreads_(maxThreads), maxQueued_(maxQueued) {}

  private:
    void work();

    const std::size_t maxThreads_;
    const std::size_t maxQueued_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> queue_;
    std::size_t threads_ = 0;
    std::size_t idle_ = 0;
    std::size_t outstanding_ = 0;  // queued or running
    bool closed_ = false;
};

}  // namespace orvane::lan
