#pragma once
// What the host view reports to the framework for the toolkit's input:
// modifier bits, Mac virtual key codes and the sequence of mouse and key
// notifications, decided here from plain values (GDK key values and
// modifier masks), so that the translation is tested without a display.
//
// The framework compares Mac modifier bits: 1 Shift, 2 Control, 4 Option,
// 8 Command. Ctrl plays Command (shortcuts, Command-clicks), Alt plays
// Option, Meta plays Control. Context menus come from the secondary
// button; a Ctrl-click is a left click with the Command bit.

#include <cstdint>
#include <optional>
#include <vector>

namespace platform::gtk {

namespace modifier {
constexpr unsigned kShift = 1;
constexpr unsigned kControl = 2;
constexpr unsigned kOption = 4;
constexpr unsigned kCommand = 8;
}  // namespace modifier

// The framework's mouse commands the host view sends.
enum class EMouseCommand {
    Enter = 0,
    Exit = 1,
    Move = 2,
    DoubleClick = 3,
    LeftDown = 4,
    LeftDragged = 5,
    LeftUp = 6,
    RightDown = 7,
    RightDragged = 8,
    RightUp = 9,
    MiddleDown = 10,
    MiddleDragged = 11,
    MiddleUp = 12,
};

enum class EKeyCommand { Down = 0, Up = 1, Char = 2 };
enum class EKeyMove { Left = 0, Right = 1, Up = 2, Down = 3 };

// A GDK modifier mask (GdkModifierType bits) as the framework's bits.
unsigned ModifierBits(unsigned gdkState);

// The Mac virtual key code of a GDK key value; none for a key the table
// does not know. Letters and digits in either case give the same code.
std::optional<int> MacKeyCode(unsigned gdkKeyValue);

// Mac key codes the host view treats apart.
namespace mac_key {
constexpr int kReturn = 36;
constexpr int kEnter = 76;
constexpr int kEscape = 53;
}  // namespace mac_key

// Buttons as GDK numbers them.
constexpr unsigned kPrimaryButton = 1;
constexpr unsigned kMiddleButton = 2;
constexpr unsigned kSecondaryButton = 3;

struct SMouseReport {
    EMouseCommand command;
    unsigned modifiers;
};

// A press of the button as the toolkit's click gesture reports it
// (pressCount 1 for a single click, 2 for the second press of a double
// click, ...): the second press of a double click is the double-click
// command, any other press a button-down.
std::vector<SMouseReport> TranslatePress(unsigned button, int pressCount, unsigned gdkState);
std::vector<SMouseReport> TranslateRelease(unsigned button, unsigned gdkState);
// The pointer moved with the button held (0 for none).
std::vector<SMouseReport> TranslateMotion(unsigned heldButton, unsigned gdkState);

struct SKeyReport {
    enum class EKind { Key, Move } kind = EKind::Key;
    EKeyCommand command = EKeyCommand::Down;
    EKeyMove move = EKeyMove::Left;
    // The key code for Down and Up, the character (code point) for Char.
    long code = 0;
    unsigned modifiers = 0;
};

// A key pressed: key down, then (except for Return, keypad Enter and
// Escape, which are only pressed and released) the arrows as moves and
// typed text as one report per character, beyond U+FFFF too. unicode is the key's
// character (0 for none); text is not typed while Command or Control is
// held.
std::vector<SKeyReport> TranslateKeyPress(unsigned gdkKeyValue, char32_t unicode, unsigned gdkState);
std::vector<SKeyReport> TranslateKeyRelease(unsigned gdkKeyValue, unsigned gdkState);

}  // namespace platform::gtk
