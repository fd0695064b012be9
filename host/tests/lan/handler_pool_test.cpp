/*
 * Checks that a pool of two threads and one queue place accepts three blocked jobs, refuses a
 * fourth, and refuses again once closed.
 */
#include "lan/handler_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace orvane::lan {
namespace {

TEST(HandlerPool, RefusesWorkBeyondItsThreadsAndQueue) {
    const auto pool = HandlerPool::create(2, 1);
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<int> done{0};
    // The jobs block on the shared future, so both threads stay busy while the limits are tested.
    const auto job = [&] {
        released.wait();
        ++done;
    };
    EXPECT_TRUE(pool->submit(job));
    EXPECT_TRUE(pool->submit(job));
    EXPECT_TRUE(pool->submit(job));  // waits in the queue
    EXPECT_FALSE(pool->submit(job));
    EXPECT_EQ(pool->threadCount(), 2U);
    release.set_value();
    // Polls for up to 500 x 10 ms, five seconds.
    for (int i = 0; i < 500 && done.load() < 3; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(done.load(), 3);
    pool->close();
    EXPECT_FALSE(pool->submit(job));
}

}  // namespace
}  // namespace orvane::lan
