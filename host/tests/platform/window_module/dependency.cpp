// A library the module below needs, kept where the system loader never looks.
extern "C" __attribute__((visibility("default"))) int orvane_window_fixture_dependency() {
    return 1;
}
