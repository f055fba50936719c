#pragma once
// The document information: an ordered list of named text and picture
// entries (the document's properties, where it was saved, its preview
// picture and whatever further entries a file brought). Names need not be
// unique; a look-up by name takes the first entry of that name.
//
// In the file: the marker 0x445049 (not checked when read), a signed
// 32-bit entry count, then each entry as its type (signed 32-bit), its
// name and its value.

#include <cstddef>
#include <memory>
#include <vector>

#include "QKTypes.h"

class CQKArch;
class CQKDocInfoCustomItem;
class GYBMContext;

class CQKSerializeDocInfo {
public:
    static constexpr QKLong kMarker = 0x445049;

    CQKSerializeDocInfo();
    CQKSerializeDocInfo(CQKSerializeDocInfo const&) = delete;
    CQKSerializeDocInfo& operator=(CQKSerializeDocInfo const&) = delete;
    ~CQKSerializeDocInfo();

    // Append a new entry; the bitmap is copied, the caller keeps its own.
    void AddString(wchar_t const* name, wchar_t const* text);
    void AddBitmap(wchar_t const* name, GYBMContext const* bitmap);

    // The first entry whose name equals `name` exactly, or null.
    CQKDocInfoCustomItem* GetItem(wchar_t const* name) const;
    // Delete the first entry of that name, or the entry at that place;
    // false when there is none.
    bool RemoveItem(wchar_t const* name);
    bool RemoveItem(unsigned int index);

    std::size_t GetCount() const { return m_entries.size(); }
    // The entry at a place below GetCount().
    CQKDocInfoCustomItem* GetItemAt(std::size_t index) const { return m_entries[index].get(); }

    // Writes the list, or reads one and appends its entries. A read takes
    // exactly as many entries as the count says (none for a count of 0 or
    // below); a damaged list (a count beyond the bytes left, an unknown
    // entry type, a damaged entry) sets the archive's error and appends
    // nothing.
    void Serialize(CQKArch* archive);

private:
    void Write(CQKArch* archive) const;
    void Read(CQKArch* archive);

    std::vector<std::unique_ptr<CQKDocInfoCustomItem>> m_entries;
};
