/*
 * Stores the text-note palette's frame and visibility in the preferences and reads the frame back.
 * Load and Save share the key names below, so renaming one loses the value already stored under
 * it.
 */
#include "KQTextNoteState.h"

#include "CQKPreferencesArch.h"
#include "QKWholeNumber.h"

namespace kq_text_note_state {

namespace {

constexpr wchar_t const* kPreferencesBlock = L"Preferences";
constexpr wchar_t const* kVisible = L"TN_Visible";
constexpr wchar_t const* kOriginX = L"TN_Origin_X";
constexpr wchar_t const* kOriginY = L"TN_Origin_Y";
constexpr wchar_t const* kWidth = L"TN_Size_Width";
constexpr wchar_t const* kHeight = L"TN_Size_Height";

}  // namespace

std::optional<Frame> Load()
{
    CQKPreferencesArch archive(CQKArch::smLoad);
    if (!archive.OpenBlock(kPreferencesBlock))
        return std::nullopt;
    QKLong x = 0;
    QKLong y = 0;
    QKLong width = 0;
    QKLong height = 0;
    // Reading stops at the first missing value. The result is kept until the block is closed, so
    // the block is closed on failure too.
    bool const all = archive.ReadValue(kOriginX, x) && archive.ReadValue(kOriginY, y) &&
                     archive.ReadValue(kWidth, width) && archive.ReadValue(kHeight, height);
    archive.CloseBlock();
    // A zero or negative size would give an unusable window; negative origins are accepted.
    if (!all || width <= 0 || height <= 0)
        return std::nullopt;
    return Frame{double(x), double(y), double(width), double(height)};
}

bool Save(Frame const& frame, bool visible)
{
    CQKPreferencesArch archive(CQKArch::smStore);
    if (!archive.OpenBlock(kPreferencesBlock))
        return false;
    // Load does not read this value back; it returns the frame alone.
    archive.WriteValue(kVisible, static_cast<QKLong>(visible ? 1 : 0));
    archive.WriteValue(kOriginX, QKWholeNumber(frame.x));
    archive.WriteValue(kOriginY, QKWholeNumber(frame.y));
    archive.WriteValue(kWidth, QKWholeNumber(frame.width));
    archive.WriteValue(kHeight, QKWholeNumber(frame.height));
    archive.CloseBlock();
    return archive.SavePreferences();
}

}  // namespace kq_text_note_state
