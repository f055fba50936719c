/*
 * Decodes the flag bits once, in the constructor, into an ordered list of buttons with their
 * answers and a critical mark; the queries afterwards only read that result. A button's place in
 * the list is what AnswerAt expects back.
 */
#include "MessageBoxPlan.h"

#include <array>

namespace platform::gtk {

namespace message_box_plan {

struct SButtonFlag {
    int flag;
    EMessageButton button;
};

// The order the buttons are added in.
constexpr std::array<SButtonFlag, 6> kOrder = {{
    {1, EMessageButton::OK},
    {4, EMessageButton::Yes},
    {64, EMessageButton::Save},
    {2, EMessageButton::Cancel},
    {32, EMessageButton::DontSave},
    {8, EMessageButton::No},
}};

// Yes answers 2 unless Save is there too, Don't Save answers 3 unless No
// is there too; the one that lost its answer falls to 0.
int AnswerOf(EMessageButton button, int flags)
{
    switch (button) {
    case EMessageButton::OK:
        return MessageBoxPlan::kOK;
    case EMessageButton::Cancel:
        return MessageBoxPlan::kCancel;
    case EMessageButton::Save:
        return MessageBoxPlan::kYesOrSave;
    case EMessageButton::Yes:
        // With flags 68 (4 and 64) Save answers 2 and Yes answers 0; with 4 alone Yes answers 2.
        return (flags & 64) != 0 ? MessageBoxPlan::kOK : MessageBoxPlan::kYesOrSave;
    case EMessageButton::No:
        return MessageBoxPlan::kNoOrDontSave;
    case EMessageButton::DontSave:
        return (flags & 8) != 0 ? MessageBoxPlan::kOK : MessageBoxPlan::kNoOrDontSave;
    }
    return MessageBoxPlan::kOK;
}

}  // namespace message_box_plan

MessageBoxPlan::MessageBoxPlan(int flags)
{
    // The table's order decides, not the bit values: flags 98 (64, 32 and 2) give Save, Cancel,
    // Don't Save with answers 2, 1, 3.
    for (auto const& entry : message_box_plan::kOrder)
        if ((flags & entry.flag) != 0)
            m_buttons.push_back({entry.button, message_box_plan::AnswerOf(entry.button, flags)});
    if (m_buttons.empty())
        m_buttons.push_back({EMessageButton::OK, kOK});
    // The four bits are compared as one number, so 0x700 is not critical although it contains
    // 0x300.
    int const style = flags & 0xF00;
    m_critical = style == 0x300 || style == 0x400;
}

int MessageBoxPlan::AnswerAt(int position) const
{
    if (position < 0 || position >= static_cast<int>(m_buttons.size()))
        return AnswerWhenClosed();
    return m_buttons[static_cast<std::size_t>(position)].answer;
}

int MessageBoxPlan::AnswerWhenClosed() const
{
    // The wanted button is the outer loop, so Cancel wins over No wherever the two stand in the
    // list. Flags 12 (Yes and No) answer 3 when closed.
    for (EMessageButton wanted : {EMessageButton::Cancel, EMessageButton::No})
        for (SMessageButton const& shown : m_buttons)
            if (shown.button == wanted)
                return shown.answer;
    return kOK;
}

}  // namespace platform::gtk
