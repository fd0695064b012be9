#pragma once

#include <atomic>
#include <cstddef>
#include <memory>

namespace orvane::lan {

// The memory all request bodies being read may take together. A body is read only once its
// announced length is reserved here; the reservation comes back when the request is done.
class BodyBudget : public std::enable_shared_from_this<BodyBudget> {
  public:
    class Reservation {
      public:
        Reservation(std::shared_ptr<BodyBudget> budget, std::size_t bytes)
            : budget_(std::move(budget)), bytes_(bytes) {}
        ~Reservation() { budget_->release(bytes_); }
        Reservation(const Reservation&) = delete;
        Reservation& operator=(const Reservation&) = delete;

      private:
        std::shared_ptr<BodyBudget> budget_;
        std::size_t bytes_;
    };

    static std::shared_ptr<BodyBudget> create(std::size_t capacity) {
        return std::make_shared<BodyBudget>(Key{}, capacity);
    }

    // Nothing when the bytes do not fit in what is left.
    std::shared_ptr<Reservation> reserve(std::size_t bytes);
    std::size_t used() const { return used_.load(); }
    std::size_t capacity() const { return capacity_; }

  private:
    // Only `create` can make one: a budget always lives in a shared pointer.
    struct Key {
        explicit Key() = default;
    };

  public:
    BodyBudget(Key, std::size_t capacity) : capacity_(capacity) {}

  private:
    void release(std::size_t bytes) { used_.fetch_sub(bytes); }

    const std::size_t capacity_;
    std::atomic<std::size_t> used_{0};
};

}  // namespace orvane::lan
