// The document's web exports: linked pages with a picture of every page,
// or one outline page.

#include "CKQDocument.h"

#include "CKQApplication.h"
#include "CKQHtmlMapExport.h"
#include "CKQHtmlOutlineExport.h"
#include "KQExportPath.h"

// An empty path gives 2 whatever the kind, and an unknown kind gives 0 with nothing written;
// otherwise the result is that of the export's Save.
int CKQDocument::DoExportWebPage(std::wstring const& path, int kind)
{
    constexpr int kEmptyPath = 2;
    if (path.empty())
        return kEmptyPath;
    CKQApplication* application = GetKQApplication();
    switch (kind) {
    case 0:
        // Without an application object the options are default ones. Either way they need to last
        // only until this call returns.
        return SaveHTMLMap(application != nullptr ? application->GetHtmlMapExportData().m_MapData : CVJExportHtmlMapData{},
                           KQExportPathWithExtension(path, L".html"));
    case 1:
        return SaveHTMLOutline(application != nullptr ? application->GetHtmlOutlineExportData().m_OutlineData
                                                      : CVJExportHtmlOutlineData{},
                               KQExportPathWithExtension(path, L".html"));
    default:
        return 0;
    }
}

// Takes the path as it stands: the .html extension is set in DoExportWebPage, so a direct caller
// must supply it.
int CKQDocument::SaveHTMLMap(CVJExportHtmlMapData const& options, std::wstring const& path)
{
    return CKQHtmlMapExport(*this, options).Save(path);
}

int CKQDocument::SaveHTMLOutline(CVJExportHtmlOutlineData const& options, std::wstring const& path)
{
    return CKQHtmlOutlineExport(*this, options).Save(path);
}
