/*
 * Parses an XML document into a map from id to translation, and keeps the reason when that fails.
 * LoadFile and LoadBytes differ only in the parse call they pass to Load, which empties the old
 * table first.
 */
#include "CKQTranslationTable.h"

#include "CQKXMLArch.h"

namespace {

std::string Describe(const CXMLParseResult& result)
{
    switch (result.status) {
    case EXMLParseStatus::Parsed: return {};
    case EXMLParseStatus::NotOpened: return "cannot be opened";
    case EXMLParseStatus::Empty: return "is empty";
    case EXMLParseStatus::NoParser: return "cannot be parsed (no parser)";
    case EXMLParseStatus::Malformed: break;
    }
    return result.message.empty() ? "is not well-formed XML" : "is not well-formed XML: " + result.message;
}

}  // namespace

template <typename Parse>
bool CKQTranslationTable::Load(Parse parse)
{
    m_texts.clear();
    m_error.clear();
    CQKXMLArch archive;
    const CXMLParseResult result = parse(archive);
    if (!result.Succeeded()) {
        m_error = Describe(result);
        return false;
    }
    CQKXMLNode* root = archive.GetRootNode();
    std::wstring id;
    // FindNextNode takes no name: it continues the search that FindFirstNode began on root.
    for (CQKXMLNode* entry = root->FindFirstNode(L"String"); entry != nullptr; entry = root->FindNextNode()) {
        // try_emplace leaves an id already in the map alone, where operator[] would let a later
        // duplicate win.
        if (entry->GetAttribute(L"id", id)) m_texts.try_emplace(id, entry->GetText());
    }
    return true;
}

bool CKQTranslationTable::LoadFile(const std::wstring& path)
{
    return Load([&](CQKXMLArch& archive) { return archive.ParseFile(path.c_str()); });
}

bool CKQTranslationTable::LoadBytes(std::string_view bytes)
{
    return Load([&](CQKXMLArch& archive) { return archive.ParseMemory(bytes); });
}

const std::wstring* CKQTranslationTable::Find(const std::wstring& id) const
{
    const auto found = m_texts.find(id);
    // The pointer leads into the map, so the next load ends its life.
    return found == m_texts.end() ? nullptr : &found->second;
}
