#include "KQFormatWindowState.h"

#include <cmath>
#include <limits>

#include "CQKPreferencesArch.h"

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

// In whole pixels; a frame read from a damaged file may lie past what a
// whole number holds (the conversion would be undefined), so it is held
// at the nearest end, and a frame that is no number saves as 0.
QKLong Truncated(double value)
{
    constexpr double kPastLargest = 9223372036854775808.0;  // 2^63
    if (std::isnan(value))
        return 0;
    if (value >= kPastLargest)
        return std::numeric_limits<QKLong>::max();
    if (value < -kPastLargest)
        return std::numeric_limits<QKLong>::min();
    return static_cast<QKLong>(std::trunc(value));
}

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
    archive.WriteValue(kOriginX, Truncated(frame.x));
    archive.WriteValue(kOriginY, Truncated(frame.y));
    archive.WriteValue(kHeight, Truncated(frame.height));
    archive.WriteValue(kIsVisible, static_cast<QKLong>(visible ? 1 : 0));
    archive.CloseBlock();
    return archive.SavePreferences();
}

Frame FitToPane(Frame const& frame, double areaHeight, double paneHeight, int pane)
{
    Frame fitted = frame;
    if (paneHeight != areaHeight) {
        double const d = areaHeight - paneHeight;
        fitted.y += d;
        fitted.height -= d;
    }
    if (pane == kFormat) {
        fitted.y += kFormatPaneTrim;
        fitted.height -= kFormatPaneTrim;
    }
    return fitted;
}

}  // namespace kq_format_window
