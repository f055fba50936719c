// The application's commands that reach outside the program: sending the
// map by e-mail, handing the plan to a planner, the help and the update
// check; and the page background's colour, chosen in the toolkit's colour
// dialog.

#include "KQDesktopApplication.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "CKQDocument.h"
#include "CKQVozuDevViewController.h"
#include "CQKPreferencesArch.h"
#include "ColourChooser.h"
#include "DataFolder.h"
#include "DesktopLauncher.h"
#include "GYPaintSource.h"
#include "KQDocumentController.h"
#include "KQDocumentWindow.h"
#include "KQHelpPages.h"
#include "KQMailSend.h"
#include "KQPlannerHandOver.h"
#include "KQPlatformDocument.h"
#include "KQUpdateCheck.h"
#include "KQXdgEmailClient.h"
#include "MVJLocaleManager.h"
#include "MessageBox.h"
#include "OutsideStrings.h"
#include "QKFileOps.h"
#include "Utf16Text.h"
#include "WindowStrings.h"

#ifndef VENTOMAP_VERSION
// Must stay a quoted narrow literal: the update check pastes it after L"" to get a wide one, which
// works for nothing but a string literal. A build that defines the macro itself has to keep that
// form.
#define VENTOMAP_VERSION "0.0"
#endif

namespace kq_desktop_outside {

constexpr int kCriticalNotice = 0x301;
constexpr int kYesNo = 4 | 8;
constexpr wchar_t const* kPreferences = L"Preferences";
// The page the update check asks about, the version's digits appended;
// none is set by default (updates come with the system's packages).
constexpr wchar_t const* kUpdateAddressKey = L"SP_Update_Address";

// A map window's document as the mail command sees it.
class MailDocument : public IKQMailDocument {
public:
    explicit MailDocument(KQPlatformDocument& document) : m_document(document) {}
    // A document without a controller counts as unmodified, the same reading OpenInPlanner uses.
    bool IsModified() const override
    {
        KQDocumentController const* controller = m_document.Controller();
        return controller != nullptr && controller->IsModified();
    }
    std::wstring FilePath() const override { return m_document.CanonicalPath(); }
    std::wstring Title() const override { return m_document.Document().GetDocumentTitle(); }
    int SendViaEmail(std::wstring const& folder, std::wstring const& fileName) override
    {
        // The client lives on the stack, so the pointer handed over is good for this call only.
        KQXdgEmailClient client;
        return m_document.Document().SendViaEmail(folder, fileName, &client);
    }
    // The way back from the mail interface to the document, for the save step of the mail desk,
    // which needs the real one.
    KQPlatformDocument& Platform() const { return m_document; }

private:
    // Not owned; the document has to outlive this adapter.
    KQPlatformDocument& m_document;
};

// Gives an empty string when the block does not open. The result of ReadValue is not passed on
// either, so callers learn of a failed read only through the string. The block is closed only when
// it was opened.
std::wstring ReadPreference(wchar_t const* key)
{
    CQKPreferencesArch archive(CQKArch::smLoad);
    std::wstring value;
    if (archive.OpenBlock(kPreferences)) {
        archive.ReadValue(key, value);
        archive.CloseBlock();
    }
    return value;
}

// Found from the place of the running executable. If either step fails the path is empty, and
// OpenHelp passes it on unchecked, leaving the failure to the help call's result.
std::filesystem::path DataFolder()
{
    std::optional<std::filesystem::path> const executable = RunningExecutable();
    std::optional<std::filesystem::path> const data = executable ? FindDataFolder(*executable) : std::nullopt;
    return data.value_or(std::filesystem::path());
}

// The colour word the page keeps: red, green and blue of the choice.
GY_COLOR ColourOf(Gdk::RGBA const& rgba)
{
    // The clamp comes before the cast because unsigned char wraps: 1.2 would give 306 and end up
    // as 50, while clamped it gives 255. Halves round up, so 0.5 becomes 127.5 and then 128.
    auto channel = [](double value) { return static_cast<unsigned char>(std::lround(std::clamp(value, 0.0, 1.0) * 255.0)); };
    GY_COLOR colour;
    colour.SetColorRGB(GY_ARGB{0, channel(rgba.get_red()), channel(rgba.get_green()), channel(rgba.get_blue())});
    return colour;
}

}  // namespace kq_desktop_outside

namespace outside = kq_desktop_outside;

// Edits are committed before the mail desk is set up, so the modified state and the content it
// works from are those after the commit. The desk's hooks do the asking, saving and failure
// notice; the order of those steps is left to KQSendDocumentByMail.
void KQDesktopApplication::SendViaEmail(KQPlatformDocument& document)
{
    if (KQDocumentWindow* window = document.Window())
        window->CommitEdits();
    outside::MailDocument mail(document);
    SKQMailDesk desk;
    // Only the yes answer counts as consent; whatever else the box returns is a no.
    desk.askSave = [&document](std::wstring const& question) {
        return platform::gtk::RunMessageBox(document.Window(), question, WindowString(EWindowString::AppTitle),
                                            outside::kYesNo) == platform::gtk::MessageBoxPlan::kYesOrSave;
    };
    // The downcast holds because the one mail document given to this desk is the MailDocument made
    // above.
    desk.save = [this](IKQMailDocument& waiting) { Save(static_cast<outside::MailDocument&>(waiting).Platform()); };
    desk.sendFailed = [&document] {
        platform::gtk::RunMessageBox(document.Window(), OutsideString(EOutsideString::SendMailFailed),
                                     WindowString(EWindowString::AppTitle), 1);
    };
    KQSendDocumentByMail(mail, OutsideString(EOutsideString::SaveChangesTo), m_saveWaiting, desk);
}

void KQDesktopApplication::OpenInPlanner(KQPlatformDocument& document)
{
    if (KQDocumentWindow* window = document.Window())
        window->CommitEdits();
    KQDocumentController const* controller = document.Controller();
    if (controller == nullptr || !controller->IsModified()) {
        HandOverToPlanner(document);
        return;
    }
    // Unsaved changes: Save As first; the plan follows only a save that
    // wrote, and it is the plan of the document that waited.
    m_saveWaiting.Clear();
    // The saved path is ignored: the hand-over works from the open document, not from the file
    // just written.
    m_saveWaiting.Wait([this, &document](std::wstring const&) { HandOverToPlanner(document); });
    SaveAs(document);
    // Drops the wait if the save was cancelled or failed. Otherwise a later save could set off
    // this hand-over, through a reference to a document that may be gone by then.
    m_saveWaiting.Clear();
}

void KQDesktopApplication::HandOverToPlanner(KQPlatformDocument& document)
{
    std::unique_ptr<platform::desktop::DesktopLauncher> launcher = platform::desktop::DesktopLauncher::CreateGio();
    std::optional<std::string> const temporary = QKPrivateTemporaryFolder();
    std::wstring name = document.DisplayName();
    // Cuts only the last extension: "plan.v2.xyz" becomes "plan.v2". A name whose only dot comes
    // first, such as ".plan", stays whole instead of becoming empty.
    if (std::size_t const dot = name.rfind(L'.'); dot != std::wstring::npos && dot > 0)
        name.erase(dot);
    SKQPlannerHandOver const outcome =
        temporary ? KQHandOverToPlanner(document.Open(), name, *temporary, *launcher) : SKQPlannerHandOver{};
    std::wstring reason;
    // Success ends silently here; the failures each pick a reason and share the one notice below.
    switch (outcome.result) {
    case EKQPlannerHandOver::Opened:
        return;
    case EKQPlannerHandOver::NoFolder:
        reason = OutsideString(EOutsideString::PlannerNoFolder);
        break;
    case EKQPlannerHandOver::NotWritten:
        reason = OutsideString(EOutsideString::PlannerNotWritten);
        break;
    case EKQPlannerHandOver::NoProgram:
        reason = OutsideString(EOutsideString::PlannerNoProgram, outcome.copy.filename().wstring());
        break;
    }
    platform::gtk::RunMessageBox(document.Window(), reason, WindowString(EWindowString::AppTitle),
                                 outside::kCriticalNotice);
}

void KQDesktopApplication::OpenHelp(std::string const& anchor)
{
    std::unique_ptr<platform::desktop::DesktopLauncher> launcher = platform::desktop::DesktopLauncher::CreateGio();
    if (!KQOpenHelpPage(outside::DataFolder(), IVJLocaleManager::GetInstance().GetLanguage(), anchor, *launcher))
        Alert(OutsideString(EOutsideString::HelpMissing), outside::kCriticalNotice);
}

void KQDesktopApplication::CheckForUpdate()
{
    std::unique_ptr<platform::desktop::DesktopLauncher> launcher = platform::desktop::DesktopLauncher::CreateGio();
    KQPlatformDocument const* active = ActiveDocument();
    // With no active document the boxes get a null parent.
    Gtk::Window* parent = active != nullptr ? active->Window() : nullptr;
    SKQUpdateDesk desk;
    desk.ask = [parent](std::wstring const& address) {
        return platform::gtk::RunMessageBox(parent, OutsideString(EOutsideString::UpdateQuestion, address),
                                            WindowString(EWindowString::AppTitle),
                                            outside::kYesNo) == platform::gtk::MessageBoxPlan::kYesOrSave;
    };
    desk.tellPackages = [parent] {
        platform::gtk::RunMessageBox(parent, OutsideString(EOutsideString::UpdateFromPackages),
                                     WindowString(EWindowString::AppTitle), 1);
    };
    // The address is read anew at each check, so a changed preference counts without a restart.
    // L"" joined to "0.0" makes L"0.0".
    KQRunUpdateCheck(outside::ReadPreference(outside::kUpdateAddressKey), L"" VENTOMAP_VERSION, desk, *launcher);
}

void KQDesktopApplication::ChooseBackground(KQPlatformDocument& document)
{
    KQDocumentWindow* window = document.Window();
    CKQVozuDevViewController* page = window != nullptr ? window->Page() : nullptr;
    if (page == nullptr)
        return;
    window->CommitEdits();
    std::optional<Gdk::RGBA> current;
    // A page without a background colour of its own leaves this empty, so the dialog gets no
    // starting colour.
    if (page->HasBackgroundColor()) {
        GYColorComponents const components = GYPaintComponents(page->GetBackgroundColor());
        current.emplace();
        current->set_rgba(components.red, components.green, components.blue, 1.0);
    }
    std::optional<Gdk::RGBA> const chosen = platform::gtk::ChooseColour(
        *window, platform::text::WideToUtf8(OutsideString(EOutsideString::BackgroundTitle)), current);
    // The page may have gone while the dialog was up.
    if (!chosen || window->Page() != page)
        return;
    page->SetBackgroundColor(outside::ColourOf(*chosen));
    // Reached only after a colour was set; a cancelled dialog schedules nothing.
    ScheduleCommandUpdate(EKQCommandChange::Document);
}
