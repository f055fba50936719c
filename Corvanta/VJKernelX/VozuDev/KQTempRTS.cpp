#include "KQTempRTS.h"

#include "IQKRichTextService.h"
#include "KQPlainTextRTS.h"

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

std::wstring CKQTempRTS::PlainText(std::wstring const& stored)
{
    if (stored.empty())
        return stored;
    CKQTempRTS service;
    service.SetText(stored);
    return service.GetText(false);
}
