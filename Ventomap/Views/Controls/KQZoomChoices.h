#pragma once
// What the map's zoom pop-up and slider show, without a toolkit: the
// pop-up's items (the preset percentages from 400 % down, a separator,
// Fit to Selection and Fit to Map; a custom percentage with its separator
// on top while the zoom is none of the presets), the item chosen, the
// slider's value, and the fit mode a fit command left. The window asks it
// what a choice means and tells it every zoom it sets.

#include <string>
#include <vector>

class KQZoomChoices {
public:
    static constexpr int kSeparator = 0;
    static constexpr int kFitToSelection = 32829;
    static constexpr int kFitToMap = 32830;
    static constexpr int kMostZoom = 400;

    struct SItem {
        std::wstring title;  // empty for a separator
        int command = kSeparator;
        friend bool operator==(SItem const&, SItem const&) = default;
    };
    // What a choice asks of the window.
    struct SRequest {
        int percent = 0;  // a zoom to set; 0 for none
        int fit = 0;      // kFitToMap or kFitToSelection; 0 for none
    };

    // The fit commands' titles in the interface language.
    explicit KQZoomChoices(std::wstring fitToSelection = L"Fit to Selection", std::wstring fitToMap = L"Fit to Map");

    std::vector<SItem> const& Items() const { return m_items; }
    int Selected() const { return m_selected; }
    int SliderValue() const { return m_slider; }
    int LastZoom() const { return m_lastZoom; }
    bool IsCustom() const { return m_custom; }
    int FitMode() const { return m_fit; }

    // Shows a zoom the window set (nothing below 1; 400 at most).
    void SetZoom(int percent);
    // The item at the index was chosen.
    SRequest Choose(int index);
    // The slider was moved to the value.
    SRequest Slide(int value) const;
    // A fit command ended at the percentage: shown as the title, the fit
    // mode kept until the next choice.
    void ShowFitted(int fit, int percent);

    // "125%".
    static std::wstring Title(int percent);
    // The command of a preset percentage; 0 for any other.
    static int PresetCommand(int percent);

private:
    // Selects the item of the title, appending it when none has it.
    void SelectTitle(std::wstring const& title);
    void DropCustom();
    void DropAppended();

    std::vector<SItem> m_items;
    int m_selected = 0;
    int m_slider = 100;
    int m_lastZoom = 100;
    int m_fit = 0;
    bool m_custom = false;
    bool m_appended = false;
};
