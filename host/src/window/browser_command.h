#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace orvane::window {

// How the window's browser is started: an application window (no tabs, no address bar) on
// the launch address, with a profile of its own so that it runs as a browser process of its
// own, which ends when its window closes.
struct BrowserLaunch {
    std::filesystem::path program;
    std::string address;
    std::filesystem::path profile;
    int width = 0;
    int height = 0;
};

std::vector<std::string> browserArguments(const BrowserLaunch& launch);

}  // namespace orvane::window
