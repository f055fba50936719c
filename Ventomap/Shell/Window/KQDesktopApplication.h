#pragma once
// The application on the desktop: one Gtk::Application (one process per
// session bus: a second start hands its files to the running one; without
// a bus every start is its own), its menus and accelerators built from the
// command table, the open documents found by the canonical paths of their
// files, the file commands (KQDesktopApplicationFiles.cpp) and what
// start-up and quitting do. It is the framework application's
// bridge while it lives, so the framework opens and finds documents as the
// File menu does. The application-wide model object is the caller's; its
// preferences are stored once, when the application quits, whether
// documents are open or not.

#include <giomm/file.h>
#include <giomm/menu.h>
#include <giomm/simpleaction.h>
#include <gtkmm/application.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CharacterAttributes.h"
#include "IKQCommandReceivers.h"
#include "IQKApplicationBridge.h"
#include "KQCommandUpdates.h"
#include "KQDocumentToolbar.h"
#include "KQMainWindow.h"
#include "KQPopupMenuController.h"
#include "KQSaveWaiting.h"
#include "KQStartupAreas.h"

class CKQApplication;
class KQPalettes;
class KQFontPanel;
class KQTextViewRichTextService;
struct SKQFontPanelPlan;
class KQPlatformDocument;
class KQSpellingPanel;
class KQDocumentWindow;
class KQDlgFindReplace;
class KQDlgProgress;
class KQFormatWindowPanes;
class KQDlgTextNoteFloat;
class IKJTask;
class KQAppDialogWindows;
class KQSymbolSetFollower;
namespace Gtk {
class Window;
}
class CKQVozuDevViewController;
struct SKQPageCommand;

class KQDesktopApplication : public IQKApplicationBridge, public IKQCommandReceivers {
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
    // The New command: a new map, or the template the preferences name
    // opened untitled, or nothing, as the new-document action says.
    KQPlatformDocument* NewFromPreferences();
    // The document of the file, opened in a window, or the window already
    // showing it; null when the file could not be opened (the user was
    // told why).
    KQPlatformDocument* OpenFile(std::string const& bytes);
    // Asks about every window's unsaved changes; once every window agreed,
    // closes them all, stores their size and quits. A window the user keeps
    // ends the quit with nothing closed.
    void Quit();

    // IQKApplicationBridge: documents in the order they were opened; a path
    // is found by its canonical form, never opened by GetDocument.
    IQKDocument* NewDocument() override;
    IQKDocument* OpenDocument(wchar_t const* path) override;
    IQKDocument* GetDocument(unsigned index) override;
    IQKDocument* GetDocument(wchar_t const* path) override;
    IQKDocument* GetActiveDocument() override;
    // Saves every document with unsaved changes (an untitled one through
    // Save As); false when one was not saved.
    bool SaveAll() override;
    // Closes every window, asking about unsaved changes; false when the
    // user kept one.
    bool CloseAll() override;
    // The shell shows its own About box.
    void OnAppAbout() override {}

    // IKQCommandReceivers (KQDesktopApplicationCommands.cpp): the main
    // window is the document window last active.
    SKQCommandFacts const& GatherFacts() override;
    IKQWindowReceiver* MainWindow() override;
    void RunApplicationCommand(int id) override;
    void RunPageCommand(int id) override;
    void RunTextCommand(int id) override;

    // A toplevel window showed, hid or turned modal: a sheet that begins
    // on the main window hides the palettes, its end shows them again.
    void CheckSheets();

private:
    // The shared palettes and the spelling panel
    // (KQDesktopApplicationPanels.cpp): made at start-up, their flags
    // stored and the windows dropped at shutdown.
    void MakePanels();
    void DropPanels();
    // After the last document window went.
    void ReleasePanels();
    // Show Tools, Page Setup and Check Spelling as You Type; false for
    // any other command.
    bool RunPanelCommand(int id);
    // A window's set-up for its first page: a become-main meanwhile is
    // replayed at its end.
    void BeginWindowSetUp();
    void EndWindowSetUp(KQDocumentWindow& window);
    // The window became main: the palettes follow it.
    void PalettesFollow(KQDocumentWindow& window);
    // The window closes: no palette reaches its page.
    void PalettesLetGo(KQDocumentWindow& window);
    // A sheet (not an alert) is attached to the main window.
    bool HasPaletteSheet() const;
    void GatherPaletteFacts();

    void OnStartup();
    void OnActivate();
    void OnShutdown();
    // The menus (KQDesktopApplicationCommands.cpp): an action per row of
    // the command table, the menu bar from the menus' layout, validation
    // on idle after a change.
    void AddActions();
    Glib::RefPtr<Gio::Menu> BuildMenuBar();
    Glib::RefPtr<Gio::MenuItem> MenuItem(int id) const;
    void ScheduleCommandUpdate(EKQCommandChange change = EKQCommandChange::Window);
    // The Map Theme submenu's themes from the application's list, and a
    // theme saved into the user's themes folder: one item per name, the
    // newest index, a new name at the top.
    void LoadThemeItems();
    void FillThemeSection();
    void AddSavedTheme(std::wstring const& path);
    void ValidateCommands();
    // The main window's document and page, or null.
    KQDocumentWindow* MainDocumentWindow() const;
    CKQVozuDevViewController* ActivePage() const;
    // Whether a modal dialog is attached to the main window.
    bool HasSheet() const;
    // The application's keys before the widgets' (KQKeyFilter).
    void ValidateBeforeShortcuts(Gtk::Window& window);
    void FilterKeys(Gtk::Window& window);
    // A window of the size given, else of the stored size.
    KQPlatformDocument* Show(std::unique_ptr<KQPlatformDocument> document, int width = 0, int height = 0);
    // Numbers the untitled documents after the first: "Untitled 2", ...
    void NameUntitled(KQPlatformDocument& document);
    KQPlatformDocument* FindByPath(std::wstring const& canonicalPath) const;
    KQPlatformDocument* ActiveDocument() const;
    // Start-up (KQDesktopApplicationStartup.cpp).
    // The start-up and restore windows' controllers.
    void RegisterDialogs();
    // The Task Info and hyperlink palettes (KQDesktopApplicationLinks.cpp):
    // registered with the application's dialogs; the hyperlink dialog finds
    // the topic chooser in the document's window and follows links there.
    void RegisterTaskAndLinkDialogs();
    // The format inspector (KQDesktopApplicationInspector.cpp): its panes
    // fill the inspector palette's window (null before the palettes are
    // made); a pane from 0 to 4 is shown with the window, -1 shows or
    // hides the window. A colour menu item opens the line (or the fill)
    // colour well of its Fill & Line pane.
    KQFormatWindowPanes* FormatWindowPanes();
    void ShowInspector(int pane);
    void OpenColourWell(bool fill);
    void SaveInspectorState();
    // With each map window: the panes are there before the palette shows
    // (it comes back when it was left open at the last quit).
    void RestoreInspector();
    // Before the palettes go: the panes leave their window.
    void ReleaseInspector();
    // The text-note palette and following links
    // (KQDesktopApplicationNotes.cpp): the note view fills the notes
    // palette's window (null before the palettes are made); its size is
    // kept at quit; a link clicked on a page is followed in its window;
    // a link that would run a program asks first.
    void RegisterNotesAndLinks();
    KQDlgTextNoteFloat* TextNotes();
    void ShowTextNotes();
    void SaveTextNoteState();
    void ReleaseTextNotes();
    void FollowHyperLink(IKJTask* task, CKQVozuDevViewController* page);
    // Delete Task Information on the document's page, by the Task Info
    // palette.
    void DeleteTaskInfo(KQPlatformDocument& document);
    // Once per process, before anything opens: the restore of autosaved
    // maps; true when one was restored.
    bool Launch();
    // When nothing opened: the start-up window, a new map or the last map,
    // as the start-up action says; never nothing.
    void RunStartupAction();
    void RunStartupWindow();
    void RunStartupChoice(EKQStartupChoice choice);
    // The alert's answer (MessageBoxPlan).
    int Alert(std::wstring const& text, int flags);
    // Asks about unsaved changes, keeps the window's size and closes it;
    // false when the user kept it.
    bool CloseDocument(KQPlatformDocument* document);
    // The close question (Save, Don't Save, Cancel) after the open editor
    // committed; true when the document may go (saved, or its changes
    // dropped).
    bool MayClose(KQPlatformDocument& document);
    // Keeps the window's size and drops the document on idle.
    void Close(KQPlatformDocument* document);
    void DropDocumentLater(KQPlatformDocument* document);
    // Files named on this start's command line or handed over by a second
    // start.
    void OnOpen(std::vector<Glib::RefPtr<Gio::File>> const& files, Glib::ustring const& hint);

    // File commands (KQDesktopApplicationFiles.cpp).
    // Loads and stores the folders the panels last showed.
    void LoadFolders();
    void StoreFolders() const;
    // Saves in place, or through Save As for an untitled document, one
    // restored from an autosave copy, or one whose save failed; true when
    // written.
    bool Save(KQPlatformDocument& document);
    bool SaveAs(KQPlatformDocument& document);
    bool SaveAsTemplate(KQPlatformDocument& document);
    // Writes the document and tells the user about a failure; the actions
    // waiting for this save run only when it wrote.
    bool WriteTo(KQPlatformDocument& document, std::wstring const& path, bool asTemplate);
    // The canonical path the panel's choice saves to, with the file type's
    // extension added (asking before it replaces a file the panel did not
    // ask about); none when refused or not confirmed.
    std::optional<std::wstring> ChosenSavePath(KQPlatformDocument& document, std::string const& chosen,
                                               std::wstring const& extension);
    void OpenWithPanel();
    void BrowseTemplates();
    // Reads the saved file first; replaces the window's document only when
    // it read, keeping the window's size and view mode.
    void Revert(KQPlatformDocument& document);
    void NoteRecent(std::wstring const& path);
    // The newest recent map, opened; null when none opened.
    KQPlatformDocument* OpenMostRecent();
    void UpdateRecentMenu();
    // The panels' starting folder for opening and Save As.
    std::wstring OperationFolder() const;

    // (KQDesktopApplicationEdit.cpp) Select All and Deselect All: false
    // for any other command.
    bool RunSelectionCommand(int id);
    // The find commands: false for any other command.
    bool RunFindCommand(int id);
    // Delete on the text with the focus; false when no text has it.
    bool DeleteInFocusedText();

    // Commands that reach outside the program (KQDesktopApplicationOutside.cpp).
    // Mails the saved map, saving it first when the user agrees.
    void SendViaEmail(KQPlatformDocument& document);
    // The plan as Microsoft Project XML opened by the desktop's handler;
    // a map with unsaved changes goes through Save As first.
    void OpenInPlanner(KQPlatformDocument& document);
    void HandOverToPlanner(KQPlatformDocument& document);
    // The help at the anchor, in the user's language.
    void OpenHelp(std::string const& anchor);
    // Asks about the update page and opens it only after Yes.
    void CheckForUpdate();
    // The colour dialog; each colour chosen is one undo step of the page.
    void ChooseBackground(KQPlatformDocument& document);
    // Text formatting (KQDesktopApplicationFormat.cpp). The Format menu's
    // text commands: false for any other command.
    bool RunTextFormatCommand(int id);
    // The editor open on the main window's page (map or outline), or null.
    KQTextViewRichTextService* ActiveTextEditor() const;
    // Show Fonts and Hide Fonts.
    void ToggleFontPanel();
    // The font window shows the selection's font (while it shows).
    void RefreshFontPanel();
    void ApplyFontPanel(SKQFontPanelPlan const& plan);
    // Show Colours and the toolbar's Use for Text: the colour dialog, its
    // colour for the edited text's selection or the selected topics' text.
    void ChooseTextColour();

    CKQApplication& m_model;
    std::vector<std::string> m_files;
    Glib::RefPtr<Gtk::Application> m_application;
    std::map<int, Glib::RefPtr<Gio::SimpleAction>> m_actions;
    // The show/hide items: their menu and place, retitled by validation.
    struct SToggleItem {
        Glib::RefPtr<Gio::Menu> menu;
        int index;
        int id;
        std::wstring title;
    };
    std::vector<SToggleItem> m_toggleItems;
    TKQMainWindow<KQDocumentWindow> m_main;
    std::unique_ptr<KQFormatWindowPanes> m_formatWindowPanes;
    std::unique_ptr<KQDlgTextNoteFloat> m_textNotes;
    // The context menus' controller while the application lives.
    KQPopupMenuController m_popupMenus;
    SKQCommandFacts m_facts;
    KQCommandUpdates m_updates;
    // Open, in the order they were opened.
    std::vector<std::unique_ptr<KQPlatformDocument>> m_documents;
    // Closed, their windows waiting to go.
    std::vector<std::unique_ptr<KQPlatformDocument>> m_closing;
    Glib::RefPtr<Gio::Menu> m_recentMenu;
    // The themes at the top of the Map Theme submenu (tags 45000 upward),
    // the section that shows them, and the documents' windows told when a
    // saved theme joins them.
    std::vector<KQDocumentToolbar::SThemeItem> m_themeItems;
    Glib::RefPtr<Gio::Menu> m_themeSection;
    sigc::connection m_recentChanged;
    // The folders the panels last showed ("SP_Last_Path",
    // "SP_Template_Path").
    std::wstring m_lastOperationPath;
    std::wstring m_lastTemplatePath;
    KQSaveWaiting m_saveWaiting;
    // The one progress window of long loads, saves, imports and exports,
    // from start-up (it needs the toolkit) to shutdown.
    std::unique_ptr<KQDlgProgress> m_progress;
    // The text Find Next and Previous look for (Use Selection for Find).
    Glib::ustring m_findText;
    // The Find & Replace window, made on first use.
    std::unique_ptr<KQDlgFindReplace> m_findWindow;
    KQDlgFindReplace& FindWindow();
    // The font window once shown, and the style Copy Style took.
    std::unique_ptr<KQFontPanel> m_fontPanel;
    std::optional<platform::text::CharacterAttributes> m_copiedStyle;
    int m_untitledCount = 0;
    bool m_preferencesStored = false;
    bool m_started = false;
    std::unique_ptr<KQPalettes> m_palettes;
    std::unique_ptr<KQSpellingPanel> m_spellingPanel;
    bool m_watchingSheets = false;
    bool m_checkingSheets = false;
    bool m_sheetShown = false;
    // Preferences, About and the Document Properties sheets, made on
    // first use.
    std::unique_ptr<KQAppDialogWindows> m_appDialogs;
    KQAppDialogWindows& AppDialogs();
    // Every open page shows its symbols in the set the user chose, at once.
    std::unique_ptr<KQSymbolSetFollower> m_symbolSetFollower;
    void ShowSymbolsOfTheChosenSet();
};
