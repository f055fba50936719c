/*
 * Keeps the zoom pop-up's list, its selected row, the slider's value and the fit mode in step.
 * Choose and Slide only translate a user's action into a request; the shown zoom changes when
 * SetZoom or ShowFitted is called afterwards. Both of these first remove the extra rows an earlier
 * zoom left, then select or add a row for the new percentage.
 */
#include "KQZoomChoices.h"

#include <algorithm>
#include <array>

namespace kq_zoom_choices {

struct SPreset {
    int percent;
    int command;
};

// From the top of the pop-up down.
constexpr std::array<SPreset, 8> kPresets = {{
    {400, 32827}, {200, 32826}, {150, 32825}, {125, 32824}, {100, 32823}, {75, 32822}, {50, 32821}, {25, 32820}}};

}  // namespace kq_zoom_choices

KQZoomChoices::KQZoomChoices(std::wstring fitToSelection, std::wstring fitToMap)
{
    // Presets fill rows 0 to 7, the separator is row 8 and the fit commands are rows 9 and 10, so
    // the initial 100% is row 4.
    for (auto const& preset : kq_zoom_choices::kPresets)
        m_items.push_back({Title(preset.percent), preset.command});
    m_items.push_back({});
    m_items.push_back({std::move(fitToSelection), kFitToSelection});
    m_items.push_back({std::move(fitToMap), kFitToMap});
    SelectTitle(Title(100));
}

std::wstring KQZoomChoices::Title(int percent)
{
    return std::to_wstring(percent) + L"%";
}

// 0 doubles as "not a preset", which works because no preset has command 0.
int KQZoomChoices::PresetCommand(int percent)
{
    for (auto const& preset : kq_zoom_choices::kPresets)
        if (preset.percent == percent)
            return preset.command;
    return 0;
}

void KQZoomChoices::SelectTitle(std::wstring const& title)
{
    auto const found =
        std::find_if(m_items.begin(), m_items.end(), [&title](SItem const& item) { return item.title == title; });
    if (found != m_items.end()) {
        m_selected = static_cast<int>(found - m_items.begin());
        return;
    }
    // A row added here goes below the fit commands with command 0. DropAppended must have run
    // before, since m_appended can account for one such row.
    m_items.push_back({title, 0});
    m_appended = true;
    m_selected = static_cast<int>(m_items.size()) - 1;
}

void KQZoomChoices::DropCustom()
{
    if (!m_custom)
        return;
    // The custom percentage and its separator are two rows at the front. Erasing them shifts the
    // others up by two while m_selected stays as it was, so the caller must select again.
    m_items.erase(m_items.begin(), m_items.begin() + 2);
    m_custom = false;
}

void KQZoomChoices::DropAppended()
{
    if (!m_appended)
        return;
    // The appended row is still the last one, because the custom rows are inserted at the front.
    m_items.pop_back();
    m_appended = false;
}

void KQZoomChoices::SetZoom(int percent)
{
    if (percent < 1)
        return;
    percent = std::min(percent, kMostZoom);
    DropCustom();
    DropAppended();
    if (PresetCommand(percent) != 0) {
        SelectTitle(Title(percent));
    } else {
        // The separator goes in first and the title before it: 130 gives "130%" in row 0, the
        // separator in row 1 and "400%" in row 2.
        m_items.insert(m_items.begin(), SItem{});
        m_items.insert(m_items.begin(), SItem{Title(percent), 0});
        m_selected = 0;
        m_custom = true;
        m_fit = 0;
    }
    m_lastZoom = percent;
    m_slider = percent;
}

KQZoomChoices::SRequest KQZoomChoices::Choose(int index)
{
    if (index < 0 || index >= static_cast<int>(m_items.size()))
        return {};
    int const command = m_items[static_cast<std::size_t>(index)].command;
    // The custom and the appended percentage rows also carry command 0, so choosing one asks for
    // nothing and leaves the fit mode alone.
    if (command == kSeparator)
        return {};
    m_fit = 0;
    for (auto const& preset : kq_zoom_choices::kPresets)
        if (preset.command == command)
            return {preset.percent, 0};
    // What is neither a separator nor a preset is a fit command, passed on as the fit to perform.
    return {0, command};
}

KQZoomChoices::SRequest KQZoomChoices::Slide(int value) const
{
    return {std::clamp(value, 1, kMostZoom), 0};
}

void KQZoomChoices::ShowFitted(int fit, int percent)
{
    percent = std::clamp(percent, 1, kMostZoom);
    DropCustom();
    DropAppended();
    // A fitted 75 selects the preset in row 5, while a fitted 87 is appended as row 11 and not put
    // on top as a custom zoom.
    SelectTitle(Title(percent));
    m_fit = fit;
    m_lastZoom = percent;
    m_slider = percent;
}
