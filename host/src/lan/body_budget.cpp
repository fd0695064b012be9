/*
 * Claims bytes from a shared total without a lock, handing back an object whose destruction
 * returns them.
 */
#include "lan/body_budget.h"

namespace orvane::lan {

std::shared_ptr<BodyBudget::Reservation> BodyBudget::reserve(std::size_t bytes) {
    std::size_t current = used_.load();
    do {
        // Subtracting from the capacity avoids the wrap-around that adding a huge `bytes` could
        // cause; a failed exchange reloads `current` for this test.
        if (bytes > capacity_ || current > capacity_ - bytes) return nullptr;
    } while (!used_.compare_exchange_weak(current, current + bytes));
    return std::make_shared<Reservation>(shared_from_this(), bytes);
}

}  // namespace orvane::lan
