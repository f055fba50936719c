#include "CQKCustomInplaceEdit.h"

#include "CQKSubstrateInplaceEdit.h"

bool CQKCustomInplaceEdit::DoKeyPressIE(int /*flags*/, int key)
{
    if (m_host == nullptr || (key != kKeyReturn && key != kKeyEscape))
        return false;
    if (key == kKeyReturn)
        DoPostEdit();
    else
        DoCancelEdit();
    return true;
}

void CQKCustomInplaceEdit::DoPostEdit()
{
    if (m_host == nullptr)
        return;
    // The host may be told to stop editing by the commit itself; keep it.
    CQKSubstrateInplaceEdit* host = m_host;
    host->PostEdit();
    host->SetFocus();
}

void CQKCustomInplaceEdit::DoCancelEdit()
{
    if (m_host == nullptr)
        return;
    CQKSubstrateInplaceEdit* host = m_host;
    host->CancelEdit();
    host->SetFocus();
}
