#pragma once
// The application on the desktop: one Gtk::Application (not unique, so it
// needs no session bus), its menus and accelerators built from the command
// table, the open documents found by the canonical paths of their files,
// and what start-up and quitting do. It is the framework application's
// bridge while it lives, so the framework opens and finds documents as the
// File menu does. The application-wide model object is the caller's; its
// preferences are stored once, when the application quits, whether
// documents are open or not.

#include <giomm/menu.h>
#include <giomm/simpleaction.h>
#include <gtkmm/application.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "IQKApplicationBridge.h"

class CKQApplication;
class KQPlatformDocument;

class KQDesktopApplication : public IQKApplicationBridge {
public:
    // files: the command line's file arguments, as bytes.
    KQDesktopApplication(CKQApplication& model, std::vector<std::string> files);
    ~KQDesktopApplication() override;
    KQDesktopApplication(KQDesktopApplication const&) = delete;
    KQDesktopApplication& operator=(KQDesktopApplication const&) = delete;

    // Runs the main loop; the exit status.
    int Run();

    // A new map in a window of its own.
    KQPlatformDocument* NewMap();
    // The document of the file, opened in a window, or the window already
    // showing it; null when the file could not be opened (the user was
    // told why).
    KQPlatformDocument* OpenFile(std::string const& bytes);
    // Closes every window (asking about unsaved changes), stores their size
    // and quits; nothing when the user keeps a window.
    void Quit();
    // Saves a map that has a file into it, with the text being typed; false
    // when it has none or the file could not be written (the user is told).
    bool Save(KQPlatformDocument* document);

    // IQKApplicationBridge: documents in the order they were opened; a path
    // is found by its canonical form, never opened by GetDocument.
    IQKDocument* NewDocument() override;
    IQKDocument* OpenDocument(wchar_t const* path) override;
    IQKDocument* GetDocument(unsigned index) override;
    IQKDocument* GetDocument(wchar_t const* path) override;
    IQKDocument* GetActiveDocument() override;
    // Nothing is saved until saving from the window exists: false.
    bool SaveAll() override { return false; }
    // Closes every window, asking about unsaved changes; false when the
    // user kept one.
    bool CloseAll() override;
    // The shell shows its own About box.
    void OnAppAbout() override {}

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
    // Asks about unsaved changes, keeps the window's size and closes it;
    // false when the user kept it.
    bool CloseDocument(KQPlatformDocument* document);
    void DropDocumentLater(KQPlatformDocument* document);

    CKQApplication& m_model;
    std::vector<std::string> m_files;
    Glib::RefPtr<Gtk::Application> m_application;
    std::map<int, Glib::RefPtr<Gio::SimpleAction>> m_actions;
    // Open, in the order they were opened.
    std::vector<std::unique_ptr<KQPlatformDocument>> m_documents;
    // Closed, their windows waiting to go.
    std::vector<std::unique_ptr<KQPlatformDocument>> m_closing;
    int m_untitledCount = 0;
    bool m_commandUpdatePending = false;
    bool m_preferencesStored = false;
};
