#pragma once
// The clipart browser as its window shows it, without the toolkit: the
// collection menu (the manager's shown names), the view mode (a collection
// or the user's picture folder), the picture grid (an image list control
// the window hosts) and the accordion of opened collections and folders.
// It is the dialog of its controller (dialog 34): refreshing from the data
// fills the grid only when the collection or mode shown changed; a load's
// end, told on the main thread, refreshes the grid when it is the
// collection shown. The window draws what this holds and hands its
// gestures in; it answers the folder chooser and redraws on request.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CQKDialog.h"
#include "CQKListener.h"
#include "KQClipartAccordion.h"

class CKQClipartManager;
class CKQClipartViewDlgController;
class CKQClipartViewDlgData;
class CVJImageListControl;
class GYBMContext;

class KQClipartBrowser : public CQKDialog {
public:
    // What the browser asks of its window.
    struct SHost {
        // The menu, the mode, the folder text or the bars changed.
        std::function<void()> controlsChanged;
        // The grid's pictures or selection changed.
        std::function<void()> invalidateGrid;
        // The folder chooser: one folder, or nothing when cancelled.
        std::function<std::optional<std::wstring>()> chooseFolder;
    };
    static constexpr double kTabsHeight = 24.0;
    static constexpr int kCollectionView = 0;
    static constexpr int kFolderView = 1;

    explicit KQClipartBrowser(CKQClipartManager& clipart);
    ~KQClipartBrowser() override;

    void SetHost(SHost host) { m_host = std::move(host); }
    CVJImageListControl& Grid() { return *m_pGrid; }
    KQClipartAccordion& Accordion() { return m_accordion; }
    CKQClipartViewDlgController* Controller() const;

    // ---- CQKDialog
    void Create() override {}
    void Delete() override {}
    bool Controls2DlgData() override;
    void EnableControls(bool) override {}
    void SetData(CQKDlgData* data) override;

    // ---- the window controller's calls
    // Fills the menu from the manager and shows the data.
    void InitClipartView();
    void UpdateCliparts();
    // Its window became the main one: created and filled the first time,
    // later filled again from its data and the manager as they are now,
    // in the mode it shows.
    void Activate();
    void OnResize();
    void DoChangeMode(int mode);

    // ---- the pane's controls
    void OnClipartNamesChanged(int index);
    void OnClipartModeChanged(int column);
    void OnClipartChooseFolder();
    void DeleteTab();
    // A title bar clicked, or its close button.
    void OnTabClicked(int index);
    void OnTabClosed(int index);

    // ---- what the pane shows
    std::vector<std::wstring> const& GetMenuTitles() const { return m_menuTitles; }
    int GetMenuSelection() const { return m_menuSelected; }
    int GetShownMode() const { return m_shownMode; }
    int GetViewMode() const { return m_nViewMode; }
    std::wstring const& GetFolderText() const { return m_folderText; }

    // ---- further steps, public for the accordion and the tests
    void CreateTab(std::wstring const& title);
    void RefreshView(std::wstring const& title);
    void PreloadImages(std::wstring const& folder);
    void SetImageSelection(int id);
    void OnClipartsLoad();
    QKLong OnNotify(CQKNotification* n);

private:
    class Listener;

    CKQClipartViewDlgData* Data() const;
    std::wstring SelectedTitle() const;
    // The empty name in the folder view, else the collection selected;
    // false in the collection view without one.
    bool ShownName(std::wstring& name) const;
    void EnsureLoading(std::wstring const& name);
    void ApplyGridSettings();
    // The staging list: the user's thumbnails, with a blank of the
    // browser's own where one has not come in.
    void StageUserPictures();
    void LoadGrid();
    void Changed() const;
    void InvalidateGrid() const;
    QKLong OnGridNotify(QKLong code, QKParam first, QKParam second, CQKNotification* n);

    CKQClipartManager& m_clipart;
    SHost m_host;
    std::unique_ptr<CVJImageListControl> m_pGrid;
    std::unique_ptr<Listener> m_pListener;
    KQClipartAccordion m_accordion;
    std::vector<std::wstring> m_menuTitles;
    int m_menuSelected = -1;
    std::wstring m_folderText;
    std::vector<std::wstring> m_loadedCliparts;
    std::vector<std::unique_ptr<GYBMContext>> m_blanks;
    int m_nViewMode = 0;
    int m_shownMode = 0;
    int m_nViewMode_old = -1;
    int m_nClipartName_old = -1;
    bool m_bIsCreated = false;
};
