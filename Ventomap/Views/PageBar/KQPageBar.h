#pragma once
// The page bar of a document window: the strip of page thumbnails with
// captions, one cell per page in the kernel's page order. It hands the
// chosen page to the window, adds, deletes, renames and reorders pages as
// undo steps of the document, and follows the kernel again after undo and
// redo. It holds the strip's control and its bitmap list; the window hosts
// the control and implements IKQPageBarHost.
//
// Cells stand for pages by ID, never by pointer, so a page that undo takes
// away and brings back is matched again. The bitmap list owns nothing: a
// thumbnail belongs to its page's controller, and a page's cell goes
// before its controller does.

#include <memory>
#include <string>
#include <vector>

#include "CQKListener.h"
#include "CVJImageList.h"
#include "CVJImageListControl.h"

class CKQDocument;
class CKQVozuDevViewController;
class IKQPageBarHost;
class IKJProject;
class IQKViewController;

class KQPageBar : public CQKListener {
public:
    static constexpr double kThumbnailBoxWidth = 96.0;
    static constexpr double kThumbnailBoxHeight = 62.0;

    // Key codes and modifiers the strip reacts to.
    static constexpr QKLong kKeyLeft = 123;
    static constexpr QKLong kKeyRight = 124;
    static constexpr QKLong kKeyForwardDelete = 117;
    static constexpr unsigned kCommand = 8;

    KQPageBar(CKQDocument& document, IKQPageBarHost& host, IQKViewController* strip);
    ~KQPageBar() override;
    KQPageBar(KQPageBar const&) = delete;
    KQPageBar& operator=(KQPageBar const&) = delete;

    CVJImageListControl& Strip() { return *m_pStrip; }

    // One cell per page, then the page (by ID; -1 the first) selected.
    void Fill(int pageID = -1);
    int GetCount() const { return static_cast<int>(m_pages.size()); }
    // The page ID at the position, -1 for none; the position of the page.
    int PageAt(int position) const;
    int PositionOf(int pageID) const;
    int GetSelected() const;
    std::wstring Caption(int position) const;

    // Selects the position and shows its page; keepFocus leaves the
    // keyboard in the strip. Nothing for -1 or the position selected.
    void ChangeSelection(int position, bool keepFocus);
    void SelectNextPage(bool keepFocus);
    void SelectPreviousPage(bool keepFocus);

    // The kernel's commands, each one undo step.
    // A new page (its topic at 250, 250), added and shown.
    void AddNewPage();
    // Deletes the selected page; nothing with one page left.
    void DeleteSelectedPage(bool keepFocus);
    // Moves the page at from to the position to, in the strip and in the
    // kernel's order.
    void MovePage(int from, int to);
    void MoveLeft();
    void MoveRight();
    // Names the page at the position (-1 the last); false when nothing
    // changed (the same name records no undo step).
    bool Rename(int position, std::wstring const& name);

    bool CanDeletePage() const;
    bool CanRenamePage() const { return GetSelected() != -1; }
    bool CanMoveLeft() const;
    bool CanMoveRight() const;

    // The strip's side of the kernel's changes.
    // A page the kernel has (-1: its last) joins the strip and is selected;
    // one that undo brought back returns to its place.
    void AddPage(int pageID);
    // The selected page left the kernel: its cell goes, a neighbour is
    // selected.
    void DeletePage(bool keepFocus);
    // The page's cell goes; nothing is selected.
    void RemovePage(int pageID);
    // After undo or redo: the cells follow the kernel's pages again (added,
    // removed, reordered, renamed), and the lit cell is the page the window
    // shows (the first when the window's page is gone).
    void Sync();
    void UpdateCaptions();
    // The page's picture changed; null: every picture.
    void InvalidateImageList(CKQVozuDevViewController* page);
    // Renders the pictures that changed since they were last drawn.
    void RefreshThumbnails();

    // The caption editor.
    void BeginRename();
    // The editor's text; edited says whether the user typed.
    void CommitRename(std::wstring const& text, bool edited);
    void CancelRename();
    // Asks the window for the editor's text, which it hands to
    // CommitRename: before a click, a new rename or the drawer closing.
    void CommitEditor();
    bool IsRenaming() const { return m_renaming; }

    // Off: clicks and keys in the strip do nothing.
    void EnablePageNavigator(bool enabled);

    QKLong OnNotify(CQKBroadcaster const* source, CQKNotification* n) override;

private:
    IKJProject* Page(int position) const;
    CKQVozuDevViewController* Controller(int pageID) const;
    void AddCell(int position, int pageID);
    void ShowTitle();
    void OnLeftUp(int index, TQKPoint<double> const* point);
    std::vector<int> KernelPages() const;

    CKQDocument& m_document;
    IKQPageBarHost& m_host;
    // Before the control, which removes its cells' entries when it goes.
    CVJImageList m_pictures{false, 0};
    std::unique_ptr<CVJImageListControl> m_pStrip;
    std::vector<int> m_pages;
    std::vector<int> m_stale;
    int m_prevSelected = -1;
    int m_pressed = -1;
    bool m_pressWasSelected = false;
    bool m_renaming = false;
    bool m_enabled = true;
};
