// The settings file's text (the registry's store) on any input. A text that is no tree is
// refused with the line where it fails and leaves an empty tree; a tree that loads saves to a
// text that loads to the same tree, and saving that tree again gives the same bytes.
#include "fuzzcheck.h"

#include "regstore.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// Same names, values (in order, with types and data) and subkeys, each subkey linked to its
// parent.
bool SameKey(const winimpl::RegKey& a, const winimpl::RegKey& b) {
    if (a.name != b.name || a.Values().size() != b.Values().size() ||
        a.children.size() != b.children.size())
        return false;
    for (size_t i = 0; i < a.Values().size(); ++i) {
        const winimpl::RegValue &x = a.Values()[i], &y = b.Values()[i];
        if (x.name != y.name || x.type != y.type || x.data != y.data) return false;
    }
    for (auto x = a.children.begin(), y = b.children.begin(); x != a.children.end(); ++x, ++y) {
        if (x->first != y->first || x->second->parent != &a || y->second->parent != &b ||
            !SameKey(*x->second, *y->second))
            return false;
    }
    return true;
}

bool SameTree(const winimpl::RegTree& a, const winimpl::RegTree& b) {
    const winimpl::RegTree empty;
    for (const auto& [handle, root] : empty.roots)
        if (!SameKey(*a.roots.at(handle), *b.roots.at(handle))) return false;
    return a.roots.size() == empty.roots.size() && b.roots.size() == empty.roots.size();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    winimpl::RegTree tree;
    std::string error;
    if (!winimpl::ParseTree(text, tree, error)) {
        FUZZ_CHECK(!error.empty());
        FUZZ_CHECK(SameTree(tree, winimpl::RegTree()));
        return 0;
    }
    const std::string saved = winimpl::SerializeTree(tree);
    winimpl::RegTree again;
    FUZZ_CHECK(winimpl::ParseTree(saved, again, error));
    FUZZ_CHECK(SameTree(tree, again));
    FUZZ_CHECK(winimpl::SerializeTree(again) == saved);
    return 0;
}
