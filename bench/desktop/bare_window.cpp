// Reference for the desktop start-up benchmark: a bare WebKitGTK window that loads a trivial
// page and prints "READY" once the page has been drawn, so the engine's own floor is
// measured the same way as the program.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <cstring>

namespace {

bool stay = false;

// Gets the script's outcome once its promise settles. The finish call hands over a reference that
// must be released, and answers null on failure, which has nothing to release.
void onRendered(GObject* source, GAsyncResult* result, gpointer window) {
    JSCValue* value = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(source),
                                                                            result, nullptr);
    if (value != nullptr) g_object_unref(value);
    std::printf("READY\n");
    // When stdout is a pipe it is block-buffered, so without the flush a parent waiting for READY
    // would see it only at exit, and with --stay not until the window is closed.
    std::fflush(stdout);
    // Destroying the window fires its "destroy" signal, which quits the main loop and lets main
    // return.
    if (!stay) gtk_widget_destroy(GTK_WIDGET(window));
}

void onLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer window) {
    // One load emits this signal at several stages; the script must start once, at the last.
    if (event != WEBKIT_LOAD_FINISHED) return;
    // Polls at most 100 times, 10 ms apart, until #root has a child element, then waits for an
    // animation frame. The page below already has a paragraph in #root, so here the loop ends at
    // its first test.
    const char* body =
        "for (let i = 0; i < 100 && !document.querySelector('#root')?.childElementCount; i++)"
        "  await new Promise((r) => setTimeout(r, 10));"
        "await new Promise((r) => requestAnimationFrame(() => r()));"
        "return 1;";
    webkit_web_view_call_async_javascript_function(view, body, -1, nullptr, nullptr, nullptr,
                                                   nullptr, onRendered, window);
}

}  // namespace

int main(int argc, char** argv) {
    stay = argc > 1 && std::strcmp(argv[1], "--stay") == 0;
    gtk_init(nullptr, nullptr);
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_default_size(GTK_WINDOW(window), 1200, 800);
    GtkWidget* view = webkit_web_view_new();
    gtk_container_add(GTK_CONTAINER(window), view);
    // Connected before the load is requested, so that no stage of it passes unseen. The window
    // travels as user data through onLoadChanged to onRendered.
    g_signal_connect(view, "load-changed", reinterpret_cast<GCallback>(onLoadChanged), window);
    g_signal_connect(window, "destroy", reinterpret_cast<GCallback>(gtk_main_quit), nullptr);
    webkit_web_view_load_html(WEBKIT_WEB_VIEW(view),
                              "<!doctype html><html lang=fr><body><div id=root><p>Bonjour</p>"
                              "</div></body></html>",
                              "about:blank");
    gtk_widget_show_all(window);
    gtk_main();
    return 0;
}
