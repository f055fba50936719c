/*
 * Stores an entry's name as counted UTF-16 text, and checks each count against the archive before
 * relying on it.
 */
#include "CQKDocInfoCustomItem.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "CQKArch.h"

void CQKDocInfoCustomItem::Serialize(CQKArch* archive)
{
    if (archive->IsStoring())
        WriteText(archive, m_name);
    else
        ReadText(archive, m_name);
}

void CQKDocInfoCustomItem::SetName(wchar_t const* name)
{
    m_name = name != nullptr ? name : L"";
}

void CQKDocInfoCustomItem::WriteText(CQKArch* archive, std::wstring const& text)
{
    *archive << text;
}

bool CQKDocInfoCustomItem::ReadText(CQKArch* archive, std::wstring& text)
{
    if (!archive->CheckCountBeforeRead(1, sizeof(QKULong)))
        return false;
    QKULong byteCount = 0;
    *archive >> byteCount;
    // A stray odd byte would shift every field after the text.
    if (byteCount % 2 != 0) {
        archive->SetError(EQKArchError::InvalidValue);
        return false;
    }
    QKULong const unitCount = byteCount / 2;
    // Checked before the vector is sized, so a corrupt count cannot ask for a huge allocation.
    if (!archive->CheckCountBeforeRead(unitCount, 2))
        return false;
    std::vector<std::uint16_t> units(unitCount);
    if (archive->Read(units.data(), byteCount, IQKBaseFile::dt16Bit) != byteCount) {
        archive->SetError(EQKArchError::CountTooLarge);
        return false;
    }
    // The units 'A', 0, 'B' give "A", though all six bytes have been read, so the next field still
    // lines up. Until here a failed read has left text unchanged.
    text.assign(units.begin(), std::find(units.begin(), units.end(), std::uint16_t{0}));
    return true;
}
