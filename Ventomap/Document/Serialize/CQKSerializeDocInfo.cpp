/*
 * Keeps the entries in a vector that owns them and moves them to and from an archive. Adding
 * builds an entry, names it and appends it; look-up and removal by name both go through GetItem
 * and so act on the same match. Write and Read mirror each other field by field, with MakeEntry
 * turning a stored type back into the class that reports it.
 */
#include "CQKSerializeDocInfo.h"

#include <algorithm>
#include <cwchar>
#include <iterator>

#include "CQKArch.h"
#include "CQKDocInfoPictureItem.h"
#include "CQKDocInfoStringItem.h"

namespace {

// The least an entry takes in the file: its type, an empty name and the
// smaller of the two values (an empty text).
constexpr QKULong kSmallestEntry = 3 * sizeof(QKLong);

// A new entry class needs a case here, or Read rejects a list that holds one.
std::unique_ptr<CQKDocInfoCustomItem> MakeEntry(QKLong type)
{
    switch (type) {
    case CQKDocInfoStringItem::kType:
        return std::make_unique<CQKDocInfoStringItem>();
    case CQKDocInfoPictureItem::kType:
        return std::make_unique<CQKDocInfoPictureItem>();
    default:
        return nullptr;
    }
}

} // namespace

CQKSerializeDocInfo::CQKSerializeDocInfo() = default;
CQKSerializeDocInfo::~CQKSerializeDocInfo() = default;

void CQKSerializeDocInfo::AddString(wchar_t const* name, wchar_t const* text)
{
    auto entry = std::make_unique<CQKDocInfoStringItem>();
    entry->SetName(name);
    entry->SetString(text);
    m_entries.push_back(std::move(entry));
}

void CQKSerializeDocInfo::AddBitmap(wchar_t const* name, GYBMContext const* bitmap)
{
    auto entry = std::make_unique<CQKDocInfoPictureItem>();
    entry->SetName(name);
    entry->SetContext(bitmap);
    m_entries.push_back(std::move(entry));
}

CQKDocInfoCustomItem* CQKSerializeDocInfo::GetItem(wchar_t const* name) const
{
    if (name == nullptr)
        return nullptr;
    auto found = std::find_if(m_entries.begin(), m_entries.end(),
                              [name](auto const& entry) { return std::wcscmp(entry->GetName(), name) == 0; });
    return found == m_entries.end() ? nullptr : found->get();
}

bool CQKSerializeDocInfo::RemoveItem(wchar_t const* name)
{
    CQKDocInfoCustomItem* entry = GetItem(name);
    if (entry == nullptr)
        return false;
    // Compares the pointer rather than the name, so later entries of the same name stay.
    std::erase_if(m_entries, [entry](auto const& held) { return held.get() == entry; });
    return true;
}

bool CQKSerializeDocInfo::RemoveItem(unsigned int index)
{
    if (index >= m_entries.size())
        return false;
    m_entries.erase(m_entries.begin() + index);
    return true;
}

void CQKSerializeDocInfo::Serialize(CQKArch* archive)
{
    if (archive->IsStoring())
        Write(archive);
    else
        Read(archive);
}

void CQKSerializeDocInfo::Write(CQKArch* archive) const
{
    *archive << kMarker << static_cast<QKLong>(m_entries.size());
    for (auto const& entry : m_entries) {
        *archive << entry->GetType();
        entry->Serialize(archive);
    }
}

void CQKSerializeDocInfo::Read(CQKArch* archive)
{
    if (!archive->CheckCountBeforeRead(2, sizeof(QKLong)))
        return;
    QKLong marker = 0;
    QKLong count = 0;
    *archive >> marker >> count;
    if (count <= 0)
        return;
    // Bounds the count by the bytes left before memory is reserved for it: a count of 1000 asks
    // for at least 12000 bytes.
    if (!archive->CheckCountBeforeRead(static_cast<QKULong>(count), kSmallestEntry))
        return;
    // Entries gather here first, so an early return drops them and leaves m_entries as it was.
    std::vector<std::unique_ptr<CQKDocInfoCustomItem>> read;
    read.reserve(static_cast<std::size_t>(count));
    for (QKLong i = 0; i < count; ++i) {
        // Checked for each entry, because long names and values can use up the bytes that the
        // count check saw.
        if (!archive->CheckCountBeforeRead(1, sizeof(QKLong)))
            return;
        QKLong type = 0;
        *archive >> type;
        // An entry carries no length: one of an unknown type cannot be
        // stepped over, and what follows it would be read as garbage.
        auto entry = MakeEntry(type);
        if (entry == nullptr) {
            archive->SetError(EQKArchError::InvalidValue);
            return;
        }
        entry->Serialize(archive);
        // A half-read entry is dropped together with those before it.
        if (archive->HasError())
            return;
        read.push_back(std::move(entry));
    }
    std::move(read.begin(), read.end(), std::back_inserter(m_entries));
}
