/*
 * Builds a GTK message dialog from a flags word and blocks the caller until it is answered.
 * MessageBoxPlan chooses the buttons, and each title comes from the call's own source, then the
 * process-wide one, then the English table. A button's position serves as its GTK response ID,
 * which the plan turns back into the answer.
 */
#include "MessageBox.h"

#include <gtkmm/messagedialog.h>

#include <array>
#include <optional>

#include "NestedLoop.h"
#include "Utf16Text.h"

namespace platform::gtk {

namespace message_box {

MessageButtonTitles& Titles()
{
    static MessageButtonTitles titles;
    return titles;
}

// Indexed by the value of EMessageButton, so the order must match the enum: DontSave is 4 and
// finds "Don't Save".
constexpr std::array<wchar_t const*, 6> kEnglish = {L"OK", L"Yes", L"Save", L"Cancel", L"Don't Save", L"No"};

}  // namespace message_box

void SetMessageButtonTitles(MessageButtonTitles titles)
{
    message_box::Titles() = std::move(titles);
}

std::wstring MessageButtonTitle(EMessageButton button)
{
    if (message_box::Titles()) {
        std::wstring title = message_box::Titles()(button);
        // An empty title counts as no title, so a button is not left blank by a source that lacks
        // the word.
        if (!title.empty())
            return title;
    }
    return message_box::kEnglish[static_cast<std::size_t>(button)];
}

int RunMessageBox(Gtk::Window* parent, std::wstring const& text, std::wstring const& caption, int flags,
                  MessageButtonTitles const& titles)
{
    MessageBoxPlan const plan(flags);
    Gtk::MessageDialog dialog(platform::text::WideToUtf8(caption), false,
                              plan.IsCritical() ? Gtk::MessageType::ERROR : Gtk::MessageType::INFO,
                              Gtk::ButtonsType::NONE, true);
    if (parent != nullptr)
        dialog.set_transient_for(*parent);
    dialog.set_title(platform::text::WideToUtf8(caption));
    dialog.set_secondary_text(platform::text::WideToUtf8(text));
    dialog.set_hide_on_close(true);
    // Response IDs are the buttons' positions; the first is the default.
    for (std::size_t i = 0; i < plan.Buttons().size(); ++i) {
        EMessageButton const button = plan.Buttons()[i].button;
        std::wstring const own = titles ? titles(button) : std::wstring();
        dialog.add_button(platform::text::WideToUtf8(own.empty() ? MessageButtonTitle(button) : own),
                          static_cast<int>(i));
    }
    dialog.set_default_response(0);
    std::optional<int> response;
    dialog.signal_response().connect([&](int id) { response = id; });
    dialog.show();
    NestedLoop::Run([&] { return response.has_value(); });
    dialog.hide();
    // The loop ends only once response is set. Closing the dialog gives a negative GTK response
    // ID, which is no button position, so the plan answers as for a closed alert.
    return plan.AnswerAt(*response);
}

}  // namespace platform::gtk
