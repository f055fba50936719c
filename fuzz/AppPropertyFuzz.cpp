// The property-list store read from a damaged or foreign preferences file.
// Every key and value is walked (listed, and one by one) and read as every
// type; a value is written, one deleted and a key added; what the store
// would save must read back into a store that holds the same keys and
// values.

#include "FuzzSupport.h"

#include "CQKAppProperty.h"

#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kMaxDepth = 64;

// An element that also holds elements (a value, or even a key's name) is
// written with its text before them and indentation after: its white space
// is not kept on the way.
std::wstring WithoutSpace(std::wstring text)
{
    std::erase_if(text, [](wchar_t c) { return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r'; });
    return text;
}

// Everything the store answers about a key, as text.
std::wstring Dump(CQKAppProperty& store, QKAppPropertyKey key, int depth)
{
    std::wstring dump;
    std::vector<std::wstring> names;
    if (!store.ReadValues(key, names))
        return L"no key";
    // The one-by-one walk meets the same values as the listing.
    std::vector<std::wstring> walked;
    QKULong cursor = 0;
    for (std::wstring name, text; store.ReadNextValue(key, cursor, name, text);)
        walked.push_back(name);
    FUZZ_CHECK(walked == names);
    for (std::wstring const& name : names) {
        QKLong integer = 0;
        double real = 0.0;
        std::wstring text;
        unsigned char bytes[64];
        bool const isInteger = store.ReadValue(key, name, integer);
        bool const isReal = store.ReadValue(key, name, real);
        bool const isText = store.ReadValue(key, name, text);
        QKULong const byteCount = store.ReadValue(key, name, bytes, sizeof bytes);
        dump += WithoutSpace(name) + L"=" + (isInteger ? std::to_wstring(integer) : L"-") + L"," +
                (isReal ? std::to_wstring(real) : L"-") + L"," + (isText ? WithoutSpace(text) : L"-") + L"," +
                std::wstring(bytes, bytes + byteCount) + L";";
    }
    std::vector<std::wstring> subKeys;
    FUZZ_CHECK(store.ReadSubKeys(key, subKeys));
    if (depth == kMaxDepth)
        return dump;
    for (std::wstring const& name : subKeys) {
        QKAppPropertyKey const sub = store.OpenKey(key, name);
        FUZZ_CHECK(sub != 0);
        dump += WithoutSpace(name) + L"{" + Dump(store, sub, depth + 1) + L"}";
    }
    return dump;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    std::string_view const bytes(reinterpret_cast<char const*>(data), size);
    CQKAppProperty store(aptApplication, bytes);
    QKAppPropertyKey const root = store.OpenRootKey();
    Dump(store, root, 0);
    if (root != 0) {
        store.WriteValue(root, L"fuzz", QKLong{42});
        std::vector<std::wstring> names;
        if (store.ReadValues(root, names) && !names.empty())
            store.DeleteValue(root, names.front());
        store.CreateKey(root, L"added");
    }
    std::string const saved = store.ToXMLString();
    CQKAppProperty again(aptApplication, saved);
    FUZZ_CHECK(Dump(again, again.OpenRootKey(), 0) == Dump(store, store.OpenRootKey(), 0));
    return 0;
}
