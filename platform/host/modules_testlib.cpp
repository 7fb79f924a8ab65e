// A library for the module registry's tests: it exports one entry symbol, which a face of the
// test binds, and nothing else.
extern "C" __attribute__((visibility("default"))) int ov_registry_test_entry() {
    return 1;
}
