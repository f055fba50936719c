#pragma once
// What the PDF export reads of a document: its pages in page order (as the
// outline writers read them), each page's draw manager, the topic
// appearances of the kernel and the document's author.

#include <string>

#include "IKQOutlineDocument.h"

class CKQVozuDevDrawManager;
class IKQBranchManager;

class IKQPdfDocument : public IKQOutlineDocument {
public:
    // None when the page has no drawing; the page is still written.
    virtual CKQVozuDevDrawManager* GetPageDrawManager(IKJProject* page) = 0;
    virtual IKQBranchManager* GetBranchManager() = 0;
    // The author the document names (its kernel's property 290).
    virtual std::wstring GetAuthor() = 0;
};
