/*
 * Turns the path of a GET into the interface page or into the bytes of one file. serveStatic sends
 * "/", the joining paths and paths whose last segment has no dot to the index page, which is built
 * anew for each request: repaired to valid UTF-8, then marked. Other paths go through findFile,
 * which asks the embedded assets first and the built folder second, and whose shared bytes are
 * handed on without a copy. A lookup that finds nothing becomes a plain 404.
 */
#include "lan/static_files.h"

#include <array>
#include <fstream>
#include <iterator>
#include <sstream>

#include "lan/text.h"
#include "platform/path_text.h"

namespace orvane::lan {
namespace {

struct ContentType {
    std::string_view suffix;
    std::string_view type;
};

// The leading dot keeps the suffixes apart ("a.mjs" does not end with ".js"), so the order of the
// entries does not matter.
constexpr std::array kContentTypes{
    ContentType{".html", "text/html; charset=utf-8"},
    ContentType{".js", "application/javascript; charset=utf-8"},
    ContentType{".mjs", "application/javascript; charset=utf-8"},
    ContentType{".css", "text/css; charset=utf-8"},
    ContentType{".svg", "image/svg+xml"},
    ContentType{".png", "image/png"},
    ContentType{".jpg", "image/jpeg"},
    ContentType{".jpeg", "image/jpeg"},
    ContentType{".json", "application/json; charset=utf-8"},
    ContentType{".woff2", "font/woff2"},
    ContentType{".ico", "image/x-icon"},
};

constexpr std::string_view kHtmlContentType = "text/html; charset=utf-8";
constexpr std::string_view kHeadClose = "</head>";

SharedText readWholeFile(const std::filesystem::path& path) {
    std::error_code error;
    // The error_code form answers false for a missing path instead of throwing; a folder is
    // refused here too.
    if (!std::filesystem::is_regular_file(path, error)) return nullptr;
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    std::ostringstream content;
    content << in.rdbuf();
    // An empty file is not a failure: it gives an empty text, and only a read error gives null.
    if (in.bad()) return nullptr;
    return std::make_shared<const std::string>(std::move(content).str());
}

HttpResponse plain(int status, std::string body) {
    return {status, std::string(kPlainContentType), std::move(body)};
}

bool isInterfacePagePath(std::string_view path) {
    return path == "/" || path == "/rejoindre-equipe" || path.starts_with("/rejoindre-equipe/");
}

HttpResponse interfacePage(const StaticFiles& files) {
    auto page = findFile(files, "/index.html");
    if (!page) return plain(404, "index.html introuvable");
    return {200, std::string(kHtmlContentType), insertWifiMarker(toValidUtf8(*page))};
}

}  // namespace

std::string_view contentTypeFor(std::string_view path) {
    if (path.size() >= 3) {
        const std::string lower = toUpperAscii(path);
        // Both sides are upper-cased, so "/LOGO.PNG" matches ".png".
        for (const ContentType& entry : kContentTypes) {
            if (lower.ends_with(toUpperAscii(entry.suffix))) return entry.type;
        }
    }
    return "application/octet-stream";
}

std::string insertWifiMarker(std::string_view page) {
    std::string out;
    if (page.find(kHeadClose) == std::string_view::npos) {
        out.reserve(kWifiHostMarker.size() + page.size());
        out.append(kWifiHostMarker);
        out.append(page);
        return out;
    }
    out.reserve(page.size() + kWifiHostMarker.size());
    std::size_t from = 0;
    for (std::size_t at = page.find(kHeadClose); at != std::string_view::npos;
         at = page.find(kHeadClose, from)) {
        // With "a</head>b", this copies "a", then the marker and the tag follow, and from becomes
        // 8, where "b" starts.
        out.append(page.substr(from, at - from));
        out.append(kWifiHostMarker);
        out.append(kHeadClose);
        from = at + kHeadClose.size();
    }
    out.append(page.substr(from));
    return out;
}

SharedText findFile(const StaticFiles& files, std::string_view path) {
    while (path.starts_with('/')) path.remove_prefix(1);
    // The leading slashes had to go first, since joining an absolute path to distDirectory would
    // replace the folder. The test is on the text, so a name such as "a..b.js" is refused as well.
    if (path.find("..") != std::string_view::npos) return nullptr;
    if (path.find('\0') != std::string_view::npos) return nullptr;
    // Calling an empty std::function would throw, hence the test; exactly one slash is put back
    // because the lookup expects absolute paths.
    if (files.embedded) {
        if (auto bytes = files.embedded("/" + std::string(path))) return bytes;
    }
    if (files.distDirectory.empty() || path.empty()) return nullptr;
    return readWholeFile(files.distDirectory / platform::pathFromUtf8(path));
}

HttpResponse serveStatic(const StaticFiles& files, std::string_view path) {
    if (isInterfacePagePath(path)) return interfacePage(files);
    const std::size_t slash = path.rfind('/');
    const std::string_view lastSegment =
        slash == std::string_view::npos ? path : path.substr(slash + 1);
    // A path without an extension is taken for a screen of the interface: "/fiches/12" gets the
    // page, "/app.js" a file.
    if (lastSegment.find('.') == std::string_view::npos) return interfacePage(files);
    auto bytes = findFile(files, path);
    if (!bytes) return plain(404, "Not Found");
    return {200, std::string(contentTypeFor(path)), "", {std::move(bytes)}};
}

}  // namespace orvane::lan
