#pragma once
// A document object as the calendar export reads it: its kernel's pages,
// its topics and its progress interface.

#include "IKQCalendarDocument.h"

class CKQDocument;

class CKQDocumentCalendarSource : public IKQCalendarDocument {
public:
    explicit CKQDocumentCalendarSource(CKQDocument const& document) : m_document(document) {}

    IteratorT<IKJProject*> CreatePageIterator() override;
    IKQBranchManager* GetBranchManager() override;
    void* GetProgressIFace() override;

private:
    CKQDocument const& m_document;
};
