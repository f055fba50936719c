#pragma once
// One of our translation tables: an XML document whose top element (of any
// name) holds "String" elements, each with an attribute "id" and the
// translation as its text. Other elements, places and attributes are
// ignored; of two elements with one "id" the first counts.

#include <string>
#include <string_view>
#include <unordered_map>

class CKQTranslationTable {
public:
    // Reads the file; false (and an empty table) when it is missing, empty
    // or not well-formed XML, with the reason in GetError.
    bool LoadFile(const std::wstring& path);
    // The same from bytes.
    bool LoadBytes(std::string_view bytes);

    bool IsEmpty() const { return m_texts.empty(); }
    std::size_t GetCount() const { return m_texts.size(); }
    // The translation of an id, compared exactly; null when there is none.
    const std::wstring* Find(const std::wstring& id) const;
    // Why the last load failed, in words; empty after a load that worked.
    const std::string& GetError() const { return m_error; }

private:
    template <typename Parse>
    bool Load(Parse parse);

    std::unordered_map<std::wstring, std::wstring> m_texts;
    std::string m_error;
};
