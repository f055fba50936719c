#pragma once
// The running application as the framework's own code sees it: documents
// (carried out by the platform's application bridge) and the printer
// information.

#include "IQKApplicationDelegate.h"

class CQKPrinterInfo;
class IQKDocument;

class IQKApplication : public IQKApplicationDelegate {
    QK_DECLARE_RTTI(IQKApplication);

public:
    ~IQKApplication() override = default;

    virtual bool LoadPreferences() { return true; }
    virtual bool SavePreferences() const { return true; }
    virtual void ResetPreferences() {}

    virtual IQKDocument* NewDocument() = 0;
    // The framework document of the opened file, or null.
    virtual IQKDocument* OpenDocument(wchar_t const* path) = 0;
    virtual IQKDocument* GetDocument(unsigned index) = 0;
    virtual IQKDocument* GetDocument(wchar_t const* path) = 0;
    virtual IQKDocument* GetActiveDocument() = 0;
    virtual CQKPrinterInfo* GetPrinterInfo() = 0;
    virtual bool SaveAll() = 0;
    virtual bool CloseAll() = 0;

    // The process-wide application, created on the first call.
    static IQKApplication* GetApplication();
};
