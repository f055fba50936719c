/*
 * Translates GDK button, motion and key events into the mouse and key reports of the framework,
 * with Mac key codes and modifier bits. The functions keep no state: the press count, held button
 * and modifier state come from the caller with each event. An event may give no report, one or
 * two, and their order in the vector is the order in which they are meant to be handled. Constant
 * tables hold the mappings, and a value without a row falls through to an empty or reduced answer.
 */
#include "HostInput.h"

#include <gdk/gdk.h>

#include <array>

namespace platform::gtk {

namespace host_input {

// One GDK state bit and the framework bit it turns into. The names do not pair up: the Control key
// acts as Command and Meta as Control, so Ctrl+Shift gives kCommand | kShift.
struct SModifierBit {
    unsigned gdkMask;
    unsigned bit;
};

constexpr std::array<SModifierBit, 4> kModifiers = {{
    {GDK_SHIFT_MASK, modifier::kShift},
    {GDK_META_MASK, modifier::kControl},
    {GDK_ALT_MASK, modifier::kOption},
    {GDK_CONTROL_MASK, modifier::kCommand},
}};

struct SKeyCode {
    unsigned keyValue;
    int macCode;
};

// The Mac virtual key codes of an ANSI keyboard, by GDK key value. Letters
// are listed in lower case; upper case is folded before the lookup.
constexpr std::array<SKeyCode, 101> kKeyCodes = {{
    {GDK_KEY_a, 0}, {GDK_KEY_s, 1}, {GDK_KEY_d, 2}, {GDK_KEY_f, 3}, {GDK_KEY_h, 4},
    {GDK_KEY_g, 5}, {GDK_KEY_z, 6}, {GDK_KEY_x, 7}, {GDK_KEY_c, 8}, {GDK_KEY_v, 9},
    {GDK_KEY_b, 11}, {GDK_KEY_q, 12}, {GDK_KEY_w, 13}, {GDK_KEY_e, 14}, {GDK_KEY_r, 15},
    {GDK_KEY_y, 16}, {GDK_KEY_t, 17}, {GDK_KEY_1, 18}, {GDK_KEY_2, 19}, {GDK_KEY_3, 20},
    {GDK_KEY_4, 21}, {GDK_KEY_6, 22}, {GDK_KEY_5, 23}, {GDK_KEY_equal, 24}, {GDK_KEY_9, 25},
    {GDK_KEY_7, 26}, {GDK_KEY_minus, 27}, {GDK_KEY_8, 28}, {GDK_KEY_0, 29}, {GDK_KEY_bracketright, 30},
    {GDK_KEY_o, 31}, {GDK_KEY_u, 32}, {GDK_KEY_bracketleft, 33}, {GDK_KEY_i, 34}, {GDK_KEY_p, 35},
    {GDK_KEY_Return, 36}, {GDK_KEY_l, 37}, {GDK_KEY_j, 38}, {GDK_KEY_apostrophe, 39}, {GDK_KEY_k, 40},
    {GDK_KEY_semicolon, 41}, {GDK_KEY_backslash, 42}, {GDK_KEY_comma, 43}, {GDK_KEY_slash, 44}, {GDK_KEY_n, 45},
    {GDK_KEY_m, 46}, {GDK_KEY_period, 47}, {GDK_KEY_Tab, 48}, {GDK_KEY_ISO_Left_Tab, 48}, {GDK_KEY_space, 49},
    {GDK_KEY_grave, 50}, {GDK_KEY_BackSpace, 51}, {GDK_KEY_Escape, 53}, {GDK_KEY_KP_Decimal, 65},
    {GDK_KEY_KP_Multiply, 67}, {GDK_KEY_KP_Add, 69}, {GDK_KEY_KP_Divide, 75}, {GDK_KEY_KP_Enter, 76},
    {GDK_KEY_KP_Subtract, 78}, {GDK_KEY_KP_Equal, 81}, {GDK_KEY_KP_0, 82}, {GDK_KEY_KP_1, 83},
    {GDK_KEY_KP_2, 84}, {GDK_KEY_KP_3, 85}, {GDK_KEY_KP_4, 86}, {GDK_KEY_KP_5, 87}, {GDK_KEY_KP_6, 88},
    {GDK_KEY_KP_7, 89}, {GDK_KEY_KP_8, 91}, {GDK_KEY_KP_9, 92}, {GDK_KEY_F5, 96}, {GDK_KEY_F6, 97},
    {GDK_KEY_F7, 98}, {GDK_KEY_F3, 99}, {GDK_KEY_F8, 100}, {GDK_KEY_F9, 101}, {GDK_KEY_F11, 103},
    {GDK_KEY_F10, 109}, {GDK_KEY_F12, 111}, {GDK_KEY_Insert, 114}, {GDK_KEY_Help, 114}, {GDK_KEY_Home, 115},
    {GDK_KEY_Page_Up, 116}, {GDK_KEY_Delete, 117}, {GDK_KEY_KP_Delete, 117}, {GDK_KEY_F4, 118}, {GDK_KEY_End, 119},
    {GDK_KEY_F2, 120}, {GDK_KEY_Page_Down, 121}, {GDK_KEY_F1, 122}, {GDK_KEY_Left, 123}, {GDK_KEY_Right, 124},
    {GDK_KEY_Down, 125}, {GDK_KEY_Up, 126}, {GDK_KEY_KP_Left, 123}, {GDK_KEY_KP_Right, 124}, {GDK_KEY_KP_Down, 125},
    {GDK_KEY_KP_Up, 126}, {GDK_KEY_KP_Home, 115}, {GDK_KEY_KP_End, 119},
}};

// The keys that give a Move report in place of a character. Keypad arrows have rows of their own
// because GDK gives them other key values.
struct SMoveKey {
    unsigned keyValue;
    EKeyMove move;
};

constexpr std::array<SMoveKey, 8> kMoveKeys = {{
    {GDK_KEY_Left, EKeyMove::Left}, {GDK_KEY_Right, EKeyMove::Right},
    {GDK_KEY_Up, EKeyMove::Up}, {GDK_KEY_Down, EKeyMove::Down},
    {GDK_KEY_KP_Left, EKeyMove::Left}, {GDK_KEY_KP_Right, EKeyMove::Right},
    {GDK_KEY_KP_Up, EKeyMove::Up}, {GDK_KEY_KP_Down, EKeyMove::Down},
}};

// The three reports of one button; a further button needs only a new row and the array size.
struct SButtonCommands {
    unsigned button;
    EMouseCommand down;
    EMouseCommand up;
    EMouseCommand dragged;
};

constexpr std::array<SButtonCommands, 3> kButtons = {{
    {kPrimaryButton, EMouseCommand::LeftDown, EMouseCommand::LeftUp, EMouseCommand::LeftDragged},
    {kSecondaryButton, EMouseCommand::RightDown, EMouseCommand::RightUp, EMouseCommand::RightDragged},
    {kMiddleButton, EMouseCommand::MiddleDown, EMouseCommand::MiddleUp, EMouseCommand::MiddleDragged},
}};

// Null for a button without a row: its press and release are dropped, and motion with it held
// counts as a plain move. The pointer leads into a constant table and stays valid.
SButtonCommands const* CommandsOf(unsigned button)
{
    for (SButtonCommands const& entry : kButtons)
        if (entry.button == button)
            return &entry;
    return nullptr;
}

// Shifts A to Z by the distance between the two ranges, so 0x41 becomes 0x61; all other key values
// pass unchanged.
unsigned FoldCase(unsigned keyValue)
{
    if (keyValue >= GDK_KEY_A && keyValue <= GDK_KEY_Z)
        return keyValue - GDK_KEY_A + GDK_KEY_a;
    return keyValue;
}

// Keys that give a Down report and nothing more on a press.
bool OnlyPressed(int code)
{
    return code == mac_key::kReturn || code == mac_key::kEnter || code == mac_key::kEscape;
}

std::optional<EKeyMove> MoveOf(unsigned keyValue)
{
    for (SMoveKey const& entry : kMoveKeys)
        if (entry.keyValue == keyValue)
            return entry.move;
    return std::nullopt;
}

// One report per character, even beyond U+FFFF: a receiver that starts an
// edit with the typed character gets it whole, never half a pair that the
// next report would then start a second edit with.
void AppendTyped(std::vector<SKeyReport>& reports, char32_t unicode, unsigned modifiers)
{
    // The move field needs some value; Left is a filler in Key reports, and only Move reports
    // carry a looked-up direction. For Char the value is the code point, not a key code.
    reports.push_back({SKeyReport::EKind::Key, EKeyCommand::Char, EKeyMove::Left, static_cast<long>(unicode), modifiers});
}

// Command and Control make a shortcut, which must not type as well; Shift and Option leave the
// character alone. A key without a character, passed as 0, fails the lower bound, and surrogates
// are refused because they are not characters by themselves.
bool Types(char32_t unicode, unsigned modifiers)
{
    if ((modifiers & (modifier::kCommand | modifier::kControl)) != 0)
        return false;
    // Control characters (Tab, Backspace, Delete) are keys, not text.
    return unicode >= 0x20 && unicode != 0x7F && unicode <= 0x10FFFF && (unicode < 0xD800 || unicode > 0xDFFF);
}

}  // namespace host_input

// Bits without a row, such as held mouse buttons or Caps Lock, are left out.
unsigned ModifierBits(unsigned gdkState)
{
    unsigned bits = 0;
    for (auto const& entry : host_input::kModifiers)
        if ((gdkState & entry.gdkMask) != 0)
            bits |= entry.bit;
    return bits;
}

// No code is a separate answer from 0, which is the valid code of the A key, so callers must test
// the optional and not the number.
std::optional<int> MacKeyCode(unsigned gdkKeyValue)
{
    unsigned const folded = host_input::FoldCase(gdkKeyValue);
    for (auto const& entry : host_input::kKeyCodes)
        if (entry.keyValue == folded)
            return entry.macCode;
    return std::nullopt;
}

std::vector<SMouseReport> TranslatePress(unsigned button, int pressCount, unsigned gdkState)
{
    host_input::SButtonCommands const* commands = host_input::CommandsOf(button);
    if (commands == nullptr)
        return {};
    // Only even presses of the primary button are double clicks: counts 1, 2, 3, 4 give LeftDown,
    // DoubleClick, LeftDown, DoubleClick. The double click replaces the Down report, yet the
    // release still sends LeftUp.
    bool const secondPress = button == kPrimaryButton && pressCount > 0 && pressCount % 2 == 0;
    return {{secondPress ? EMouseCommand::DoubleClick : commands->down, ModifierBits(gdkState)}};
}

std::vector<SMouseReport> TranslateRelease(unsigned button, unsigned gdkState)
{
    host_input::SButtonCommands const* commands = host_input::CommandsOf(button);
    if (commands == nullptr)
        return {};
    return {{commands->up, ModifierBits(gdkState)}};
}

std::vector<SMouseReport> TranslateMotion(unsigned heldButton, unsigned gdkState)
{
    unsigned const modifiers = ModifierBits(gdkState);
    host_input::SButtonCommands const* commands = host_input::CommandsOf(heldButton);
    // Also the path for no held button, provided the caller passes a number without a row.
    if (commands == nullptr)
        return {{EMouseCommand::Move, modifiers}};
    // A drag sends two reports for one motion, the drag first and then the move, both with the
    // same modifiers.
    return {{commands->dragged, modifiers}, {EMouseCommand::Move, modifiers}};
}

// The Down report comes first, then at most one Move or Char. Shift+A gives Down with code 0 and
// Char with 0x41, both carrying kShift; Ctrl+C gives only Down with code 8 and kCommand.
std::vector<SKeyReport> TranslateKeyPress(unsigned gdkKeyValue, char32_t unicode, unsigned gdkState)
{
    unsigned const modifiers = ModifierBits(gdkState);
    std::vector<SKeyReport> reports;
    std::optional<int> const code = MacKeyCode(gdkKeyValue);
    if (code)
        reports.push_back({SKeyReport::EKind::Key, EKeyCommand::Down, EKeyMove::Left, *code, modifiers});
    if (code && host_input::OnlyPressed(*code))
        return reports;
    // Looked up by the key value as it came, since folding touches letters only. The left arrow
    // gives Down with 123, then Move with Left, and returns before the typing step.
    if (std::optional<EKeyMove> const move = host_input::MoveOf(gdkKeyValue)) {
        reports.push_back({SKeyReport::EKind::Move, EKeyCommand::Down, *move, 0, modifiers});
        return reports;
    }
    // Does not depend on a key code: é has no row in the table and gives a Char report alone.
    if (host_input::Types(unicode, modifiers))
        host_input::AppendTyped(reports, unicode, modifiers);
    return reports;
}

// Folding pairs the reports even if Shift is let go first: a press seen as A and a release seen as
// a both have code 0. A key without a code sent no Down, so it sends no Up either.
std::vector<SKeyReport> TranslateKeyRelease(unsigned gdkKeyValue, unsigned gdkState)
{
    std::optional<int> const code = MacKeyCode(gdkKeyValue);
    if (!code)
        return {};
    return {{SKeyReport::EKind::Key, EKeyCommand::Up, EKeyMove::Left, *code, ModifierBits(gdkState)}};
}

}  // namespace platform::gtk
