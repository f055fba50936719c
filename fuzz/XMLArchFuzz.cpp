// XML files read into the framework's XML archive. A document that parses
// must be written as XML that parses again into the same tree: the same
// names, attributes and nesting, and the same text once white space is
// set aside (white space between elements is text, and the writer's
// indentation adds to it on every pass).

#include "FuzzSupport.h"

#include "CQKXMLArch.h"

#include <algorithm>
#include <cwctype>
#include <string>
#include <string_view>

namespace {

std::wstring WithoutSpace(std::wstring text)
{
    text.erase(std::remove_if(text.begin(), text.end(), [](wchar_t c) { return std::iswspace(c) != 0; }), text.end());
    return text;
}

bool SameTree(CQKXMLNode const& a, CQKXMLNode const& b)
{
    if (a.GetName() != b.GetName() || a.Attributes() != b.Attributes() ||
        WithoutSpace(a.GetText()) != WithoutSpace(b.GetText()) || a.GetNodeCount() != b.GetNodeCount())
        return false;
    for (QKLong i = 0; i < a.GetNodeCount(); ++i)
        if (!SameTree(*a.GetNode(i), *b.GetNode(i)))
            return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    CXMLParserInterfacePTR parser;
    CQKXMLArch archive;
    if (!archive.ParseMemory(std::string_view(reinterpret_cast<char const*>(data), size)).Succeeded())
        return 0;
    std::string const written = archive.ToXMLString();
    CQKXMLArch again;
    FUZZ_CHECK(again.ParseMemory(written).Succeeded());
    FUZZ_CHECK(SameTree(*archive.GetRootNode(), *again.GetRootNode()));
    return 0;
}
