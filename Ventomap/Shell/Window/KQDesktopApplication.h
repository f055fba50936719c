#pragma once
// The application on the desktop: one Gtk::Application (not unique, so it
// needs no session bus), its menus and accelerators built from the command
// table, the open documents found by the canonical paths of their files,
// and what start-up and quitting do. The application-wide model object is
// the caller's; its preferences are stored once, when the application
// quits, whether documents are open or not.

#include <giomm/menu.h>
#include <giomm/simpleaction.h>
#include <gtkmm/application.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

class CKQApplication;
class KQPlatformDocument;

class KQDesktopApplication {
public:
    // files: the command line's file arguments, as bytes.
    KQDesktopApplication(CKQApplication& model, std::vector<std::string> files);
    ~KQDesktopApplication();
    KQDesktopApplication(KQDesktopApplication const&) = delete;
    KQDesktopApplication& operator=(KQDesktopApplication const&) = delete;

    // Runs the main loop; the exit status.
    int Run();

    // A new map in a window of its own.
    KQPlatformDocument* NewDocument();
    // The document of the file, opened in a window, or the window already
    // showing it; null when the file could not be opened (the user was
    // told why).
    KQPlatformDocument* OpenDocument(std::string const& bytes);
    // Closes every window (asking about unsaved changes), stores their size
    // and quits; nothing when the user keeps a window.
    void Quit();

private:
    void OnStartup();
    void OnActivate();
    void OnShutdown();
    void AddActions();
    Glib::RefPtr<Gio::Menu> BuildMenuBar() const;
    // Whether each command can run now: asked on idle after a change and
    // when a window becomes active.
    void ScheduleCommandUpdate();
    bool IsCommandEnabled(int id) const;
    KQPlatformDocument* Show(std::unique_ptr<KQPlatformDocument> document);
    KQPlatformDocument* FindByPath(std::wstring const& canonicalPath) const;
    KQPlatformDocument* ActiveDocument() const;
    // The start-up action for a file that did not open: a new map until the
    // start-up window exists.
    void RunStartupAction();
    void Alert(std::wstring const& text, int flags);
    bool CloseDocument(KQPlatformDocument* document, bool storeSize);
    void DropDocumentLater(KQPlatformDocument* document);

    CKQApplication& m_model;
    std::vector<std::string> m_files;
    Glib::RefPtr<Gtk::Application> m_application;
    std::map<int, Glib::RefPtr<Gio::SimpleAction>> m_actions;
    std::vector<std::unique_ptr<KQPlatformDocument>> m_documents;
    int m_untitledCount = 0;
    bool m_commandUpdatePending = false;
    bool m_preferencesStored = false;
};
