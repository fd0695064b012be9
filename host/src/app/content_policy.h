#pragma once

#include <string>

namespace orvane::app {

// The Content-Security-Policy header sent with every page served to the web view. The entry
// page carries the same policy in its meta element (plus WebSocket to the loopback names).
std::string contentSecurityPolicy();

}  // namespace orvane::app
