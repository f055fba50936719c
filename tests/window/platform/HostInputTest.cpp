/*
 * Checks how GDK buttons, modifier masks and key values become the framework's mouse and key
 * reports. One event may give several reports, so the translators return vectors, and the helpers
 * here cut those down to the fields a test compares. The click helper replays whole press and
 * release sequences, since the command for a press depends on its place in the sequence. Modifiers
 * are left out of the reduced forms and checked separately on single reports.
 */
#include <gtest/gtest.h>

#include <gdk/gdk.h>

#include <vector>

#include "HostInput.h"

using namespace platform::gtk;

namespace {

// Keeps the order of the reports, which is part of what the tests compare.
std::vector<EMouseCommand> Commands(std::vector<SMouseReport> const& reports)
{
    std::vector<EMouseCommand> commands;
    for (auto const& r : reports)
        commands.push_back(r.command);
    return commands;
}

// What the toolkit's click gesture reports for the presses and releases
// of a click sequence (press count 1, 2, 3 ...).
std::vector<SMouseReport> ClickSequence(unsigned button, int clicks, unsigned state)
{
    std::vector<SMouseReport> all;
    // The press count goes only to the press; a release is translated from the button and state
    // alone, so every click ends in the same command.
    for (int n = 1; n <= clicks; ++n) {
        for (auto const& r : TranslatePress(button, n, state))
            all.push_back(r);
        for (auto const& r : TranslateRelease(button, state))
            all.push_back(r);
    }
    return all;
}

// A key report reduced to one number beside its kind and command: a key code for Down and Up, a
// character for Char, a direction for Move.
struct SKeySeen {
    SKeyReport::EKind kind;
    EKeyCommand command;
    long code;
};

std::vector<SKeySeen> Seen(std::vector<SKeyReport> const& reports)
{
    std::vector<SKeySeen> seen;
    // A Move report carries its meaning in move, not in code, so the direction is taken from
    // there; the kind tells the two sorts of number apart.
    for (auto const& r : reports)
        seen.push_back({r.kind, r.command, r.kind == SKeyReport::EKind::Move ? static_cast<long>(r.move) : r.code});
    return seen;
}

// The vector comparisons in EXPECT_EQ need this; it is found by argument-dependent lookup because
// it shares the namespace of SKeySeen.
bool operator==(SKeySeen const& a, SKeySeen const& b)
{
    return a.kind == b.kind && a.command == b.command && a.code == b.code;
}

// GoogleTest finds this by name and argument type and uses it to print a readable value when a
// comparison fails. It must stay in the namespace of SKeySeen.
void PrintTo(SKeySeen const& s, std::ostream* os)
{
    *os << "{kind " << static_cast<int>(s.kind) << ", command " << static_cast<int>(s.command) << ", code "
        << s.code << "}";
}

}  // namespace

TEST(HostInputTest, ADoubleClickIsPressReleaseDoubleClickRelease)
{
    using M = EMouseCommand;
    EXPECT_EQ(Commands(ClickSequence(kPrimaryButton, 2, 0)),
              (std::vector<M>{M::LeftDown, M::LeftUp, M::DoubleClick, M::LeftUp}));
    // The third press of a triple click is a plain press again.
    EXPECT_EQ(Commands(ClickSequence(kPrimaryButton, 3, 0)),
              (std::vector<M>{M::LeftDown, M::LeftUp, M::DoubleClick, M::LeftUp, M::LeftDown, M::LeftUp}));
}

TEST(HostInputTest, TheSecondaryButtonOpensMenusAndCtrlClickIsACommandClick)
{
    using M = EMouseCommand;
    EXPECT_EQ(Commands(ClickSequence(kSecondaryButton, 1, 0)), (std::vector<M>{M::RightDown, M::RightUp}));
    EXPECT_EQ(Commands(ClickSequence(kMiddleButton, 1, 0)), (std::vector<M>{M::MiddleDown, M::MiddleUp}));
    std::vector<SMouseReport> const ctrlClick = ClickSequence(kPrimaryButton, 1, GDK_CONTROL_MASK);
    ASSERT_EQ(Commands(ctrlClick), (std::vector<M>{M::LeftDown, M::LeftUp}));
    EXPECT_EQ(ctrlClick[0].modifiers, modifier::kCommand);
    // With the primary button held, one motion gives a drag and then a plain move; with no button
    // only the move remains.
    EXPECT_EQ(Commands(TranslateMotion(kPrimaryButton, 0)), (std::vector<M>{M::LeftDragged, M::Move}));
    EXPECT_EQ(Commands(TranslateMotion(0, 0)), (std::vector<M>{M::Move}));
}

TEST(HostInputTest, ModifiersMapCtrlToCommandAltToOptionShiftToShift)
{
    EXPECT_EQ(ModifierBits(0), 0u);
    EXPECT_EQ(ModifierBits(GDK_SHIFT_MASK), 1u);
    EXPECT_EQ(ModifierBits(GDK_META_MASK), 2u);
    EXPECT_EQ(ModifierBits(GDK_ALT_MASK), 4u);
    EXPECT_EQ(ModifierBits(GDK_CONTROL_MASK), 8u);
    // The bits add up: Ctrl 8, Shift 1 and Alt 4 make 13.
    EXPECT_EQ(ModifierBits(GDK_CONTROL_MASK | GDK_SHIFT_MASK | GDK_ALT_MASK), 13u);
    // Caps Lock and the buttons held are no modifiers of the framework's.
    EXPECT_EQ(ModifierBits(GDK_LOCK_MASK | GDK_BUTTON1_MASK), 0u);
}

TEST(HostInputTest, KeyValuesGiveMacKeyCodes)
{
    struct SCase {
        unsigned key;
        int code;
    };
    for (SCase const c : std::vector<SCase>{{GDK_KEY_a, 0}, {GDK_KEY_A, 0}, {GDK_KEY_s, 1}, {GDK_KEY_z, 6},
                                            {GDK_KEY_c, 8}, {GDK_KEY_v, 9}, {GDK_KEY_q, 12}, {GDK_KEY_w, 13},
                                            {GDK_KEY_n, 45}, {GDK_KEY_1, 18}, {GDK_KEY_0, 29},
                                            {GDK_KEY_Return, 36}, {GDK_KEY_KP_Enter, 76}, {GDK_KEY_Escape, 53},
                                            {GDK_KEY_Tab, 48}, {GDK_KEY_space, 49}, {GDK_KEY_BackSpace, 51},
                                            {GDK_KEY_Delete, 117}, {GDK_KEY_Left, 123}, {GDK_KEY_Right, 124},
                                            {GDK_KEY_Down, 125}, {GDK_KEY_Up, 126}, {GDK_KEY_Home, 115},
                                            {GDK_KEY_End, 119}, {GDK_KEY_Page_Up, 116}, {GDK_KEY_Page_Down, 121},
                                            {GDK_KEY_F1, 122}, {GDK_KEY_F2, 120}, {GDK_KEY_F12, 111}}) {
        // All cases share one assertion line, so the trace tells which key value failed.
        SCOPED_TRACE(c.key);
        EXPECT_EQ(MacKeyCode(c.key), c.code);
    }
    // An unknown key has no value at all; 0 could not say so, as it is the code of the A key.
    EXPECT_FALSE(MacKeyCode(GDK_KEY_VoidSymbol).has_value());
}

TEST(HostInputTest, ReturnEnterAndEscapeAreOnlyPressedAndReleased)
{
    using K = SKeyReport::EKind;
    using C = EKeyCommand;
    for (unsigned key : {GDK_KEY_Return, GDK_KEY_KP_Enter, GDK_KEY_Escape}) {
        SCOPED_TRACE(key);
        char32_t const unicode = gdk_keyval_to_unicode(key);
        // Dereferencing needs the key to be in the table; the three used here are among the cases
        // of the key code test.
        int const code = *MacKeyCode(key);
        // Exactly one report is expected whatever character GDK gives for the key, so no Char may
        // follow the Down.
        EXPECT_EQ(Seen(TranslateKeyPress(key, unicode, 0)), (std::vector<SKeySeen>{{K::Key, C::Down, code}}));
        EXPECT_EQ(Seen(TranslateKeyRelease(key, 0)), (std::vector<SKeySeen>{{K::Key, C::Up, code}}));
    }
}

TEST(HostInputTest, TextIsTypedArrowsMoveAndCommandKeysTypeNothing)
{
    using K = SKeyReport::EKind;
    using C = EKeyCommand;
    EXPECT_EQ(Seen(TranslateKeyPress(GDK_KEY_a, U'a', 0)),
              (std::vector<SKeySeen>{{K::Key, C::Down, 0}, {K::Key, C::Char, L'a'}}));
    // An arrow has no character, so 0 is passed; the second report is a Move in place of a Char.
    EXPECT_EQ(Seen(TranslateKeyPress(GDK_KEY_Left, 0, GDK_SHIFT_MASK)),
              (std::vector<SKeySeen>{{K::Key, C::Down, 123}, {K::Move, C::Down, static_cast<long>(EKeyMove::Left)}}));
    EXPECT_EQ(TranslateKeyPress(GDK_KEY_Left, 0, GDK_SHIFT_MASK)[1].modifiers, modifier::kShift);
    // With Ctrl held the Down for code 12 still comes, but the character q is dropped, so a
    // shortcut types nothing.
    EXPECT_EQ(Seen(TranslateKeyPress(GDK_KEY_q, U'q', GDK_CONTROL_MASK)),
              (std::vector<SKeySeen>{{K::Key, C::Down, 12}}));
    // A key the table does not know still types its character; one outside
    // the Basic Multilingual Plane whole, so an edit it starts gets all of it.
    EXPECT_EQ(Seen(TranslateKeyPress(GDK_KEY_eacute, U'\u00e9', 0)), (std::vector<SKeySeen>{{K::Key, C::Char, 0xE9}}));
    // GDK writes a character without a key value of its own as 0x1000000 plus its code point.
    EXPECT_EQ(Seen(TranslateKeyPress(0x1000000 + 0x1F600, U'\U0001F600', 0)),
              (std::vector<SKeySeen>{{K::Key, C::Char, 0x1F600}}));
    // Tab and Backspace are keys, not text.
    EXPECT_EQ(Seen(TranslateKeyPress(GDK_KEY_Tab, U'\t', 0)), (std::vector<SKeySeen>{{K::Key, C::Down, 48}}));
}
