#pragma once
// The windows of the application's own dialogs: the Preferences window and
// the About box (one each, made on first use, bound to the application's
// dialog factory) and a Document Properties sheet per document window
// (its controller in a factory of its own, so one controller serves one
// document). The controllers without a command of their own (the
// background dialog, the assistant and the templates window) are
// registered with the others at start-up.

#include <functional>
#include <map>
#include <memory>
#include <string>

class CKQApplication;
class CKQDocument;
class CQKDialogFactory;
class KQDlgAbout;
class KQDlgDocProp;
class KQDlgPreferences;
namespace Gtk {
class Window;
}

class KQAppDialogWindows {
public:
    using OpenHelp = std::function<void(const std::string& anchor)>;

    KQAppDialogWindows(CQKDialogFactory& dialogs, OpenHelp help, std::string version);
    ~KQAppDialogWindows();
    KQAppDialogWindows(const KQAppDialogWindows&) = delete;
    KQAppDialogWindows& operator=(const KQAppDialogWindows&) = delete;

    // Dialogs 26, 15, 9, 8 and 3 in the application's factory.
    static void RegisterControllers(CQKDialogFactory& dialogs);

    // Refills the Preferences window from the application and shows it on
    // its General page.
    void ShowPreferences(CKQApplication* application);
    // Runs the About box; returns when it closed.
    void ShowAbout();
    // Shows the document's properties as a sheet over its window; OK stores
    // them as one undo step.
    void ShowDocumentProperties(Gtk::Window& owner, CKQDocument& document);

private:
    struct SDocPropSheet;

    CQKDialogFactory& m_dialogs;
    OpenHelp m_help;
    std::string m_version;
    std::unique_ptr<KQDlgPreferences> m_preferences;
    std::unique_ptr<KQDlgAbout> m_about;
    std::map<Gtk::Window*, std::unique_ptr<SDocPropSheet>> m_docProps;
};
