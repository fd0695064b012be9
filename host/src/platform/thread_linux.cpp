/*
 * Passes the address of the caller's `work` through pthread's void pointer; no copy is needed
 * because the join comes before the return, while that object still lives.
 */
#include <pthread.h>

#include <system_error>

#include "platform/thread.h"

namespace orvane::platform {
namespace {

void* runWork(void* data) {
    (*static_cast<const std::function<void()>*>(data))();
    return nullptr;
}

}  // namespace

Status runOnThreadWithStack(std::size_t stack_bytes, const std::function<void()>& work) {
    pthread_attr_t attributes;
    if (int error = pthread_attr_init(&attributes); error != 0) {
        return failure(std::system_category().message(error));
    }
    // pthread calls return their error code instead of setting errno; a size below the system's
    // minimum is refused here, before a thread exists.
    int error = pthread_attr_setstacksize(&attributes, stack_bytes);
    pthread_t thread{};
    if (error == 0) {
        error = pthread_create(&thread, &attributes, runWork,
                               const_cast<std::function<void()>*>(&work));
    }
    pthread_attr_destroy(&attributes);
    if (error != 0) return failure(std::system_category().message(error));
    pthread_join(thread, nullptr);
    return success();
}

}  // namespace orvane::platform
