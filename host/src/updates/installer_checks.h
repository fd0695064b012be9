#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "updates/installer_platform.h"

namespace orvane::updates {

// Smaller files are no installer, whatever their first bytes.
inline constexpr std::uint64_t kMinimumInstallerSize = 1024;

// The installer's file name: the requested name cleaned into one path component (fallback
// "orvane-update-setup.<ext>"), with ".<ext>" added unless it already ends so (letter case
// ignored).
std::string installerFileName(std::string_view requested, const InstallerPlatform& platform);

// True when a file of `size` bytes beginning with `head` can be an installer of this kind.
bool looksLikeInstaller(std::string_view head, std::uint64_t size, InstallerHeader header);

// The expected digest as compared: ASCII white space trimmed, ASCII letters lower-cased.
// Nothing when that is not 64 characters long.
std::optional<std::string> normalizedExpectedDigest(std::string_view expected);

// Compares two digests over every character, never stopping at the first difference.
bool sameDigest(std::string_view computed, std::string_view expected);

}  // namespace orvane::updates
