/*
 * Sets the starting picture export options and translates the chosen format index into a file type
 * or a name. Both lookups go through ImageExtensionAt, so they share one table and one range
 * check.
 */
#include "CKQImExportDlgData.h"

#include <array>

namespace {

struct SKQImageExtension {
    const wchar_t* name;
    GYGraphicFileTypes type;
};

// The position is the stored ImageExtension value, so reordering the rows would change the meaning
// of an index already chosen.
constexpr std::array<SKQImageExtension, CKQImExportDlgData::kImageExtensionCount> kImageExtensions = {{
    {L"BMP", GYGFT_BMP},
    {L"JPG", GYGFT_JPEG},
    {L"GIF", GYGFT_GIF},
    {L"TIFF", GYGFT_TIFF},
    {L"PNG", GYGFT_PNG},
}};

const SKQImageExtension* ImageExtensionAt(int index)
{
    // Valid indexes are 0 to 4; 5 or -1 gives null, which the callers turn into GYGFT_NONE or an
    // empty name.
    if (index < 0 || index >= CKQImExportDlgData::kImageExtensionCount) return nullptr;
    return &kImageExtensions[static_cast<std::size_t>(index)];
}

}  // namespace

CKQImExportDlgData::CKQImExportDlgData()
{
    m_Objects.Init(1);
    // Size type 1 with a zoom of 100 exports at the drawings' own size; the 1024 by 768 below
    // counts only for type 0.
    m_ImageSizeType.Init(1);
    m_Zoom.Init(100);
    m_Width.Init(1024);
    m_Height.Init(768);
    m_CurrentPageOnly.Init(true);
    m_ShowAfterExport.Init(true);
    // Off until the page controller says there is a selection to export.
    m_EnableExportSelected.Init(false);
    m_ImageSize.Init(5);
    // Row 1 of the table, JPG.
    m_ImageExtension.Init(1);
}

GYGraphicFileTypes CKQImExportDlgData::GetImageFileType() const
{
    const SKQImageExtension* extension = ImageExtensionAt(m_ImageExtension.GetValue());
    return extension != nullptr ? extension->type : GYGFT_NONE;
}

const wchar_t* CKQImExportDlgData::GetImageExtensionName() const
{
    return ImageExtensionName(m_ImageExtension.GetValue());
}

const wchar_t* CKQImExportDlgData::ImageExtensionName(int index)
{
    const SKQImageExtension* extension = ImageExtensionAt(index);
    return extension != nullptr ? extension->name : L"";
}
