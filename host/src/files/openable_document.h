#pragma once

#include <string_view>

namespace orvane::files {

// Whether a saved file may be handed to the user's default program after saving: only the
// kinds of documents the interface produces (PDF, CSV, JSON, text, web page, images). A
// program or a script ("x.exe", "x.bat", "x.js", a shortcut…) is saved but never started.
bool isOpenableDocument(std::string_view file_name);

}  // namespace orvane::files
