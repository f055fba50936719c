#pragma once
// A document object as the PDF export reads it: its kernel's pages, each
// page's draw manager through the page's controller, its topics and its
// author.

#include <string>

#include "IKQPdfDocument.h"

class CKQDocument;

class CKQDocumentPdfSource : public IKQPdfDocument {
public:
    explicit CKQDocumentPdfSource(CKQDocument const& document) : m_document(document) {}

    IteratorT<IKJProject*> CreatePageIterator() override;
    CKQVozuDevDrawManager* GetPageDrawManager(IKJProject* page) override;
    IKQBranchManager* GetBranchManager() override;
    std::wstring GetAuthor() override;

private:
    CKQDocument const& m_document;
};
