#pragma once
// The entry of the Microsoft Project XML exchange for a document.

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

    std::wstring const& GetErrors() const { return m_errors; }

private:
    bool m_subProjects = false;
    std::wstring m_errors;
};
