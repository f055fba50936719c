#pragma once
// The buttons of the one modal alert and what each answers, decided from
// the caller's flags alone, so that the choice is tested without a
// display.
//
// Flags: 1 OK, 2 Cancel, 4 Yes, 8 No, 32 Don't Save, 64 Save; 0x300 or
// 0x400 in the bits 0xF00 make the alert critical. Answers: 0 OK (or a
// button no other answer claims), 1 Cancel, 2 Save (with 64) else Yes,
// 3 No (with 8) else Don't Save.

#include <vector>

namespace platform::gtk {

enum class EMessageButton { OK, Yes, Save, Cancel, DontSave, No };

struct SMessageButton {
    EMessageButton button;
    int answer;
};

class MessageBoxPlan {
public:
    static constexpr int kOK = 0;
    static constexpr int kCancel = 1;
    static constexpr int kYesOrSave = 2;
    static constexpr int kNoOrDontSave = 3;

    explicit MessageBoxPlan(int flags);

    // In the order shown; the first is the default (Return). Flags that ask
    // for no button give one OK button.
    std::vector<SMessageButton> const& Buttons() const { return m_buttons; }
    bool IsCritical() const { return m_critical; }
    // The answer of the button at the position, or of the alert closed
    // without a button (any position outside the buttons): Cancel when
    // there is one, else No, else OK. Closing never answers Don't Save,
    // so a document is never dropped by a closed alert.
    int AnswerAt(int position) const;
    int AnswerWhenClosed() const;

private:
    std::vector<SMessageButton> m_buttons;
    bool m_critical = false;
};

}  // namespace platform::gtk
