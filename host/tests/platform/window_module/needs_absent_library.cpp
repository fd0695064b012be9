// A window module whose library cannot be found when it is loaded, as on a computer where
// WebKitGTK is not installed.
extern "C" int orvane_window_fixture_dependency();

extern "C" __attribute__((visibility("default"))) int orvane_fenetre_webkit() {
    return orvane_window_fixture_dependency();
}
