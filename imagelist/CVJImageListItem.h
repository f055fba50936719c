#pragma once
// One picture of an image list control: the ID of its bitmap in the
// control's image list, its caption and the caption as last fitted into
// the cell (kept until the layout changes, so a redraw measures nothing).

#include <memory>
#include <string>

class GYBMContext;

class CVJImageListItem {
public:
    CVJImageListItem();
    ~CVJImageListItem();
    CVJImageListItem(CVJImageListItem const&) = delete;
    CVJImageListItem& operator=(CVJImageListItem const&) = delete;

    void SetVisibleText(std::wstring const& text, double width);
    // Copies the fitted caption out; its width, -1.0 while not measured.
    double GetVisibleText(std::wstring& text) const;
    void ClearVisibleText() { SetVisibleText(std::wstring(), -1.0); }

    int m_nImageID = -1;
    std::wstring m_strCaption;
    int m_nUnused = 0;
    double m_dVisibleWidth = -1.0;
    std::wstring m_strVisible;
    bool m_bBlank = false;
    bool m_bToolTip = false;
    int m_nToolTipID = -1;
    // A bitmap the control made for the item (a blank item's, a converted
    // image's) while the image list does not own its pictures; a list that
    // owns them deletes it instead.
    std::unique_ptr<GYBMContext> m_pOwnBitmap;
};
