#pragma once

#include <filesystem>
#include <string_view>

namespace orvane::platform {

// Replaces the file at `path` with `content`, so that a crash leaves either the old or the
// new file: the content goes to a new temporary file beside it, created exclusively (never
// through something already there) and readable by its owner only, flushed to the disk,
// then renamed over the old file. Creates the missing folders. Answers whether it worked.
bool replaceFileDurably(const std::filesystem::path& path, std::string_view content);

// Appends `bytes` to the file at `path` (created owner-only when missing) and flushes them to
// the disk before answering. Creates the missing folders.
bool appendDurably(const std::filesystem::path& path, std::string_view bytes);

}  // namespace orvane::platform
