#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::updates {

inline constexpr std::string_view kUserAgent = "ORVANE-App/2.1";

// The system's transfer program: "curl" on Linux, "curl.exe" on Windows.
std::string_view curlProgram();

// The argument vector that fetches a manifest. Its standard output is the body, then a line
// with the address finally reached, then a line with the HTTP status. `extra_options` come
// before the address; the program passes none (tests name their own certificate there).
std::vector<std::string> manifestCurlArguments(std::string_view address,
                                               const std::vector<std::string>& extra_options);

// The argument vector that downloads an installer into `file`. Its standard output is the
// address finally reached.
std::vector<std::string> downloadCurlArguments(const std::filesystem::path& file,
                                               std::string_view address,
                                               const std::vector<std::string>& extra_options);

}  // namespace orvane::updates
