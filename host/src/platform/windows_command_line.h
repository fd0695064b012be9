#pragma once

#include <string>
#include <vector>

namespace orvane::platform {

// The command line that hands exactly these arguments to a Windows program, written so that
// CommandLineToArgvW (and the C runtime's own reading) gives them back unchanged: an argument
// with a blank, a tab, a quote or nothing at all is put between quotes, quotes inside are
// escaped with a backslash, and backslashes are doubled where they stand before a quote.
// The first argument, the program's path, is only put between quotes (a path holds no quote).
// No shell ever reads this line, so "&", "^", "%" and "|" stay plain characters.
std::string windowsCommandLine(const std::vector<std::string>& arguments);

// One argument written by the rules above.
std::string quoteWindowsArgument(const std::string& argument);

}  // namespace orvane::platform
