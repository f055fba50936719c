/*
 * Keeps the zoom field's text and its stepper on the same number, whichever of the two the user
 * changes, and tells whether the dialog's data has a target.
 */
#include "KQExportHtmlOptions.h"

#include <algorithm>
#include <cwchar>

#include "CKQHtmlExportDlgController.h"
#include "CKQHtmlExportDlgData.h"

namespace {

constexpr long kLargestZoom = 1000000;

}  // namespace

KQExportHtmlOptions::KQExportHtmlOptions(CKQHtmlExportDlgController* controller) : m_controller(controller) {}

void KQExportHtmlOptions::ZoomStepped(int value)
{
    m_zoomStep = value;
    m_zoomText = std::to_wstring(value);
}

void KQExportHtmlOptions::ZoomTyped(std::wstring const& text)
{
    if (text.empty())
        return;
    // Reading stops at the first character that is no digit: "150%" gives 150, "abc" gives 0.
    long const value = std::clamp(std::wcstol(text.c_str(), nullptr, 10), -kLargestZoom, kLargestZoom);
    if (value <= 0) {
        m_zoomText.clear();
        return;
    }
    m_zoomStep = static_cast<int>(value);
    m_zoomText = std::to_wstring(value);
}

bool KQExportHtmlOptions::DlgData2Controls() const
{
    CKQHtmlExportDlgData const* data = m_controller != nullptr ? m_controller->GetHtmlExportData() : nullptr;
    return data != nullptr && data->HasTarget();
}
