// The document's web exports: linked pages with a picture of every page,
// or one outline page.

#include "CKQDocument.h"

#include "CKQApplication.h"
#include "CKQHtmlMapExport.h"
#include "CKQHtmlOutlineExport.h"

namespace {

// The file name's extension, or ".html" added when it has none: the
// export's folders are named after the path without it.
std::wstring WithExtension(std::wstring const& path)
{
    std::size_t const slash = path.rfind(L'/');
    std::size_t const dot = path.rfind(L'.');
    bool const hasExtension = dot != std::wstring::npos && (slash == std::wstring::npos || dot > slash + 1);
    return hasExtension ? path : path + L".html";
}

}  // namespace

int CKQDocument::DoExportWebPage(std::wstring const& path, int kind)
{
    constexpr int kEmptyPath = 2;
    if (path.empty())
        return kEmptyPath;
    CKQApplication* application = GetKQApplication();
    switch (kind) {
    case 0:
        return SaveHTMLMap(application != nullptr ? application->GetHtmlMapExportData().m_MapData : CVJExportHtmlMapData{},
                           WithExtension(path));
    case 1:
        return SaveHTMLOutline(application != nullptr ? application->GetHtmlOutlineExportData().m_OutlineData
                                                      : CVJExportHtmlOutlineData{},
                               WithExtension(path));
    default:
        return 0;
    }
}

int CKQDocument::SaveHTMLMap(CVJExportHtmlMapData const& options, std::wstring const& path)
{
    return CKQHtmlMapExport(*this, options).Save(path);
}

int CKQDocument::SaveHTMLOutline(CVJExportHtmlOutlineData const& options, std::wstring const& path)
{
    return CKQHtmlOutlineExport(*this, options).Save(path);
}
