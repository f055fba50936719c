/*
 * Reads numbers out of link texts without failing on bad input, and tells by the first two
 * characters whether a file or folder link holds a Windows path.
 */
#include "KQHyperLink.h"

#include <climits>
#include <cwctype>

long long KQReadDecimal(std::wstring const& sText)
{
    std::size_t n = 0;
    while (n < sText.size() && std::iswspace(static_cast<wint_t>(sText[n])))
        ++n;
    bool bNegative = false;
    if (n < sText.size() && (sText[n] == L'+' || sText[n] == L'-'))
        bNegative = sText[n++] == L'-';
    long long nValue = 0;
    for (; n < sText.size() && sText[n] >= L'0' && sText[n] <= L'9'; ++n) {
        nValue = nValue * 10 + (sText[n] - L'0');
        // Stopping one above INT_MAX prevents overflow on long input and still lets INT_MIN
        // through: "-9999999999" gives -2147483648, while "9999999999" is cut to 2147483647 at the
        // end.
        if (nValue > static_cast<long long>(INT_MAX) + 1)
            nValue = static_cast<long long>(INT_MAX) + 1;
    }
    nValue = bNegative ? -nValue : nValue;
    return nValue > INT_MAX ? INT_MAX : nValue;
}

// The cast loses nothing, as the value is already within int.
int CKQHyperLink::GetLinkToInt() const { return static_cast<int>(KQReadDecimal(m_sLink)); }

bool CKQHyperLink::IsWindowsPath() const
{
    if (m_eType != eKQHyperLinkFile && m_eType != eKQHyperLinkFolder)
        return false;
    bool const bDrive = m_sLink.size() >= 2 && m_sLink[1] == L':' &&
                        ((m_sLink[0] >= L'A' && m_sLink[0] <= L'Z') || (m_sLink[0] >= L'a' && m_sLink[0] <= L'z'));
    bool const bShare = m_sLink.size() >= 2 && m_sLink[0] == L'\\' && m_sLink[1] == L'\\';
    return bDrive || bShare;
}
