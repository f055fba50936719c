/*
 * Moves a text entry through the archive, the base part before the text, and skips the text after
 * a failed read.
 */
#include "CQKDocInfoStringItem.h"

#include "CQKArch.h"

void CQKDocInfoStringItem::Serialize(CQKArch* archive)
{
    CQKDocInfoCustomItem::Serialize(archive);
    if (archive->IsStoring())
        WriteText(archive, m_text);
    else if (!archive->HasError())
        ReadText(archive, m_text);
}

void CQKDocInfoStringItem::SetString(wchar_t const* text)
{
    m_text = text != nullptr ? text : L"";
}
