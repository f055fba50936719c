#pragma once
// One kernel update held for a scope: opened on construction through the
// kernel context, closed on leaving the scope, cancelled when an exception
// leaves it instead, so a change that throws half-way is not recorded.

#include "CQKKernelContext.h"

#include <exception>

class CKQUpdateBracket {
public:
    explicit CKQUpdateBracket(CQKKernelContext* pContext)
        : m_pContext(pContext), m_nExceptions(std::uncaught_exceptions())
    {
        if (m_pContext != nullptr)
            m_pContext->BeginUpdate();
    }
    CKQUpdateBracket(CKQUpdateBracket const&) = delete;
    CKQUpdateBracket& operator=(CKQUpdateBracket const&) = delete;
    ~CKQUpdateBracket()
    {
        if (m_pContext == nullptr)
            return;
        if (std::uncaught_exceptions() > m_nExceptions)
            m_pContext->CancelUpdate();
        else
            m_pContext->EndUpdate();
    }

private:
    CQKKernelContext* m_pContext;
    int m_nExceptions;
};
