/*
 * Holds the picture options page as plain values and adjusts the dependent ones after each user
 * action. Presets set the size and the height-to-width ratio; typed or stepped sides go through
 * that ratio when locked, are cut to whole numbers and turn the preset to Custom. The objects
 * choice and the current-page box together decide the show box's title. Of all these values only
 * the current-page flag is stored in the dialog data here.
 */
#include "KQImExportPresenter.h"

#include <array>
#include <cwchar>

#include "CKQImExportDlgData.h"
#include "ExportStrings.h"

namespace {

struct PresetSize {
    int width;
    int height;
};
// By preset index; the screen and "Custom" take no size of their own.
constexpr std::array<PresetSize, KQImExportPresenter::kPresetCount> kPresetSizes = {
    {{0, 0}, {0, 0}, {320, 240}, {640, 480}, {800, 600}, {1024, 768}, {2000, 1500}}};

// A side as the fields show it: cut toward zero, within 0 to the largest.
int Side(double value)
{
    // Written as a negation so that a value that is not a number also gives 0 and never reaches
    // the cast.
    if (!(value > 0.0))
        return 0;
    return value >= KQImExportPresenter::kMaxSide ? KQImExportPresenter::kMaxSide : static_cast<int>(value);
}

double Bounded(double value)
{
    return value > KQImExportPresenter::kMaxSide ? KQImExportPresenter::kMaxSide : value;
}

}  // namespace

std::wstring KQImExportPresenter::ShowImageTitle()
{
    return ExportString(EExportString::ShowImageAfterExport);
}

std::wstring KQImExportPresenter::OpenFolderTitle()
{
    return ExportString(EExportString::OpenFolderAfterExport);
}

std::wstring KQImExportPresenter::PresetText(int index)
{
    if (index < 0 || index >= kPresetCount)
        return {};
    return ExportString(static_cast<EExportString>(static_cast<int>(EExportString::PresetScreen) + index));
}

KQImExportPresenter::KQImExportPresenter(CKQImExportDlgData* data, int screenWidth, int screenHeight, int pages)
    : m_data(data), m_screenWidth(screenWidth), m_screenHeight(screenHeight), m_pages(pages)
{
    // The handlers bring the controls into agreement from the start. ObjectsClicked also stores
    // the current-page flag, so building a presenter already writes to the data.
    PresetChosen(kScreenPreset);
    ObjectsClicked(m_controls.objectsRow, false);
    SizeModeClicked(m_controls.sizeRow);
}

void KQImExportPresenter::PresetChosen(int index)
{
    if (index < 0 || index >= kPresetCount)
        return;
    m_controls.preset = index;
    // Custom keeps the last preset or taken size but resets the ratio to 1, so with the lock on a
    // typed width of 500 gives a height of 500.
    if (index == kCustomPreset) {
        m_aspectRatio = 1.0;
    } else {
        PresetSize const size = index == kScreenPreset ? PresetSize{m_screenWidth, m_screenHeight}
                                                       : kPresetSizes[static_cast<std::size_t>(index)];
        m_lastWidth = size.width;
        m_lastHeight = size.height;
        // The ratio is height over width: 640 x 480 gives 0.75. A width of 0 would divide by zero,
        // so the former ratio stays.
        if (size.width > 0)
            m_aspectRatio = static_cast<double>(size.height) / size.width;
    }
    m_controls.width = static_cast<int>(m_lastWidth);
    m_controls.height = static_cast<int>(m_lastHeight);
}

void KQImExportPresenter::SizeModeClicked(int row)
{
    if (row != 0 && row != 1)
        return;
    m_controls.sizeRow = row;
    m_controls.sizeEnabled = row == 0;
    m_controls.zoomEnabled = row == 1;
}

void KQImExportPresenter::WidthEdited(double width)
{
    // Zero or less falls back to the last preset or taken width, not to the one shown now.
    ApplyLinkedSize(width > 0.0 ? width : m_lastWidth, m_controls.height);
}

void KQImExportPresenter::HeightEdited(double height)
{
    double const h = Bounded(height > 0.0 ? height : m_lastHeight);
    double w = m_controls.width;
    // The height leads here, so the width is found by dividing: 600 at a ratio of 0.75 gives 800.
    if (m_controls.lockSize && m_aspectRatio > 0.0) {
        w = h / m_aspectRatio;
        m_aspectRatio = h / w;
    }
    m_controls.width = Side(w);
    m_controls.height = Side(h);
    m_controls.preset = kCustomPreset;
}

void KQImExportPresenter::WidthStepped(int width)
{
    ApplyLinkedSize(width, m_controls.height);
}

void KQImExportPresenter::HeightStepped(int height)
{
    double w = m_controls.width;
    double const h = Bounded(height);
    // A height of 0 must stay out of this branch: the width would become 0 too, and 0 / 0 would
    // spoil the ratio.
    if (m_controls.lockSize && m_aspectRatio > 0.0 && h > 0.0) {
        w = h / m_aspectRatio;
        m_aspectRatio = h / w;
    }
    m_controls.width = Side(w);
    m_controls.height = Side(h);
    m_controls.preset = kCustomPreset;
}

// The width leads: when locked, the height follows through the ratio.
void KQImExportPresenter::ApplyLinkedSize(double width, double height)
{
    double const w = Bounded(width);
    double h = height;
    // The ratio is renewed from the uncut numbers, so rounding does not wear it down: 333 at 0.75
    // gives 249.75, the field shows 249, and the ratio is still 0.75.
    if (m_controls.lockSize && w > 0.0) {
        h = w * m_aspectRatio;
        m_aspectRatio = h / w;
    }
    m_controls.width = Side(w);
    m_controls.height = Side(h);
    m_controls.preset = kCustomPreset;
}

void KQImExportPresenter::WidthTaken(double width)
{
    m_controls.preset = kScreenPreset;
    // Only remembered: the shown width and the ratio stay until Custom is chosen or a width of
    // zero or less is typed.
    m_lastWidth = width;
}

void KQImExportPresenter::HeightTaken(double height)
{
    m_controls.preset = kScreenPreset;
    m_lastHeight = height;
}

void KQImExportPresenter::ZoomTyped(std::wstring const& text)
{
    if (text.empty())
        return;
    long const value = std::wcstol(text.c_str(), nullptr, 10);
    if (value <= 0) {
        m_controls.zoom.clear();
        return;
    }
    // Bounded before the cast to int.
    int const zoom = value > 100000 ? 100000 : static_cast<int>(value);
    m_controls.zoom = std::to_wstring(zoom);
    m_controls.zoomStep = zoom;
}

void KQImExportPresenter::ZoomStepped(int zoom)
{
    m_controls.zoomStep = zoom;
    m_controls.zoom = std::to_wstring(zoom);
}

void KQImExportPresenter::ObjectsClicked(int row, bool fromUser)
{
    m_controls.objectsRow = row;
    bool const severalPages = m_pages > 1;
    switch (row) {
    case eSelected:
        // A selection is exported as one picture, so the box is forced on and locked.
        m_controls.currentPageEnabled = false;
        m_controls.currentPage = true;
        m_controls.showTitle = ShowImageTitle();
        break;
    case eAll:
        // Only a click clears the box; a refresh must keep what the user had set there.
        if (severalPages && fromUser)
            m_controls.currentPage = false;
        m_controls.showTitle = m_controls.currentPage ? ShowImageTitle() : OpenFolderTitle();
        m_controls.currentPageEnabled = severalPages;
        break;
    case eFolderOfPictures:
        if (severalPages && fromUser)
            m_controls.currentPage = false;
        m_controls.showTitle = OpenFolderTitle();
        m_controls.currentPageEnabled = severalPages;
        break;
    default:
        m_controls.showTitle = ShowImageTitle();
        break;
    }
    Controls2DlgData();
}

void KQImExportPresenter::CurrentPageClicked(bool checked)
{
    m_controls.currentPage = checked;
    // Two cases leave the title alone: unchecking under a selection, and checking under a folder
    // of pictures, which keeps the folder title.
    if (!checked && m_controls.objectsRow != eSelected)
        m_controls.showTitle = OpenFolderTitle();
    else if (checked && m_controls.objectsRow != eFolderOfPictures)
        m_controls.showTitle = ShowImageTitle();
    Controls2DlgData();
}

bool KQImExportPresenter::Controls2DlgData()
{
    if (m_data == nullptr)
        return false;
    m_data->SetCurrentPageOnly(m_controls.currentPage, eValueStateKeep);
    return true;
}
