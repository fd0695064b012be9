/*
 * Finds a program and starts it with a command line built from UTF-8 arguments and, if wanted,
 * with given standard handles. createProcess resolves the name through findProgram first, so
 * CreateProcessW gets an explicit path and does no search of its own. When handles are given, a
 * HandleList names those three as the ones to inherit and must stay alive until the process has
 * been created. Failures come back as system error texts.
 */
#include "platform/windows_process.h"

#include <memory>

#include "platform/path_text.h"
#include "platform/windows_command_line.h"
#include "platform/windows_text.h"

namespace orvane::platform {
namespace {

bool isFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

std::optional<std::filesystem::path> inFolder(const std::filesystem::path& folder,
                                              const std::filesystem::path& name) {
    auto candidate = folder / name;
    if (isFile(candidate)) return candidate;
    // "git" is tried as it is and then as "git.exe"; "tool.cmd" has an extension and is tried only
    // as written.
    if (!name.has_extension()) {
        candidate += L".exe";
        if (isFile(candidate)) return candidate;
    }
    return std::nullopt;
}

std::wstring systemFolder() {
    std::wstring folder(MAX_PATH, L'\0');
    const UINT length = GetSystemDirectoryW(folder.data(), static_cast<UINT>(folder.size()));
    // A length equal to the buffer's size or more is the room needed, not a path written.
    if (length == 0 || length >= folder.size()) return {};
    folder.resize(length);
    return folder;
}

std::wstring pathVariable() {
    const DWORD size = GetEnvironmentVariableW(L"PATH", nullptr, 0);
    if (size == 0) return {};
    std::wstring value(size, L'\0');
    const DWORD length = GetEnvironmentVariableW(L"PATH", value.data(), size);
    // The first call counts the closing null, the second does not: ten characters give size 11,
    // then length 10. A length that is not smaller means the variable grew in between, and the
    // result is empty.
    value.resize(length < size ? length : 0);
    return value;
}

// Keeps only the handles listed from being inherited by the new program, even when other
// threads create inheritable handles at the same time.
class HandleList {
  public:
    explicit HandleList(std::vector<HANDLE> handles) : handles_(std::move(handles)) {
        SIZE_T size = 0;
        // This call is expected to fail: it only reports the bytes that a list of one attribute
        // needs.
        InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
        storage_ = std::make_unique<unsigned char[]>(size);
        auto* list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(storage_.get());
        if (!InitializeProcThreadAttributeList(list, 1, 0, &size)) return;
        initialized_ = true;
        // The list keeps the address of the array in handles_, not a copy, so the vector must stay
        // unchanged while the list is in use.
        ready_ =
            UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, handles_.data(),
                                      handles_.size() * sizeof(HANDLE), nullptr, nullptr) != FALSE;
    }
    ~HandleList() {
        if (initialized_) {
            DeleteProcThreadAttributeList(
                reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(storage_.get()));
        }
    }
    HandleList(const HandleList&) = delete;
    HandleList& operator=(const HandleList&) = delete;

    LPPROC_THREAD_ATTRIBUTE_LIST get() const {
        return ready_ ? reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(storage_.get()) : nullptr;
    }

  private:
    std::vector<HANDLE> handles_;
    std::unique_ptr<unsigned char[]> storage_;
    // Kept apart from ready_: a list that was initialized but could not be filled must still be
    // deleted, though get() answers null for it.
    bool initialized_ = false;
    bool ready_ = false;
};

}  // namespace

std::optional<std::filesystem::path> findProgram(const std::string& name) {
    const auto wanted = pathFromUtf8(name);
    if (wanted.empty()) return std::nullopt;
    // A name with a folder part is taken exactly as given, with no search and no ".exe" added.
    if (wanted.has_parent_path() || wanted.is_absolute()) {
        if (isFile(wanted)) return wanted;
        return std::nullopt;
    }
    if (const auto system = systemFolder(); !system.empty()) {
        if (auto found = inFolder(system, wanted)) return found;
    }
    const std::wstring path = pathVariable();
    std::size_t start = 0;
    // "C:\a;D:\b" has 9 characters: the first entry ends at 4, the second runs from 5 to 9, and
    // start becomes 10, which ends the loop.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find(L';', start), path.size());
        std::wstring entry = path.substr(start, end - start);
        if (entry.size() >= 2 && entry.front() == L'"' && entry.back() == L'"') {
            entry = entry.substr(1, entry.size() - 2);
        }
        const std::filesystem::path folder(entry);
        // Relative entries are skipped, so that a bare name is not looked up relative to the
        // current folder.
        if (!entry.empty() && folder.is_absolute()) {
            if (auto found = inFolder(folder, wanted)) return found;
        }
        start = end + 1;
    }
    return std::nullopt;
}

Result<StartedProcess> createProcess(const std::vector<std::string>& arguments, DWORD flags,
                                     const StandardHandles* handles) {
    if (arguments.empty()) return failure(windowsErrorText(ERROR_INVALID_PARAMETER));
    const auto program = findProgram(arguments[0]);
    if (!program) return failure(windowsErrorText(ERROR_FILE_NOT_FOUND));

    std::vector<std::string> line_arguments = arguments;
    line_arguments[0] = utf8FromPath(*program);
    std::wstring command_line = wideFromUtf8(windowsCommandLine(line_arguments));

    STARTUPINFOEXW startup{};
    startup.StartupInfo.cb = sizeof(STARTUPINFOW);
    std::unique_ptr<HandleList> inherited;
    BOOL inherit = FALSE;
    if (handles != nullptr) {
        startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
        startup.StartupInfo.hStdInput = handles->input;
        startup.StartupInfo.hStdOutput = handles->output;
        startup.StartupInfo.hStdError = handles->error;
        inherited = std::make_unique<HandleList>(
            std::vector<HANDLE>{handles->input, handles->output, handles->error});
        startup.lpAttributeList = inherited->get();
        if (startup.lpAttributeList != nullptr) {
            // The larger size and the flag go together: they tell Windows to read the attribute
            // list that follows the plain STARTUPINFOW.
            startup.StartupInfo.cb = sizeof startup;
            flags |= EXTENDED_STARTUPINFO_PRESENT;
        }
        // The handle list only narrows inheritance, so it has to be switched on as well.
        inherit = TRUE;
    }

    PROCESS_INFORMATION information{};
    // CreateProcessW may write into the command line, so it gets the string's own modifiable
    // buffer.
    const BOOL created =
        CreateProcessW(program->c_str(), command_line.data(), nullptr, nullptr, inherit,
                       flags | CREATE_UNICODE_ENVIRONMENT, nullptr, nullptr,
                       reinterpret_cast<STARTUPINFOW*>(&startup), &information);
    if (!created) return failure(windowsErrorText(GetLastError()));
    OwnedHandle thread(information.hThread);
    return StartedProcess{OwnedHandle(information.hProcess), information.dwProcessId};
}

}  // namespace orvane::platform
