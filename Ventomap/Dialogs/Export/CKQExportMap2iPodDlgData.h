#pragma once
// The options of the map pictures for the iPod (dialog 21): the
// synchronisation folder of the picture-library road, the name of the
// folder that receives the pictures, their format and their size.

#include <string>

#include "CQKDlgData.h"

namespace EMExportMap2iPod {
enum EKQExportMap2iPodImageFormat { eJPEG = 0, ePNG = 1 };
enum EKQExportMap2iPodImageSize { e320x240 = 0, e640x480 = 1, e800x600 = 2, e1024x768 = 3 };
}  // namespace EMExportMap2iPod

class CKQExportMap2iPodDlgData : public CQKDlgData {
public:
    void SetFileName(std::wstring const& value, EValueState state) { m_FileName.Set(value, state); }
    void SetFolderName(std::wstring const& value, EValueState state) { m_FolderName.Set(value, state); }
    void SetImageFormat(int value, EValueState state) { m_ImageFormat.Set(value, state); }
    void SetImageSize(int value, EValueState state) { m_ImageSize.Set(value, state); }

    // The synchronisation folder.
    CQKValueStateT<std::wstring, 0> m_FileName;
    CQKValueStateT<std::wstring, 1> m_FolderName;
    CQKValueStateT<int, 2> m_ImageFormat;
    CQKValueStateT<int, 3> m_ImageSize;
};
