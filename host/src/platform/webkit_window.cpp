/*
 * Shows the application's interface in a GTK window holding a WebKit view, and blocks until that
 * window is destroyed. Page files are answered from a lookup through a custom URI scheme, and
 * messages from the page go to the bridge handler, whose results return to the page on the main
 * loop. One WindowState on the stack of runWebKitWindow links the callbacks; it is completed
 * before the main loop starts. Navigation is confined to the application's own origin and a few
 * blank documents.
 */
#include "platform/webkit_window.h"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <memory>
#include <string>
#include <utility>

#include "platform/bridge_script.h"

namespace orvane::platform {
namespace {

// The injected script, the registered message handler and the signal's detail must all use this
// one name, or page calls would not reach onBridgeMessage.
constexpr const char* kHandlerName = "orvaneHote";

// GLib's signal API takes a generic function pointer; the cast through void(*)() is the
// portable way to hand it a handler of another signature.
template <typename Function>
GCallback signalHandler(Function* function) {
    return reinterpret_cast<GCallback>(reinterpret_cast<void (*)()>(function));
}

// Lets unique_ptr hold one GObject reference: leaving the scope drops that reference, and the
// object lives on if GTK or WebKit took its own.
template <typename T>
struct GObjectUnref {
    void operator()(T* object) const { g_object_unref(object); }
};
template <typename T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref<T>>;

// Callbacks receive this object's address as their data pointer, so it must neither move nor end
// while the window runs. The first four pointers are borrowed from the request; `window` and
// `view` are filled in during set-up.
struct WindowState {
    const WebWindowSettings* settings = nullptr;
    const FileLookup* files = nullptr;
    const BridgeHandler* bridge = nullptr;
    const WindowProbe* probe = nullptr;
    GtkWidget* window = nullptr;
    WebKitWebView* view = nullptr;
    bool probed = false;
};

bool startsWith(const char* text, std::string_view prefix) {
    return text != nullptr && std::string_view(text).starts_with(prefix);
}

bool isOwnPage(const WindowState& state, const char* uri) {
    return startsWith(uri, state.settings->origin + "/");
}

// ----- serving the embedded files -----

void serveFile(WebKitURISchemeRequest* request, gpointer data) {
    const auto& state = *static_cast<WindowState*>(data);
    const char* uri = webkit_uri_scheme_request_get_uri(request);
    const char* path = webkit_uri_scheme_request_get_path(request);
    std::optional<ServedFile> file;
    // The lookup is consulted only for addresses under the application's own origin; another host
    // on the same scheme gets the not-found error below.
    if (isOwnPage(state, uri) && path != nullptr) {
        std::string_view wanted(path);
        if (wanted.empty() || wanted == "/") wanted = state.settings->entry_path;
        file = (*state.files)(wanted);
    }
    if (!file) {
        GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "Introuvable");
        webkit_uri_scheme_request_finish_error(request, error);
        g_error_free(error);
        return;
    }
    // The bytes live in the executable for the whole run: no copy, nothing to free.
    GObjectPtr<GInputStream> stream(g_memory_input_stream_new_from_data(
        file->bytes.data(), static_cast<gssize>(file->bytes.size()), nullptr));
    GObjectPtr<WebKitURISchemeResponse> response(
        webkit_uri_scheme_response_new(stream.get(), static_cast<gint64>(file->bytes.size())));
    // The web view wants the bare media type here; "; charset=..." would make it unknown.
    const std::string media_type(file->content_type.substr(0, file->content_type.find(';')));
    // For example "text/html; charset=utf-8" is passed as "text/html"; a type without a semicolon
    // is kept whole, because find then returns npos.
    webkit_uri_scheme_response_set_content_type(response.get(), media_type.c_str());
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    // The policy travels with each file served, so it applies to whichever document the page loads
    // from this origin.
    soup_message_headers_append(headers, "Content-Security-Policy",
                                state.settings->content_security_policy.c_str());
    // Headers given here replace the response's own, so the type goes in them too.
    const std::string content_type(file->content_type);
    soup_message_headers_append(headers, "Content-Type", content_type.c_str());
    // Makes the engine keep to the declared type instead of guessing one from the bytes, so the
    // lookup must supply correct types.
    soup_message_headers_append(headers, "X-Content-Type-Options", "nosniff");
    webkit_uri_scheme_response_set_http_headers(response.get(), headers);  // takes ownership
    webkit_uri_scheme_request_finish_with_response(request, response.get());
}

// ----- the command bridge -----

struct PendingReply {
    // Holds one owned reference to the reply and one to the context, taken in onBridgeMessage and
    // released in deliverReply, so both survive while the command is still working.
    WebKitScriptMessageReply* reply;
    JSCContext* context;
    Result<std::string> result;  // JSON text
};

// Runs on the main loop and takes back the allocation that answer released. Returning
// G_SOURCE_REMOVE keeps it from running again with a pointer already freed.
gboolean deliverReply(gpointer data) {
    std::unique_ptr<PendingReply> pending(static_cast<PendingReply*>(data));
    if (pending->result.ok()) {
        const std::string& text = pending->result.value();
        // The JSON goes over as a plain JavaScript string; nothing parses it on this side. An
        // error takes the other branch and rejects the page's promise.
        GObjectPtr<JSCValue> value(jsc_value_new_string(pending->context, text.c_str()));
        webkit_script_message_reply_return_value(pending->reply, value.get());
    } else {
        webkit_script_message_reply_return_error_message(pending->reply,
                                                         pending->result.error().c_str());
    }
    webkit_script_message_reply_unref(pending->reply);
    g_object_unref(pending->context);
    return G_SOURCE_REMOVE;
}

// Answers on the window's event loop, whichever thread the command finished on. Takes over
// one reference to the reply and to the context, dropped on that loop once answered.
void answer(WebKitScriptMessageReply* reply, JSCContext* context, Result<std::string> result) {
    auto pending = std::make_unique<PendingReply>(PendingReply{reply, context, std::move(result)});
    // A null context means the default one, which gtk_main runs. GLib calls deliverReply at once
    // if this thread owns or can acquire that context, and queues it otherwise; either way
    // deliverReply now owns the allocation.
    g_main_context_invoke(nullptr, deliverReply, pending.release());
}

gboolean onBridgeMessage(WebKitUserContentManager*, JSCValue* message,
                         WebKitScriptMessageReply* reply, gpointer data) {
    const auto& state = *static_cast<WindowState*>(data);
    // The command may finish long after this handler returns, so the reply and the context each
    // need a reference of their own. Both exits below hand these references to answer.
    webkit_script_message_reply_ref(reply);
    auto* context = static_cast<JSCContext*>(g_object_ref(jsc_value_get_context(message)));
    // Checks the address the view shows at the moment of the call, so a document from elsewhere
    // gets an error and its message never reaches the bridge handler.
    if (!isOwnPage(state, webkit_web_view_get_uri(state.view))) {
        answer(reply, context, failure("Page non autorisée"));
        return TRUE;
    }
    std::string text;
    // A message that is not a string is forwarded as empty text, leaving the bridge handler to
    // decide how to answer it.
    if (jsc_value_is_string(message)) {
        char* raw = jsc_value_to_string(message);
        text = raw;
        g_free(raw);
    }
    (*state.bridge)(text, [reply, context](Result<std::string> result) {
        // Each call uses up the two captured references, which is why the handler must reply
        // exactly once: a second reply would release them again, and no reply would leak them and
        // leave the page waiting.
        answer(reply, context, std::move(result));
    });
    // TRUE tells WebKit that the message is handled and that the reply may come later.
    return TRUE;
}

// ----- navigation -----

gboolean onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision,
                        WebKitPolicyDecisionType type, gpointer data) {
    const auto& state = *static_cast<WindowState*>(data);
    // Requests for a new window are dropped, whatever their address, so the interface stays in its
    // single view.
    if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
        webkit_policy_decision_ignore(decision);
        return TRUE;
    }
    // FALSE leaves the decision to WebKit's default handling, here for response checks and at the
    // end for permitted navigations.
    if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) return FALSE;
    auto* navigation = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
    auto* action = webkit_navigation_policy_decision_get_navigation_action(navigation);
    const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    const bool allowed =
        isOwnPage(state, uri) || startsWith(uri, "about:blank") || startsWith(uri, "about:srcdoc");
    if (!allowed) {
        webkit_policy_decision_ignore(decision);
        return TRUE;
    }
    return FALSE;
}

// ----- test probe -----

// Runs a function body in the page and waits for the promise it returns, if any.
void evaluateInPage(WebKitWebView* view, const std::string& body,
                    std::function<void(Result<std::string>)> done) {
    // The call completes after this function has returned, so the callback is moved to the heap.
    // Its pointer travels as user data, and the completion lambda takes ownership again.
    auto callback = std::make_unique<std::function<void(Result<std::string>)>>(std::move(done));
    webkit_web_view_call_async_javascript_function(
        view, body.c_str(), static_cast<gssize>(body.size()), nullptr, nullptr, nullptr, nullptr,
        [](GObject* source, GAsyncResult* async_result, gpointer user_data) {
            std::unique_ptr<std::function<void(Result<std::string>)>> finish(
                static_cast<std::function<void(Result<std::string>)>*>(user_data));
            GError* error = nullptr;
            JSCValue* value = webkit_web_view_call_async_javascript_function_finish(
                WEBKIT_WEB_VIEW(source), async_result, &error);
            // A null value means that the script threw or the call failed. The message is copied
            // before the GError holding it is freed.
            if (value == nullptr) {
                std::string message = error != nullptr ? error->message : "erreur";
                if (error != nullptr) g_error_free(error);
                (*finish)(failure(message));
                return;
            }
            // The value is converted as JavaScript's String() would do it, so the number 3 arrives
            // as "3".
            char* text = jsc_value_to_string(value);
            std::string result = text != nullptr ? text : "";
            g_free(text);
            g_object_unref(value);
            (*finish)(std::move(result));
        },
        callback.release());
}

void onLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
    auto& state = *static_cast<WindowState*>(data);
    // Earlier load stages are skipped, and `probed` keeps a reload or a later navigation from
    // starting the test program's probe a second time.
    if (event != WEBKIT_LOAD_FINISHED || state.probe == nullptr || state.probed) return;
    state.probed = true;
    GtkWidget* window = state.window;
    // Both functions capture raw widget pointers, so the test program may use them only while the
    // window exists.
    state.probe->on_loaded(
        [view](const std::string& script, std::function<void(Result<std::string>)> done) {
            evaluateInPage(view, script, std::move(done));
        },
        [window] { gtk_widget_destroy(window); });
}

// ----- window -----

WebKitWebContext* createContext(const WindowState& state) {
    // Stored data and cache get separate subfolders of the configured data folder, which lets the
    // page's storage persist from one run to the next.
    const auto data = (state.settings->data_folder / "data").string();
    const auto cache = (state.settings->data_folder / "cache").string();
    GObjectPtr<WebKitWebsiteDataManager> manager(WEBKIT_WEBSITE_DATA_MANAGER(
        g_object_new(WEBKIT_TYPE_WEBSITE_DATA_MANAGER, "base-data-directory", data.c_str(),
                     "base-cache-directory", cache.c_str(), nullptr)));
    WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(manager.get());
    const std::string& scheme = state.settings->scheme;
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
    // Secure and CORS-enabled, but not local: a local scheme would stop module scripts.
    webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.c_str());
    // The cast only fits the C signature: serveFile reads the state and does not change it. The
    // scheme has to be registered before the entry page is requested.
    webkit_web_context_register_uri_scheme(context, scheme.c_str(), serveFile,
                                           const_cast<WindowState*>(&state), nullptr);
    return context;
}

WebKitUserContentManager* createContentManager(WindowState& state) {
    WebKitUserContentManager* manager = webkit_user_content_manager_new();
    const std::string script = bridgeScript(kHandlerName, "linux");
    // Injection at document start puts the bridge in place before the page's own scripts run, and
    // only in the top frame, so embedded frames do not receive it.
    WebKitUserScript* user_script =
        webkit_user_script_new(script.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(manager, user_script);
    webkit_user_script_unref(user_script);
    webkit_user_content_manager_register_script_message_handler_with_reply(manager, kHandlerName,
                                                                           nullptr);
    // The part after "::" is the signal's detail, which limits the connection to this handler's
    // messages. The view does not exist yet, so no message can arrive before the connection is
    // made.
    const std::string signal = std::string("script-message-with-reply-received::") + kHandlerName;
    g_signal_connect(manager, signal.c_str(), signalHandler(onBridgeMessage), &state);
    return manager;
}

}  // namespace

Status runWebKitWindow(const WebWindowRequest& request) {
    // Unlike gtk_init, this check returns when no display can be opened, so the caller receives an
    // error instead of the process ending.
    if (!gtk_init_check(nullptr, nullptr)) return failure("Affichage indisponible");

    const WebWindowSettings& settings = *request.settings;
    WindowState state{request.settings, request.files, request.bridge, request.probe};
    GObjectPtr<WebKitWebContext> context(createContext(state));
    GObjectPtr<WebKitUserContentManager> content(createContentManager(state));

    GtkWidget* view_widget =
        GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context.get(),
                                "user-content-manager", content.get(), nullptr));
    state.view = WEBKIT_WEB_VIEW(view_widget);
    WebKitSettings* view_settings = webkit_web_view_get_settings(state.view);
    webkit_settings_set_enable_developer_extras(view_settings, settings.developer_tools);
    webkit_settings_set_javascript_can_open_windows_automatically(view_settings, FALSE);
    // Both signals are connected before the first load, so the entry page's own navigation and
    // load events pass through them.
    g_signal_connect(view_widget, "decide-policy", signalHandler(onDecidePolicy), &state);
    g_signal_connect(view_widget, "load-changed", signalHandler(onLoadChanged), &state);

    state.window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    GtkWindow* window = GTK_WINDOW(state.window);
    gtk_window_set_title(window, settings.title.c_str());
    gtk_window_set_role(window, settings.label.c_str());
    gtk_window_set_default_size(window, settings.width, settings.height);
    GdkGeometry hints{};
    hints.min_width = settings.min_width;
    hints.min_height = settings.min_height;
    gtk_window_set_geometry_hints(window, nullptr, &hints, GDK_HINT_MIN_SIZE);
    // The container takes over the view's floating reference, so destroying the window also lets
    // go of the view.
    gtk_container_add(GTK_CONTAINER(window), view_widget);
    // Closing the window, by the user or through the probe, destroys it and thereby makes gtk_main
    // return.
    g_signal_connect(state.window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);

    const std::string entry = settings.origin + settings.entry_path;
    webkit_web_view_load_uri(state.view, entry.c_str());
    gtk_widget_show_all(state.window);
    // Blocks until the window is destroyed, which keeps `state` and the request's objects in place
    // for the callbacks.
    gtk_main();
    return success();
}

}  // namespace orvane::platform
