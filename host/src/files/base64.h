#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "commands/result.h"

namespace orvane::files {

// Decodes Base64 text as the interface sends it: ASCII white space anywhere is skipped,
// decoding stops at the first "=", a last incomplete group yields the whole bytes it holds,
// and any character outside the standard alphabet fails with "Caractère base64 invalide".
Result<std::vector<std::uint8_t>> decodeBase64(std::string_view text);

}  // namespace orvane::files
