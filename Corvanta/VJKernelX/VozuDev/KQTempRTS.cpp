#include "KQTempRTS.h"

#include "IQKRichTextService.h"
#include "KQPlainTextRTS.h"

#include <algorithm>
#include <cstdint>

namespace {

// A text that is not RTF and whose characters are each one UTF-16 unit
// other than NUL reads as itself through any service: the services keep a
// plain text's units and differ only on NUL (where a rich one cuts) and on
// characters beyond the basic plane. Most notes and titles are such, and a
// service read of one costs thousands of instructions: loading a page
// builds every topic's note tip twice.
bool IsItsOwnPlainText(std::wstring const& text)
{
    if (text.size() > 5 && text.starts_with(L"{\\rtf"))
        return false;
    return std::all_of(text.begin(), text.end(), [](wchar_t character) {
        auto const code = static_cast<std::uint32_t>(character);
        return code != 0 && code <= 0xFFFF;
    });
}

}  // namespace

int CKQTempRTS::counterTempRTS = 0;

// Made on first use and destroyed at exit, after every borrower.
CKQArrayRTS& CKQTempRTS::Pool()
{
    static CKQArrayRTS arrRTS;
    return arrRTS;
}

void CKQTempRTS::CreateTempRTS()
{
    ++counterTempRTS;
    CKQArrayRTS& pool = Pool();
    auto const nIndex = static_cast<std::size_t>(counterTempRTS - 1);
    if (pool.GetSize() <= nIndex)
        pool.PushItem(nullptr);
    IQKRichTextService* pHeld = pool.GetItemAt(nIndex);
    if (pHeld == nullptr || dynamic_cast<CKQPlainTextRTS*>(pHeld) != nullptr) {
        if (IQKRichTextService* pMade = IQKRichTextService::Create(nullptr, false, true, false))
            pool.ReplaceItemAt(nIndex, pMade);
        else if (pHeld == nullptr)
            pool.ReplaceItemAt(nIndex, new CKQPlainTextRTS);
    }
    m_pService = pool.GetItemAt(nIndex);
}

void CKQTempRTS::ReleaseTempRTS()
{
    --counterTempRTS;
    m_pService = nullptr;
}

bool CKQTempRTS::ClearPool()
{
    if (counterTempRTS != 0)
        return false;
    Pool().Clear();
    return true;
}

void CKQTempRTS::SetText(std::wstring const& text) { m_pService->SetText(text); }

std::wstring CKQTempRTS::GetText(bool rtf) const { return m_pService->GetText(rtf); }

std::wstring CKQTempRTS::PlainText(std::wstring stored)
{
    if (stored.empty() || IsItsOwnPlainText(stored))
        return stored;
    CKQTempRTS service;
    service.SetText(stored);
    return service.GetText(false);
}
