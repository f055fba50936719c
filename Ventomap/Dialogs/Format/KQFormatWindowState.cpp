/*
 * Keeps the window's pane, position, height and visibility in the preferences and works out the
 * frame that suits a pane. Load and Save share the key names, and both send the pane through
 * ValidPane, so an out-of-range number is neither stored nor returned. The width is not stored:
 * Load leaves the one in the caller's frame.
 */
#include "KQFormatWindowState.h"

#include "CQKPreferencesArch.h"
#include "QKWholeNumber.h"

namespace kq_format_window {

namespace {

// The names under which earlier files saved these values: kept as they are.
constexpr wchar_t const* kPreferencesBlock = L"Preferences";
constexpr wchar_t const* kSelectedTab = L"FI_Selected_Tab";
constexpr wchar_t const* kOriginX = L"FI_Origin_X";
constexpr wchar_t const* kOriginY = L"FI_Origin_Y";
constexpr wchar_t const* kHeight = L"FI_Height";
constexpr wchar_t const* kIsVisible = L"FI_IsVisible";
constexpr double kFormatPaneTrim = 10.0;

}  // namespace

int ValidPane(long stored)
{
    return stored >= kSymbols && stored < kPaneCount ? static_cast<int>(stored) : kSymbols;
}

Saved Load(Frame const& current)
{
    Saved saved;
    saved.frame = current;
    CQKPreferencesArch archive(CQKArch::smLoad);
    if (!archive.OpenBlock(kPreferencesBlock))
        return saved;
    QKLong value = 0;
    if (archive.ReadValue(kSelectedTab, value))
        saved.pane = ValidPane(value);
    if (archive.ReadValue(kOriginX, value))
        saved.frame.x = value;
    if (archive.ReadValue(kOriginY, value))
        saved.frame.y = value;
    // Zero or a negative height is ignored, so the caller's height stays.
    if (archive.ReadValue(kHeight, value) && value > 0)
        saved.frame.height = value;
    if (archive.ReadValue(kIsVisible, value))
        saved.visible = value > 0;
    archive.CloseBlock();
    return saved;
}

bool Save(int pane, Frame const& frame, bool visible)
{
    CQKPreferencesArch archive(CQKArch::smStore);
    if (!archive.OpenBlock(kPreferencesBlock))
        return false;
    archive.WriteValue(kSelectedTab, static_cast<QKLong>(ValidPane(pane)));
    archive.WriteValue(kOriginX, QKWholeNumber(frame.x));
    archive.WriteValue(kOriginY, QKWholeNumber(frame.y));
    archive.WriteValue(kHeight, QKWholeNumber(frame.height));
    archive.WriteValue(kIsVisible, static_cast<QKLong>(visible ? 1 : 0));
    archive.CloseBlock();
    return archive.SavePreferences();
}

Frame FitToPane(Frame const& frame, double areaHeight, double paneHeight, int pane)
{
    Frame fitted = frame;
    if (paneHeight != areaHeight) {
        // As y grows upwards, the top edge is y + height, and shifting both by d in opposite
        // directions keeps it: area 300, pane 340, y 100 and height 400 give d = -40, y 60 and
        // height 440, so the top stays at 500.
        double const d = areaHeight - paneHeight;
        fitted.y += d;
        fitted.height -= d;
    }
    // Comes on top of the fit and keeps the top edge too: y 60 and height 440 become 70 and 430.
    if (pane == kFormat) {
        fitted.y += kFormatPaneTrim;
        fitted.height -= kFormatPaneTrim;
    }
    return fitted;
}

}  // namespace kq_format_window
