/*
 * Maps status codes to their reason phrases and writes the head that precedes a body; frameHead
 * takes its phrase from reasonPhrase.
 */
#include "lan/http_response.h"

namespace orvane::lan {

std::string_view reasonPhrase(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 204:
            return "No Content";
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 409:
            return "Conflict";
        case 413:
            return "Payload Too Large";
        case 503:
            return "Service Unavailable";
        // Every status not listed above, 500 included, gets this text; 418 would go out as "418
        // Internal Server Error".
        default:
            return "Internal Server Error";
    }
}

std::string frameHead(int status, std::string_view contentType, std::size_t bodyLength) {
    std::string head = "HTTP/1.1 ";
    head += std::to_string(status);
    head += ' ';
    head += reasonPhrase(status);
    head += "\r\nContent-Type: ";
    head += contentType;
    head += "\r\nContent-Length: ";
    head += std::to_string(bodyLength);
    // The doubled line break ends the head, so whatever bytes follow count as body.
    head += "\r\nCache-Control: no-store\r\nConnection: close\r\n\r\n";
    return head;
}

}  // namespace orvane::lan
