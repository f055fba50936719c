#pragma once
// The framework's application object. Its document operations go to the
// platform bridge installed on it; without one they answer nothing.

#include "CQKAutoReleaseObject.h"
#include "CQKPrinterInfo.h"
#include "CQKResponder.h"
#include "IQKApplication.h"

class IQKApplicationBridge;

class CQKApplication : public CQKResponder, public IQKApplication, public CQKAutoReleaseObject {
    QK_DECLARE_RTTI(CQKApplication);

public:
    CQKApplication();
    // Forgets itself as the process-wide application when it is that one.
    ~CQKApplication() override;
    CQKApplication(CQKApplication const&) = delete;
    CQKApplication& operator=(CQKApplication const&) = delete;

    void AfterCreate() override {}
    void BeforeDestroy() override {}

    IQKDocument* NewDocument() override;
    IQKDocument* OpenDocument(wchar_t const* path) override;
    IQKDocument* GetDocument(unsigned index) override;
    IQKDocument* GetDocument(wchar_t const* path) override;
    IQKDocument* GetActiveDocument() override;
    bool SaveAll() override;
    bool CloseAll() override;
    CQKPrinterInfo* GetPrinterInfo() override;
    bool OnInitInstance() override;
    bool OnExitInstance() override;
    void OnLaunch() override {}
    void OnAppAbout() override;

    // Not owned; null removes it.
    void SetBridge(IQKApplicationBridge* bridge) { m_bridge = bridge; }
    IQKApplicationBridge* GetBridge() const { return m_bridge; }

private:
    friend class IQKApplication;
    static CQKApplication*& Current();

    CQKPrinterInfo m_printerInfo;
    IQKApplicationBridge* m_bridge = nullptr;
};
