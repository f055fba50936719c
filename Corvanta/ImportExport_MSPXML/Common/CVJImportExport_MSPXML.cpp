/*
 * Each call makes its own writer or reader and copies that object's messages into m_errors, so
 * GetErrors tells about the latest call only.
 */
#include "CVJImportExport_MSPXML.h"

#include "CMSProjectXmlArch.h"
#include "CMSProjectXmlReader.h"
#include "CQKObjectManager_RTTITyped.h"
#include "IQKKernel.h"
#include "KJProjectManager.h"

bool CVJImportExport_MSPXML::Export(std::wstring const& path, IQKKernel* kernel, IKJProject* page,
                                    SMSPXmlExportSettings const& settings)
{
    m_errors.clear();
    auto* objects = kernel != nullptr ? kernel->GetObjectManager() : nullptr;
    auto* pages = objects != nullptr ? objects->GetManager<CKJProjectManager>() : nullptr;
    // This refusal comes before a writer exists, so nothing touches the path, and it leaves the
    // error text empty.
    if (pages == nullptr || static_cast<IKJProjectManager*>(pages)->CreateIterator().IsEnd())
        return false;
    CMSProjectXmlArch writer;
    writer.SetSubProjects(m_subProjects);
    bool const written = writer.ExportFile(kernel, page, settings, path);
    m_errors = writer.GetErrors();
    return written;
}

bool CVJImportExport_MSPXML::Import(std::wstring const& path, IQKKernel* kernel)
{
    CMSProjectXmlReader reader;
    bool const imported = reader.ImportFile(path, kernel);
    m_errors = reader.GetErrors();
    for (std::wstring const& refused : reader.GetRefusedLinks())
        m_errors += L"Warning: " + refused + L"\r\n";
    for (std::wstring const& warning : reader.GetWarnings())
        m_errors += L"Warning: " + warning + L"\r\n";
    // Taken over whether or not the import succeeded, so the currency of an earlier import does
    // not linger.
    m_currency = reader.GetCurrency();
    return imported;
}
