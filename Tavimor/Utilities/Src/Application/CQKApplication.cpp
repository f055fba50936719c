/*
 * Keeps a pointer to the current application object and passes document requests on to a bridge.
 * GetApplication creates the object on first use unless the slot that Current returns is already
 * filled, and the destructor empties that slot. Without a bridge the document calls give null or
 * false. Start-up loads the preferences and then registers; exit unregisters and then saves them.
 */
#include "CQKApplication.h"

#include <csignal>

#include "IQKApplicationBridge.h"

QK_IMPLEMENT_RTTI(IQKApplicationDelegate, RTTIObject)
QK_IMPLEMENT_RTTI(IQKApplication, IQKApplicationDelegate)
QK_IMPLEMENT_RTTI(CQKApplication, CQKResponder, IQKApplication)

CQKApplication*& CQKApplication::Current()
{
    static CQKApplication* application = nullptr;
    return application;
}

IQKApplication* IQKApplication::GetApplication()
{
    CQKApplication*& application = CQKApplication::Current();
    if (application == nullptr)
        application = new CQKApplication();
    return application;
}

IQKApplicationDelegate* IQKApplicationDelegate::GetDelegate()
{
    return IQKApplication::GetApplication();
}

CQKApplication::CQKApplication()
{
    // A file that reaches the user's file-size limit must fail its write
    // (and so its save), not end the process with unsaved work.
    std::signal(SIGXFSZ, SIG_IGN);
}

CQKApplication::~CQKApplication()
{
    // Only the current object clears the slot, so destroying another instance leaves the pointer
    // to the live one in place.
    if (Current() == this)
        Current() = nullptr;
}

IQKDocument* CQKApplication::NewDocument()
{
    return m_bridge != nullptr ? m_bridge->NewDocument() : nullptr;
}

IQKDocument* CQKApplication::OpenDocument(wchar_t const* path)
{
    return m_bridge != nullptr ? m_bridge->OpenDocument(path) : nullptr;
}

IQKDocument* CQKApplication::GetDocument(unsigned index)
{
    return m_bridge != nullptr ? m_bridge->GetDocument(index) : nullptr;
}

IQKDocument* CQKApplication::GetDocument(wchar_t const* path)
{
    return m_bridge != nullptr ? m_bridge->GetDocument(path) : nullptr;
}

IQKDocument* CQKApplication::GetActiveDocument()
{
    return m_bridge != nullptr ? m_bridge->GetActiveDocument() : nullptr;
}

bool CQKApplication::SaveAll()
{
    // Without a bridge the answer is false, so the caller does not take the documents for saved.
    return m_bridge != nullptr && m_bridge->SaveAll();
}

bool CQKApplication::CloseAll()
{
    return m_bridge != nullptr && m_bridge->CloseAll();
}

void CQKApplication::OnAppAbout()
{
    if (m_bridge != nullptr)
        m_bridge->OnAppAbout();
}

CQKPrinterInfo* CQKApplication::GetPrinterInfo()
{
    return &m_printerInfo;
}

bool CQKApplication::OnInitInstance()
{
    // A failed load returns before RegisterSelf, so the application is not registered without its
    // preferences.
    if (!LoadPreferences())
        return false;
    RegisterSelf();
    return true;
}

bool CQKApplication::OnExitInstance()
{
    UnregisterSelf();
    SavePreferences();
    return true;
}
