#pragma once
// The entry of the Microsoft Project XML exchange for a document.

#include "SMSPXmlCurrency.h"
#include "SMSPXmlExportSettings.h"

#include <string>

class IQKKernel;
class IKJProject;

class CVJImportExport_MSPXML {
public:
    // Writes the page, or every page when it is null, to the path. False
    // without kernel or page, or when nothing could be written; no file is
    // then made and a file that was there is kept.
    bool Export(std::wstring const& path, IQKKernel* kernel, IKJProject* page, SMSPXmlExportSettings const& settings);

    // Reads the file into the kernel as a new page. False, with the reason
    // in GetErrors, when nothing could be imported; the links the kernel
    // refused and what was left out are listed in GetErrors too, without
    // failing the import.
    bool Import(std::wstring const& path, IQKKernel* kernel);

    std::wstring const& GetErrors() const { return m_errors; }
    // The cost format the imported file gives, when its page is the
    // kernel's only one; for the caller's format manager.
    SMSPXmlCurrency const& GetCurrency() const { return m_currency; }

private:
    bool m_subProjects = false;
    std::wstring m_errors;
    SMSPXmlCurrency m_currency;
};
