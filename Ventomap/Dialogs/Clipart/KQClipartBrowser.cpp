/*
 * Ties the collection menu, the view mode, the picture grid and the accordion of bars to the
 * dialog data. A gesture writes its choice to the data, has the controller erase its image list
 * and asks for a refresh through DlgData2Controls; SetData then fills that staging list and copies
 * it to the grid only when the mode or collection differs from the one last shown. Code that needs
 * a new filling regardless sets m_nViewMode_old to a value that differs from the mode. Pictures
 * load in the background, and OnClipartsLoad finishes the refresh when a load is reported. An
 * expanded accordion bar comes back through RefreshView, so opening a bar and choosing a
 * collection lead to the same refresh.
 */
#include "KQClipartBrowser.h"

#include <algorithm>

#include "CKQClipartLoadNotificationMessage.h"
#include "CKQClipartManager.h"
#include "CKQClipartViewDlgController.h"
#include "CKQClipartViewDlgData.h"
#include "ClipboardFormats.h"
#include "CQKImageListNotificationMessage.h"
#include "CVJImageList.h"
#include "CVJImageListControl.h"
#include "GYBMContext.h"
#include "IQKPopupMenuController.h"
#include "KQContextMenus.h"

namespace {

// The grid's colours: the accordion's own background, a light blue frame
// under the pointer, and no selection mark of its own.
constexpr QKULong kBackColour = 0xF0ECE9;
constexpr QKULong kHighlightColour = 0xFAC8C8;

GY_COLOR Clear()
{
    GY_COLOR colour;
    colour.SetColorARGB(GY_ARGB{0, 0, 0, 0});
    return colour;
}

}  // namespace

// Hears the grid's gestures and the clipart manager's loads; switched off
// while the browser moves the grid's selection itself.
class KQClipartBrowser::Listener : public CQKListener {
public:
    // One listener serves two broadcasters: it adds itself to the manager for its whole life,
    // while the browser adds it to the grid and removes it.
    Listener(KQClipartBrowser& browser, CKQClipartManager& clipart) : m_browser(browser), m_clipart(clipart)
    {
        m_clipart.AddListener(this);
    }
    ~Listener() override { m_clipart.RemoveListener(this); }
    QKLong OnNotify(CQKBroadcaster const*, CQKNotification* n) override { return m_browser.OnNotify(n); }

private:
    KQClipartBrowser& m_browser;
    CKQClipartManager& m_clipart;
};

KQClipartBrowser::KQClipartBrowser(CKQClipartManager& clipart)
    : m_clipart(clipart), m_pGrid(std::make_unique<CVJImageListControl>(nullptr))
{
    // Set before the first bar is added, since the accordion multiplies by this height to place
    // its frames.
    m_accordion.SetTabsHeight(kTabsHeight);
    m_accordion.SetOwner([this](std::wstring const& title) { RefreshView(title); });
    ApplyGridSettings();
    m_pGrid->m_BackColor = kBackColour;
    m_pGrid->SetHighlightColor(kHighlightColour);
    m_pGrid->m_SelectionBrush = CGYBrush(CGYBrush::kSolid, Clear(), Clear());
    m_pGrid->m_SelectionPen = CGYPen(Clear(), 0.0, lpSolid);
    m_pGrid->m_nImageFormat = cbdf_id_QK_IMAGE;
    m_pListener = std::make_unique<Listener>(*this, clipart);
    m_pGrid->AddListener(m_pListener.get());
}

KQClipartBrowser::~KQClipartBrowser()
{
    // The controller keeps no dialog that is gone.
    if (CQKDialogController* controller = GetController())
        controller->SetDialog(nullptr);
    // Members are destroyed in reverse order of declaration, so the listener would go before the
    // grid and leave the grid a dead pointer unless it is removed here.
    m_pGrid->RemoveListener(m_pListener.get());
    m_pListener.reset();
}

// Null when no controller is set or when it is of another class; the callers check for it.
CKQClipartViewDlgController* KQClipartBrowser::Controller() const
{
    return dynamic_cast<CKQClipartViewDlgController*>(GetController());
}

CKQClipartViewDlgData* KQClipartBrowser::Data() const
{
    CKQClipartViewDlgController* controller = Controller();
    return controller != nullptr ? controller->GetClipartData() : nullptr;
}

void KQClipartBrowser::Changed() const
{
    if (m_host.controlsChanged)
        m_host.controlsChanged();
}

void KQClipartBrowser::InvalidateGrid() const
{
    m_pGrid->Invalidate();
    if (m_host.invalidateGrid)
        m_host.invalidateGrid();
}

void KQClipartBrowser::ApplyGridSettings()
{
    CVJImageListControl& grid = *m_pGrid;
    grid.m_nDirection = 1;
    grid.SetImageSize(CKQClipartManager::kThumbnailSize, CKQClipartManager::kThumbnailSize);
    grid.m_Margin = TQKSize<double>(0.0, 0.0);
    grid.m_ImageMargin = TQKSize<double>(2.0, 2.0);
    grid.m_Spacing = TQKSize<double>(0.0, 0.0);
    grid.m_bShowCaptions = false;
    grid.m_bHighlight = true;
    grid.m_bMultiSelect = false;
    grid.m_bKeepProportions = true;
}

// Empty when nothing is selected or the index is outside the menu. The manager calls also use the
// empty name for the user's own pictures, so ShownName reports the two cases apart.
std::wstring KQClipartBrowser::SelectedTitle() const
{
    if (m_menuSelected < 0 || m_menuSelected >= static_cast<int>(m_menuTitles.size()))
        return std::wstring();
    return m_menuTitles[static_cast<std::size_t>(m_menuSelected)];
}

bool KQClipartBrowser::ShownName(std::wstring& name) const
{
    if (m_nViewMode != kCollectionView) {
        name.clear();
        return true;
    }
    name = SelectedTitle();
    return !name.empty();
}

// Only starts a load that is neither finished nor running, and does not wait for it;
// OnClipartsLoad picks up the result.
void KQClipartBrowser::EnsureLoading(std::wstring const& name)
{
    if (!m_clipart.IsClipartLoad(name) && !m_clipart.IsClipartInLoad(name))
        m_clipart.LoadClipartImages(name);
}

// ---- the dialog ----------------------------------------------------------------

bool KQClipartBrowser::Controls2DlgData()
{
    // The selected picture is not written here; the data keeps the one it has.
    CKQClipartViewDlgData* data = Data();
    if (data == nullptr)
        return false;
    data->SetCurrentClipart(m_menuSelected, eValueStateKeep);
    data->SetViewMode(m_nViewMode, eValueStateKeep);
    return true;
}

void KQClipartBrowser::InitClipartView()
{
    // With both modes equal, the first filling of a collection comes from m_nClipartName_old,
    // which is still -1 and so differs from the selected index.
    m_nViewMode = m_nViewMode_old = m_shownMode;
    std::vector<std::wstring> folders;
    std::vector<std::wstring> names;
    // Names are only ever appended to the menu, never removed or sorted, because m_menuSelected,
    // m_nClipartName_old and the data's current clipart are all positions in it.
    m_clipart.GetClipartNames(folders, &names);
    // Each name once, however often this runs.
    for (std::wstring const& name : names)
        if (std::find(m_menuTitles.begin(), m_menuTitles.end(), name) == m_menuTitles.end())
            m_menuTitles.push_back(name);
    m_bIsCreated = true;
    DoChangeMode(m_nViewMode);
    DlgData2Controls();
    InvalidateGrid();
}

void KQClipartBrowser::Activate()
{
    if (!m_bIsCreated) {
        InitClipartView();
        UpdateCliparts();
        return;
    }
    // Another window's browser may have changed the user's pictures the
    // windows share meanwhile: shown here, they are staged again and the
    // folder named as it is now, the grid filled again when they changed.
    // The mode stays, and an unchanged grid keeps its place: a window is
    // activated again each time a palette or a dialog gives the focus back.
    CKQClipartViewDlgController* controller = Controller();
    if (controller == nullptr)
        return;
    // Compared before the refresh, because SetData overwrites m_folderText and a new filling
    // changes the grid's count.
    bool const changed = m_nViewMode == kFolderView && (m_folderText != m_clipart.GetMyPicturesFolder() ||
                                                         m_pGrid->GetCount() != m_clipart.GetMyPicturesCount());
    controller->EraseImageList();
    // -1 equals neither mode, so the refresh sees a change of mode and fills the grid.
    if (changed)
        m_nViewMode_old = -1;
    DlgData2Controls();
}

// Records the mode for the window and has the controls redrawn; it neither loads pictures nor
// writes the data.
void KQClipartBrowser::DoChangeMode(int mode)
{
    m_shownMode = mode;
    Changed();
}

void KQClipartBrowser::SetData(CQKDlgData* raw)
{
    auto* data = dynamic_cast<CKQClipartViewDlgData*>(raw);
    CKQClipartViewDlgController* controller = Controller();
    if (data == nullptr || controller == nullptr)
        return;
    // An index outside the menu leaves the earlier selection in place.
    if (data->GetCurrentClipart() >= 0 && data->GetCurrentClipart() < static_cast<int>(m_menuTitles.size()))
        m_menuSelected = data->GetCurrentClipart();
    m_nViewMode = data->GetViewMode();
    DoChangeMode(m_nViewMode);
    m_folderText = m_clipart.GetMyPicturesFolder();
    bool const modeChanged = m_nViewMode != m_nViewMode_old;
    if (modeChanged)
        m_nViewMode_old = m_nViewMode;
    // The staging list is emptied at every refresh, so each branch below has to stage again even
    // when the grid itself stays as it is.
    CVJImageList* staging = controller->GetImageList();
    staging->Clear();
    std::wstring const title = SelectedTitle();
    bool reloaded = false;
    if (!title.empty()) {
        // The folder view restages each time but fills the grid only on a change of mode. That is
        // why a new folder or a changed one must first alter m_nViewMode_old.
        if (m_nViewMode != kCollectionView) {
            StageUserPictures();
            if (modeChanged) {
                LoadGrid();
                reloaded = true;
            }
        } else if (modeChanged || m_menuSelected != m_nClipartName_old) {
            // If collection 3 is chosen while 1 is shown and 3 is not loaded yet,
            // m_nClipartName_old stays 1. A later refresh then tries again, and OnClipartsLoad
            // records 3 once its pictures are there.
            if (m_clipart.IsClipartLoad(title)) {
                m_clipart.GetClipartImages(title, staging);
                LoadGrid();
                reloaded = true;
                m_nClipartName_old = m_menuSelected;
                m_nViewMode_old = m_nViewMode;
            } else if (!m_clipart.IsClipartInLoad(title)) {
                m_clipart.LoadClipartImages(title);
            }
        } else if (m_clipart.IsClipartLoad(title)) {
            // The same collection: the staging list points at it again.
            m_clipart.GetClipartImages(title, staging);
        }
        m_pListener->SetEnabled(false);
        SetImageSelection(data->GetCurrentSelection());
        m_pListener->SetEnabled(true);
    }
    Changed();
    if (reloaded)
        InvalidateGrid();
}

// Picture ids here are the positions 0 to count - 1. With five pictures of which 0, 1 and 3 have
// thumbnails, 2 and 4 get blanks. A blank is made once for its position and kept for later calls;
// growing m_blanks moves the pointers but not the bitmaps, so their addresses stay the same.
void KQClipartBrowser::StageUserPictures()
{
    CKQClipartViewDlgController* controller = Controller();
    if (controller == nullptr)
        return;
    CVJImageList* staging = controller->GetImageList();
    m_clipart.GetPictures(staging);
    int const count = m_clipart.GetMyPicturesCount();
    // A cell whose thumbnail is still coming keeps its place with a blank.
    if (static_cast<int>(m_blanks.size()) < count)
        m_blanks.resize(static_cast<std::size_t>(count));
    for (int index = 0; index < count; ++index) {
        if (staging->GetImageByID(index) != nullptr)
            continue;
        auto& blank = m_blanks[static_cast<std::size_t>(index)];
        if (blank == nullptr) {
            blank = std::make_unique<GYBMContext>();
            blank->Create(1, 1, GYPF_ARGB_PREMULTIPLIED);
        }
        staging->AddNewImage(index, blank.get());
    }
}

// Copies whatever the staging list holds at that moment, so the list has to be staged first.
void KQClipartBrowser::LoadGrid()
{
    CKQClipartViewDlgController* controller = Controller();
    if (controller == nullptr)
        return;
    ApplyGridSettings();
    m_pGrid->LoadFromImageList(controller->GetImageList());
}

// Turns the picture id kept in the data into a position in the grid. Deselecting comes first, so
// an id of -1 simply clears the selection.
void KQClipartBrowser::SetImageSelection(int id)
{
    m_pGrid->DeselectAll();
    if (id < 0 || m_menuSelected < 0)
        return;
    std::wstring const name = m_nViewMode == kCollectionView ? SelectedTitle() : std::wstring();
    if (m_clipart.IsClipartLoad(name)) {
        int offset = -1;
        // The grid may still hold an earlier or shorter filling, so a position beyond its count is
        // not selected.
        if (m_clipart.GetImageOffset(id, offset, name) && offset < m_pGrid->GetCount())
            m_pGrid->SetSelectedItem(offset);
    } else if (!m_clipart.IsClipartInLoad(name)) {
        m_clipart.LoadClipartImages(name);
    }
}

// Sets the remembered mode to the opposite one, 1 for a collection and 0 for the folder, so that
// the refresh takes it for a change of mode and fills the grid for the new size.
void KQClipartBrowser::OnResize()
{
    m_nViewMode_old = m_nViewMode == kCollectionView ? 1 : 0;
    DlgData2Controls();
}

// ---- the pane's controls ---------------------------------------------------------

void KQClipartBrowser::OnClipartNamesChanged(int index)
{
    if (index >= 0 && index < static_cast<int>(m_menuTitles.size()))
        m_menuSelected = index;
    UpdateCliparts();
}

void KQClipartBrowser::UpdateCliparts()
{
    CKQClipartViewDlgController* controller = Controller();
    if (controller == nullptr)
        return;
    // The controls go to the data first; otherwise the refresh would put the old index from the
    // data back over the new selection.
    Controls2DlgData();
    controller->EraseImageList();
    DlgData2Controls();
    // A bar that is new or collapsed is expanded by this and runs RefreshView, which also switches
    // to the collection view. A bar already expanded changes nothing.
    if (!SelectedTitle().empty())
        CreateTab(SelectedTitle());
}

// Entering the folder view without a folder opens the chooser, and a folder without pictures is
// read again. The mode is then written to the data in either case, also after a cancelled chooser.
void KQClipartBrowser::OnClipartModeChanged(int column)
{
    CKQClipartViewDlgData* data = Data();
    if (column != kCollectionView) {
        std::wstring const folder = m_clipart.GetMyPicturesFolder();
        if (!folder.empty() && m_clipart.GetMyPicturesCount() == 0)
            PreloadImages(folder);
        else if (folder.empty())
            OnClipartChooseFolder();
    }
    if (data != nullptr) {
        data->SetViewMode(column, eValueStateKeep);
        DlgData2Controls();
    }
}

void KQClipartBrowser::OnClipartChooseFolder()
{
    if (!m_host.chooseFolder)
        return;
    std::optional<std::wstring> const folder = m_host.chooseFolder();
    // The new bar's expansion leads through RefreshView to PreloadImages, which reads the folder;
    // nothing is loaded here directly.
    if (folder && !folder->empty())
        CreateTab(*folder);
}

void KQClipartBrowser::PreloadImages(std::wstring const& folder)
{
    CKQClipartViewDlgController* controller = Controller();
    if (controller == nullptr)
        return;
    controller->EraseImageList();
    // The replacement told to every browser is this one's own doing: it
    // follows below, in the folder's view.
    m_pListener->SetEnabled(false);
    m_clipart.AddImagesFromFolder(folder);
    m_pListener->SetEnabled(true);
    // The blanks belong to the previous folder's cells; StageUserPictures makes new ones as they
    // are needed.
    m_blanks.clear();
    // 0 is the collection view, so the folder view set next counts as a change and the grid is
    // filled even when another folder was already shown.
    m_nViewMode_old = 0;
    controller->SetViewMode(kFolderView, eValueStateKeep);
    DlgData2Controls();
}

// Looks the title up first because AddTab only marks a bar already present, while ExpandItem also
// lays it out and tells the owner.
void KQClipartBrowser::CreateTab(std::wstring const& title)
{
    int const present = m_accordion.FindItemByTitle(title);
    if (present >= 0)
        m_accordion.ExpandItem(present);
    else
        m_accordion.AddTab(title);
    Changed();
}

// The accordion's owner callback. It keeps no kind for a bar: a title found in the menu is a
// collection, and one that is not is taken as a folder path.
void KQClipartBrowser::RefreshView(std::wstring const& title)
{
    auto const found = std::find(m_menuTitles.begin(), m_menuTitles.end(), title);
    if (found == m_menuTitles.end()) {
        PreloadImages(title);
        return;
    }
    m_menuSelected = static_cast<int>(found - m_menuTitles.begin());
    m_nViewMode = kCollectionView;
    CKQClipartViewDlgController* controller = Controller();
    if (controller == nullptr)
        return;
    Controls2DlgData();
    controller->EraseImageList();
    DlgData2Controls();
}

// When another bar takes over, the accordion has already run RefreshView for it before the
// controls are redrawn. Deleting the last bar calls no owner, so the grid keeps its pictures.
void KQClipartBrowser::DeleteTab()
{
    m_accordion.DeleteExpandedTab();
    Changed();
}

void KQClipartBrowser::OnTabClicked(int index)
{
    m_accordion.TabActionClicked(index);
    Changed();
}

void KQClipartBrowser::OnTabClosed(int index)
{
    m_accordion.DeleteItem(index);
    Changed();
}

// ---- notifications -----------------------------------------------------------

QKLong KQClipartBrowser::OnNotify(CQKNotification* n)
{
    if (auto* grid = dynamic_cast<CQKImageListNotificationMessage*>(n))
        return OnGridNotify(grid->GetID(), grid->GetFirst(), grid->GetSecond(), n);
    if (auto* loaded = dynamic_cast<CKQClipartLoadNotificationMessage*>(n)) {
        // Told on the main thread already: the refresh follows at once.
        m_loadedCliparts.push_back(loaded->GetName());
        OnClipartsLoad();
    }
    return 0;
}

// Returns 1 for a gesture handled here and 0 otherwise, also when there is no controller or no
// collection is selected. The grid reports positions, which GetImageID turns into the manager's
// picture ids.
QKLong KQClipartBrowser::OnGridNotify(QKLong code, QKParam first, QKParam second, CQKNotification* n)
{
    CKQClipartViewDlgController* controller = Controller();
    std::wstring name;
    if (controller == nullptr || !ShownName(name))
        return 0;
    int const item = static_cast<int>(first);
    switch (code) {
    case CVJImageListControl::kLeftClicked:
        if (item >= 0) {
            // A click on a collection that is not loaded only makes sure that it is loading; the
            // click is not repeated afterwards.
            if (m_clipart.IsClipartLoad(name)) {
                int const id = m_clipart.GetImageID(item, name);
                // The second parameter holds the grid's address when the click came from this
                // browser's own grid; the listener is then off while the action runs, so grid
                // changes the action causes do not come back here.
                bool const own = second == reinterpret_cast<QKParam>(m_pGrid.get());
                if (own)
                    m_pListener->SetEnabled(false);
                controller->DoActionWithSelectedImage(id);
                if (own)
                    m_pListener->SetEnabled(true);
            } else {
                EnsureLoading(name);
            }
        }
        Controls2DlgData();
        return 1;
    case CVJImageListControl::kRightUp: {
        EnsureLoading(name);
        controller->SetActiveImage(m_clipart.GetImageID(item, name));
        if (IQKPopupMenuController* menus = IQKPopupMenuController::GetPopupMenuController())
            menus->PopupMenu(controller->IsDrawingArrayHasTopics() ? kq_context_menu::kClipartWithTopic
                                                                   : kq_context_menu::kClipartNoTopic,
                             m_pGrid.get(), nullptr);
        return 1;
    }
    case CVJImageListControl::kDragOut: {
        // A picture of a collection still loading travels as its bitmap
        // only; the grid numbers its pictures from 0 at each filling.
        auto* message = static_cast<CQKImageListNotificationMessage*>(n);
        // The answer travels in the message itself, the picture id first and the clipboard format
        // second. The plain cast holds because OnNotify passes on only messages that its
        // dynamic_cast accepted.
        message->SetFirst(m_clipart.IsClipartLoad(name) ? m_clipart.GetImageID(item, name) : -1);
        message->SetSecond(static_cast<QKParam>(cbdf_id_CBF_KQ_CLIPART));
        return 1;
    }
    case CVJImageListControl::kDoubleClick:
        EnsureLoading(name);
        if (!controller->IsDrawingArrayHasTopics()) {
            controller->InsertAsPicture(m_clipart.GetImageID(item, name));
            return 1;
        }
        return 0;
    default:
        return 0;
    }
}

// Works through the queued names against the data's collection and mode rather than the controls'.
// A name that is not the one shown is dropped, since its pictures are fetched when that collection
// is chosen.
void KQClipartBrowser::OnClipartsLoad()
{
    CKQClipartViewDlgController* controller = Controller();
    CKQClipartViewDlgData* data = Data();
    if (controller == nullptr || data == nullptr) {
        m_loadedCliparts.clear();
        return;
    }
    if (data->GetCurrentClipart() >= 0 && data->GetCurrentClipart() < static_cast<int>(m_menuTitles.size()))
        m_menuSelected = data->GetCurrentClipart();
    m_nViewMode = data->GetViewMode();
    std::wstring const title = SelectedTitle();
    int const index = m_menuSelected;
    bool refreshed = false;
    while (!m_loadedCliparts.empty()) {
        // Copied, because the erase below would leave a reference pointing at another element or
        // at none.
        std::wstring const name = m_loadedCliparts.front();
        m_loadedCliparts.erase(m_loadedCliparts.begin());
        if (m_nViewMode == kFolderView && name.empty()) {
            // More of the user's thumbnails came in: same cells, new
            // pictures, unless the folder's cells are not there yet.
            CVJImageList* staging = controller->GetImageList();
            staging->Clear();
            StageUserPictures();
            // With 12 cells in the grid and 12 staged, the grid is only redrawn; with 0 against 12
            // it is filled.
            if (m_pGrid->GetCount() != static_cast<int>(staging->GetCount()))
                LoadGrid();
            m_nViewMode_old = m_nViewMode;
            refreshed = true;
            continue;
        }
        if (m_nViewMode != kCollectionView || name != title)
            continue;
        bool received = false;
        if (m_clipart.IsClipartLoad(name)) {
            controller->GetImageList()->Clear();
            m_clipart.GetClipartImages(name, controller->GetImageList());
            received = true;
        } else if (!m_clipart.IsClipartInLoad(name)) {
            m_clipart.LoadClipartImages(name);
        }
        LoadGrid();
        m_nViewMode_old = m_nViewMode;
        // Recorded as shown only when its pictures really arrived, so a later refresh does not
        // mistake a missing collection for the one in the grid.
        if (received && index != m_nClipartName_old)
            m_nClipartName_old = index;
        m_pListener->SetEnabled(false);
        SetImageSelection(data->GetCurrentSelection());
        m_pGrid->ResetContentDimensions();
        m_pListener->SetEnabled(true);
        refreshed = true;
    }
    if (refreshed)
        InvalidateGrid();
    // Opens or expands the collection's bar. The refresh this sets off finds the collection
    // already recorded as shown and does not fill the grid a second time.
    if (m_nViewMode == kCollectionView && !title.empty())
        CreateTab(title);
}
