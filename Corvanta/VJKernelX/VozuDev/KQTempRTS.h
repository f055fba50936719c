#pragma once
// A rich-text service borrowed for one operation that only reads or
// measures topic texts (sorting, outline text, style refresh, export).
// Borrowers nest like a stack: the n-th borrower alive at once gets the
// n-th service of one process-wide pool, so nested operations never share
// a service, and the pool keeps every service it ever made for the next
// borrower. Main thread only.
//
// A borrower always gets a service: while the toolkit has installed no
// rich-text factory, the pool holds plain-text services, and a slot that
// holds one is given a real service as soon as a factory answers.

#include "KQArrayRTS.h"

#include <cstddef>
#include <string>

class IQKRichTextService;

class CKQTempRTS {
public:
    CKQTempRTS() { CreateTempRTS(); }
    ~CKQTempRTS() { ReleaseTempRTS(); }
    CKQTempRTS(CKQTempRTS const&) = delete;
    CKQTempRTS& operator=(CKQTempRTS const&) = delete;

    IQKRichTextService* GetService() const { return m_pService; }
    IQKRichTextService* operator->() const { return m_pService; }
    void SetText(std::wstring const& text);
    std::wstring GetText(bool rtf) const;
    // A stored (rich) text's characters, through a borrowed service; an
    // empty text, or a plain one of single-unit characters without NUL,
    // is its own and borrows none.
    static std::wstring PlainText(std::wstring stored);

    // The services the pool holds and the borrowers alive now.
    static std::size_t GetPoolSize() { return Pool().GetSize(); }
    static int GetBorrowerCount() { return counterTempRTS; }
    // Drops every pooled service, for a change of factory; refused (false)
    // while a borrower is alive.
    static bool ClearPool();

private:
    void CreateTempRTS();
    void ReleaseTempRTS();
    static CKQArrayRTS& Pool();

    static int counterTempRTS;
    IQKRichTextService* m_pService = nullptr;
};
