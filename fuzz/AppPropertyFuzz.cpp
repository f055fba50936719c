// The property-list store read from a damaged or foreign preferences file.
// Every key and value is walked and read as every type; a few values are
// written and deleted; what the store would save must read back into a
// store that saves the same bytes.

#include "FuzzSupport.h"

#include "CQKAppProperty.h"

#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kMaxDepth = 64;

void Walk(CQKAppProperty& store, QKAppPropertyKey key, int depth)
{
    std::vector<std::wstring> names;
    if (!store.ReadValues(key, names))
        return;
    for (std::wstring const& name : names) {
        QKLong integer = 0;
        double real = 0.0;
        std::wstring text;
        unsigned char bytes[64];
        store.ReadValue(key, name, integer);
        store.ReadValue(key, name, real);
        store.ReadValue(key, name, text);
        store.ReadValue(key, name, bytes, sizeof bytes);
    }
    std::vector<std::wstring> subKeys;
    FUZZ_CHECK(store.ReadSubKeys(key, subKeys));
    if (depth == kMaxDepth)
        return;
    for (std::wstring const& name : subKeys) {
        QKAppPropertyKey const sub = store.OpenKey(key, name);
        FUZZ_CHECK(sub != 0);
        Walk(store, sub, depth + 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    std::string_view const bytes(reinterpret_cast<char const*>(data), size);
    CQKAppProperty store(aptApplication, bytes);
    QKAppPropertyKey const root = store.OpenRootKey();
    Walk(store, root, 0);
    if (root != 0) {
        store.WriteValue(root, L"fuzz", QKLong{42});
        std::vector<std::wstring> names;
        if (store.ReadValues(root, names) && !names.empty())
            store.DeleteValue(root, names.front());
        store.CreateKey(root, L"added");
    }
    std::string const saved = store.ToXMLString();
    CQKAppProperty again(aptApplication, saved);
    FUZZ_CHECK(again.ToXMLString() == saved);
    return 0;
}
