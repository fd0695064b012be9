/*
 * Builds the policy text from fixed directives and the vendor hosts, which are added to
 * `connect-src` alone.
 */
#include "app/content_policy.h"

#include "app/identity.h"

namespace orvane::app {

std::string contentSecurityPolicy() {
    std::string vendor_sites;
    for (const auto host : identity::kVendorHosts) {
        vendor_sites += " https://" + std::string(host);
    }
    return "default-src 'self' 'unsafe-inline' 'unsafe-eval' data: blob:; "
           "img-src 'self' data: blob:; "
           "font-src 'self' data:; "
           "connect-src 'self'" +
           vendor_sites +
           " ipc: http://ipc.localhost https://ipc.localhost"
           " http://orvane.localhost https://orvane.localhost"
           " http://127.0.0.1:* http://localhost:*";
}

}  // namespace orvane::app
