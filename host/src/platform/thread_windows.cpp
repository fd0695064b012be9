/*
 * Runs the caller's `work` by address through the thread's void pointer; the endless wait before
 * returning keeps that object alive for the whole run.
 */
#include <windows.h>
// _beginthreadex starts a thread that may use the C runtime.
#include <process.h>

#include "platform/thread.h"
#include "platform/windows_process.h"
#include "platform/windows_text.h"

namespace orvane::platform {
namespace {

unsigned __stdcall runWork(void* data) {
    (*static_cast<const std::function<void()>*>(data))();
    return 0;
}

}  // namespace

Status runOnThreadWithStack(std::size_t stack_bytes, const std::function<void()>& work) {
    // Without the reservation flag the size would be the memory committed at the start; with it,
    // it is the address space the stack may grow into.
    const auto handle = _beginthreadex(nullptr, static_cast<unsigned>(stack_bytes), runWork,
                                       const_cast<std::function<void()>*>(&work),
                                       STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
    if (handle == 0) return failure(windowsErrorText(GetLastError()));
    OwnedHandle thread(reinterpret_cast<HANDLE>(handle));
    WaitForSingleObject(thread.get(), INFINITE);
    return success();
}

}  // namespace orvane::platform
