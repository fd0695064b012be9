/*
 * Routes one request to its answer. Preflight, refused methods and static files are answered
 * without the lock; API routes run under it, and what other threads read without the lock is
 * published before it is released.
 */
#include "lan/server_context.h"

#include "lan/routing.h"

namespace orvane::lan {

HttpResponse answerRequest(ServerContext& context, const HttpRequest& request,
                           const std::string& clientAddress) {
    const Route chosen = route(request.method, request.path);
    switch (chosen) {
        case Route::Options:
            return {204, std::string(kPlainContentType), ""};
        case Route::MethodNotAllowed:
            return {405, std::string(kPlainContentType), "Method Not Allowed"};
        case Route::StaticFile:
            return serveStatic(context.files, request.path);
        default:
            break;
    }
    ApiRequest api;
    api.route = chosen;
    api.query = request.query;
    api.bearerToken = request.bearerToken;
    api.body = request.body;
    api.clientAddress = clientAddress;
    ApiAnswer answer;
    {
        std::lock_guard guard(context.lock);
        answer = handleApi(context.state, context.services, api);
        // Storing while the lock is held keeps revisions in order: otherwise a slower thread could
        // overwrite a newer number with an older one.
        context.revision.store(context.state.revision);
        if (chosen == Route::ApiLogin || chosen == Route::ApiLogout) {
            context.tokens.publish(context.state);
        }
    }
    return {answer.status, std::string(kJsonContentType), std::move(answer.body),
            std::move(answer.bodyPieces)};
}

// Body and shared pieces are only counted here for the length, not copied into the result.
std::string responseHead(const HttpResponse& response) {
    return frameHead(response.status, response.contentType, response.bodyLength());
}

}  // namespace orvane::lan
