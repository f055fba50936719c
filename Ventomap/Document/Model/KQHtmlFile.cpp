/*
 * Gathers a page in m_bytes through the stream operators, then writes it in one go.
 */
#include "KQHtmlFile.h"

#include "CQKSafeFileSave.h"
#include "KQHtmlText.h"

KQHtmlFile& KQHtmlFile::operator<<(std::string_view bytes)
{
    m_bytes += bytes;
    return *this;
}

KQHtmlFile& KQHtmlFile::operator<<(std::wstring_view text)
{
    m_bytes += kq_html::Escaped(text);
    return *this;
}

KQHtmlFile& KQHtmlFile::operator<<(long long number)
{
    m_bytes += std::to_string(number);
    return *this;
}

bool KQHtmlFile::SaveTo(std::wstring const& path) const
{
    CQKSafeFileSave save(path);
    // Commit is reached only when the whole write succeeded.
    return save.IsReady() && save.Write(m_bytes) && save.Commit();
}
