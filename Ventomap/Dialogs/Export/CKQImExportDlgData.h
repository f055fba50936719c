#pragma once
// The picture export options kept between exports: which drawings, at what
// size, in which file format, to which file. The page controller fills
// what it knows before the export window opens; the window copies its
// controls in; the page's picture export reads them.

#include <string>

#include "CQKDlgData.h"
#include "GYGraphicFileTypes.h"

class CKQImExportDlgData : public CQKDlgData {
public:
    // The file formats, by ImageExtension.
    static constexpr int kImageExtensionCount = 5;

    CKQImExportDlgData();

    void SetObjects(int value, EValueState state) { m_Objects.Set(value, state); }
    void SetImageSizeType(int value, EValueState state) { m_ImageSizeType.Set(value, state); }
    void SetZoom(int value, EValueState state) { m_Zoom.Set(value, state); }
    void SetWidth(int value, EValueState state) { m_Width.Set(value, state); }
    void SetHeight(int value, EValueState state) { m_Height.Set(value, state); }
    void SetCurrentPageOnly(bool value, EValueState state) { m_CurrentPageOnly.Set(value, state); }
    void SetShowAfterExport(bool value, EValueState state) { m_ShowAfterExport.Set(value, state); }
    void SetEnableExportSelected(bool value, EValueState state) { m_EnableExportSelected.Set(value, state); }
    void SetImageSize(int value, EValueState state) { m_ImageSize.Set(value, state); }
    void SetImageExtension(int value, EValueState state) { m_ImageExtension.Set(value, state); }
    void SetImagePath(const std::wstring& value, EValueState state) { m_ImagePath.Set(value, state); }

    // The format ImageExtension names ("BMP", "JPG", "GIF", "TIFF", "PNG");
    // GYGFT_NONE and an empty name for an index outside them.
    GYGraphicFileTypes GetImageFileType() const;
    const wchar_t* GetImageExtensionName() const;
    static const wchar_t* ImageExtensionName(int index);

    // The row of the export window's objects choice: all drawings or the
    // selected ones.
    CQKValueStateT<int, 0> m_Objects;
    // 0: Width by Height pixels; 1: the drawings' size times Zoom.
    CQKValueStateT<int, 1> m_ImageSizeType;
    // Percent; 100 keeps the map's size.
    CQKValueStateT<int, 2> m_Zoom;
    CQKValueStateT<int, 3> m_Width;
    CQKValueStateT<int, 4> m_Height;
    CQKValueStateT<bool, 5> m_CurrentPageOnly;
    // Open the picture once written.
    CQKValueStateT<bool, 9> m_ShowAfterExport;
    // Whether the selected drawings can be chosen; the page controller sets
    // it before each export from whether the page has a selection.
    CQKValueStateT<bool, 10> m_EnableExportSelected;
    // The row of the export window's size choice.
    CQKValueStateT<int, 6> m_ImageSize;
    CQKValueStateT<int, 7> m_ImageExtension;
    CQKValueStateT<std::wstring, 8> m_ImagePath;
};
