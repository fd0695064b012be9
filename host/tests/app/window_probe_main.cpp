// Test program: the desktop program itself, plus a probe that runs a script in the loaded
// page, prints "PROBE_RESULT <text>" or "PROBE_ERROR <text>", then closes the window (or
// keeps it open with --stay, so that a screenshot can be taken).
//
// Usage: orvane-window-probe <script file> [--stay]
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "app/startup.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: orvane-window-probe <script file> [--stay]\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    const std::string script{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const bool stay = argc > 2 && std::string(argv[2]) == "--stay";

    orvane::platform::WindowProbe probe{
        .on_loaded =
            [&script, stay](const orvane::platform::WindowProbe::Evaluate& evaluate,
                            std::function<void()> close) {
                evaluate(script, [stay, close](orvane::Result<std::string> result) {
                    if (result) {
                        std::cout << "PROBE_RESULT " << result.value() << std::endl;
                    } else {
                        std::cout << "PROBE_ERROR " << result.error() << std::endl;
                    }
                    if (!stay) close();
                });
            },
    };
    // The desktop web view only: a probe never fires in a browser.
    return orvane::app::runDesktopApplication({"--fenetre=integree"}, &probe);
}
