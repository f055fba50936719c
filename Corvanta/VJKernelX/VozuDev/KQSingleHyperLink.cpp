/*
 * Keeps at most one link and converts it to and from a string of CR-separated fields ended by CR
 * LF. Index 0 is the only one that has an effect. The save forms wrap the plain ones and turn the
 * backslashes of Windows paths into slashes on the way out and again on the way in.
 */
#include "KQSingleHyperLink.h"

#include <algorithm>
#include <vector>

namespace {

// CR separates fields, so a CR inside the text would shift the kind and mode on reading. CR LF and
// a lone CR each become one space, as "a\r\nb" gives "a b"; a lone LF stays.
std::wstring WithoutLineBreaks(std::wstring const& sText)
{
    std::wstring sOut;
    sOut.reserve(sText.size());
    for (std::size_t n = 0; n < sText.size(); ++n) {
        if (sText[n] != L'\r') {
            sOut += sText[n];
            continue;
        }
        sOut += L' ';
        if (n + 1 < sText.size() && sText[n + 1] == L'\n')
            ++n;
    }
    return sOut;
}

// Slashes for the backslashes of a Windows path; any other text (a URL, a
// path of our own whose names hold a backslash) is kept as it is.
CKQHyperLink WithSlashes(CKQHyperLink link)
{
    if (link.IsWindowsPath()) {
        std::wstring sText = link.GetLink();
        std::replace(sText.begin(), sText.end(), L'\\', L'/');
        link.SetLink(sText);
    }
    return link;
}

}  // namespace

void CKQSingleHyperLink::SetByIdx(int nIndex, CKQHyperLink const& link)
{
    if (nIndex != 0)
        return;
    // Assigning into the existing object keeps pointers handed out by GetByIdx valid.
    if (m_pLink)
        *m_pLink = link;
    else
        m_pLink = std::make_unique<CKQHyperLink>(link);
}

// The first link wins: with one already held, the call does nothing. Use SetByIdx to replace it.
void CKQSingleHyperLink::Add(CKQHyperLink const& link)
{
    if (!m_pLink)
        m_pLink = std::make_unique<CKQHyperLink>(link);
}

void CKQSingleHyperLink::Delete(int nIndex)
{
    if (nIndex == 0)
        m_pLink.reset();
}

std::wstring CKQSingleHyperLink::MakeLinkString(CKQHyperLink const& link)
{
    if (link.GetLink().empty())
        return std::wstring();
    return WithoutLineBreaks(link.GetLink()) + L'\r' + std::to_wstring(static_cast<int>(link.GetType())) + L'\r' +
           std::to_wstring(static_cast<int>(link.GetSaveMode())) + L"\r\n";
}

std::wstring CKQSingleHyperLink::MakeString() const
{
    return m_pLink ? MakeLinkString(*m_pLink) : std::wstring();
}

std::wstring CKQSingleHyperLink::MakeForSave() const
{
    // WithSlashes takes its argument by value, so the held link keeps its backslashes.
    return m_pLink ? MakeLinkString(WithSlashes(*m_pLink)) : std::wstring();
}

bool CKQSingleHyperLink::LoadString(std::wstring sText)
{
    std::size_t const nEnd = sText.find(L"\r\n");
    if (nEnd == std::wstring::npos)
        return false;
    std::vector<std::wstring> aFields;
    std::size_t nStart = 0;
    // The bound includes nEnd because the CR of the closing CR LF also ends the mode field. In
    // "a\r1\r0\r\n" the CRs lie at 1, 3 and 5 and nEnd is 5, giving "a", "1" and "0".
    for (std::size_t nCR = sText.find(L'\r'); nCR != std::wstring::npos && nCR <= nEnd;
         nCR = sText.find(L'\r', nStart)) {
        aFields.push_back(sText.substr(nStart, nCR - nStart));
        nStart = nCR + 1;
    }
    if (aFields.size() < 3)
        return false;
    // Read as unsigned: a negative value lies above every kind and mode.
    auto const nType = static_cast<unsigned>(KQReadDecimal(aFields[1]));
    auto const nMode = static_cast<unsigned>(KQReadDecimal(aFields[2]));
    // An out-of-range number falls back to none while the text is kept: kind 6 or mode 3 does not
    // fail the load.
    CKQHyperLink const link(aFields[0], nType > 5 ? eKQHyperLinkNone : static_cast<EKQHyperLinkType>(nType),
                            nMode > 2 ? eKQHyperLinkSaveNone : static_cast<EKQHyperLinkSaveMode>(nMode));
    SetByIdx(0, link);
    return true;
}

void CKQSingleHyperLink::LoadFromSave(std::wstring const& sText)
{
    // Success implies that SetByIdx(0) filled m_pLink, so the dereference holds; on failure the
    // earlier link, if there is one, stays.
    if (LoadString(sText))
        *m_pLink = WithSlashes(*m_pLink);
}
