#pragma once
// The controller of one map page. It hears the document kernel's queued
// events and its draw manager's draw-kernel events through two tables from
// event code to handler, the synchronous notifications of its draw manager
// and outline pane, and it is an undoable object whose record holds the
// page's drawing maps. The page view manager owns it with the page's two
// kernels; it holds the document, the page and both kernels.
//
// A deleted page keeps its registrations: the controller is made deaf and
// hearing again through the enabled flags of its listeners and of its
// views' listeners.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "CKQViewController.h"
#include "CKQVozuDevViewControllerProp.h"
#include "CQKSharedText.h"
#include "CQKStateUndoObject.h"
#include "EKQPresetItem.h"
#include "GYBMContext.h"
#include "GYImage.h"
#include "KQOutlineRowIDs.h"
#include "IQKDBackgroundDrawListener.h"
#include "IQKDragNDropDelegate.h"
#include "QKDDrawKernelEvent.h"
#include "TQKSize.h"

template <class Data>
class CQKRichTextInplaceEdit;
class CKQGridControl;
class CKQViewManager;
class CKQImExportDlgData;
class CKQImExportDlgController;
class CQKDActiveZone;
struct CQKGridCellID;
class CQKDialogFactory;
class CKQTopicDataManager;
class CQKDShapeFormatData;
class CVJMTopicData;
class IQKRichTextService;
class CKQGridKernel;
class CKQVozuDevDrawKernel;
class CQKNotificationMessage;
class CKQVozuDevDrawManager;
class CKQViewData;
class CKQBranchRecord;
class IQKClipboardController;
class IKJTreeItem;
class CQKArch;
class CQKDStyle;
class CQKGridControlNode;
class CQKRowsComparator;
class IKJProject;
class CKJProjectManager;
class CKQAttachedObjectManager;
class CKQBranchManager;
class CKQRelationManager;
class IKQAttachedObject;
class IKQAttachedObjectPos;
class IKQBranch;
class IKQRelation;
class IKQTopicSizeCalculator;
class CKQTopicDrawing;
class CQKDDrawing;
class CQKStateUndoNotification;
class CQKDrawKernelNotificationMessage;
class CQKNotificationKey;
class IKJTask;
class IKQClipartPane;
class IQKDDrawing;
class IQKRichTextService;
class IQKStyleAttrib;

class CKQVozuDevViewController : public CKQViewController,
                                 public CQKEventListenerT<CQKDDrawKernelEventEnum>,
                                 public CQKStateUndoObject,
                                 public IQKDBackgroundDrawListener,
                                 public IQKDragNDropDelegate {
public:
    using KernelEvent = CQKEventT<CQKEventEnum>;
    using DrawEvent = CQKEventT<CQKDDrawKernelEventEnum>;
    using KernelHandler = QKLong (CKQVozuDevViewController::*)(KernelEvent*);
    using DrawHandler = QKLong (CKQVozuDevViewController::*)(DrawEvent*);
    struct KernelRoute {
        QKLong code;
        KernelHandler handler;
    };
    struct DrawRoute {
        CQKDDrawKernelEventEnum code;
        DrawHandler handler;
    };
    using TopicTextEditor = CQKRichTextInplaceEdit<CVJMTopicData>;
    struct GridColumn {
        int width;
        std::wstring caption;
    };
    // Outline column IDs with a role of their own.
    static constexpr int kNoteColumn = 2;
    static constexpr int kHyperlinkColumn = 3;
    static constexpr int kTaskInfoColumn = 4;
    static constexpr int kNumColumn = 5;
    // The special pictures the draw manager paints, one per global image key.
    static constexpr int kSpecialImageCount = 11;

    CKQVozuDevViewController(IKQPageDocument* document, CQKStateUndoManager* undoManager);
    ~CKQVozuDevViewController() override;

    // The routes in the order the tables are filled.
    static std::span<KernelRoute const> KernelRoutes();
    static std::span<DrawRoute const> DrawRoutes();

    void SetInterfaces(CKQVozuDevDrawKernel* drawKernel, CKQGridKernel* gridKernel);
    void Initialize(bool loading) override;
    void SetProject(IKJProject* project) { m_pProject = project; }
    // Makes the map's topic text editor and gives it to the draw manager,
    // in place of the one it has when replacing.
    void InitInplaceEditors(bool replace);
    TopicTextEditor* GetMapTextEditor() const { return m_pMapTextEditor; }
    TopicTextEditor* GetGridTextEditor() const { return m_pGridTextEditor; }
    IKJProject* GetProject() const { return m_pProject; }

    // Queued kernel events: the batch bracket and the table's dispatch. The
    // draw-kernel listener keeps its own empty bracket.
    using CQKEventListenerT<CQKDDrawKernelEventEnum>::AfterEventProcess;
    using CQKEventListenerT<CQKDDrawKernelEventEnum>::BeforeEventProcess;
    QKLong BeforeEventProcess(CQKEventListenerT<CQKEventEnum>::EventArray& events) override;
    QKLong AfterEventProcess(CQKEventListenerT<CQKEventEnum>::EventArray& events) override;
    QKLong OnEventHandler(KernelEvent* event) override;
    QKLong OnEventHandler(DrawEvent* event) override;
    QKLong OnNotify(CQKBroadcaster const* source, CQKNotification* n) override;
    // The map's keys, presses and questions: 1 when handled.
    QKLong OnMapNotification(CQKNotification* n);

    void KernelBeginUpdate();
    void KernelEndUpdate();

    // Undo participation.
    CQKStateUndoObjectData* CreateDataPrototype() const override { return new CKQVozuDevViewControllerProp; }
    CKQVozuDevViewControllerProp* Data() { return data_t<CKQVozuDevViewControllerProp>(); }
    CKQVozuDevViewControllerProp const* Data() const { return data_t<CKQVozuDevViewControllerProp>(); }
    void DoDelete() override;
    void OnUndoRedo(EQKUndoObjectEventType type) override;
    bool OnUndo() { return true; }
    bool OnRedo() { return true; }
    // Whether the controller hears its four sources.
    bool IsHearing() const;

    CKQVozuDevDrawKernel* GetDrawKernel() const { return m_pDrawKernel; }
    CKQGridKernel* GetGridKernel() const { return m_pGridKernel; }
    CKQVozuDevDrawManager* GetVozuDevDrawManager() const;
    CKQGridControl* GetGridControl() const;
    CKQTopicDataManager* GetTopicDataManager() const;
    // The map text editor's rich-text service; null without an editor.
    IQKRichTextService* GetTopicsRichTextService() const;
    CQKDShapeFormatData const* GetLastShapeDrawingStyle() const;
    CQKDShapeFormatData* GetLastShapeDrawingStyle();
    int GetLoadFlags() const { return m_nLoadFlags; }
    // The clipart browser beside the map, not owned; none until the
    // dialogs make one.
    IKQClipartPane* GetClipartView() const { return m_pClipartView; }
    void SetClipartView(IKQClipartPane* pane) { m_pClipartView = pane; }
    CKQBranchManager* GetBranchManager() const;
    CKQRelationManager* GetRelationManager() const;
    CKQAttachedObjectManager* GetAttachedObjectManager() const;
    CKJProjectManager* GetProjectManager() const;
    // Whether the object is alive and shown on this page.
    bool IsMyBranch(IKQBranch* branch) const;
    bool IsMyBranchPos(IKQBranchPos* position) const;
    bool IsMyRealtion(IKQRelation* relation) const;
    bool IsMyAttachedObject(IKQAttachedObject* object) const;
    // The page's drawings and outline rows of its topic positions, and the
    // reverse lookups, kept beside the snapshot and rebuilt after undo and
    // redo.
    void SetTopicDrawing(IKQBranchPos* position, IKQTopicDrawing* drawing);
    IKQTopicDrawing* GetTopicDrawing(IKQBranchPos* position) const;
    IKQBranchPos* FindBranchPosByDrawing(IQKDDrawing const* drawing) const;
    // Attaches the shapes to the topic of the target drawing, as dropping
    // them on it does: each joins the topic's attached list (taking the
    // topic's place as its reference when the list is new) and, with
    // order, goes just before the topic's drawing; the first lands 5 units
    // beside the topic, away from its parent, and above it, the others
    // move with it. Shapes attached already are left alone.
    void AttachShapesToTopic(IQKDDrawing* target, std::vector<IQKDDrawing*> const& shapes, bool order);
    void SetGridNode(IKQBranchPos* position, CQKGridControlNode* node);
    CQKGridControlNode* GetGridNode(IKQBranchPos* position) const;
    IKQBranchPos* FindBranchPosByNode(CQKGridControlNode const* node) const;
    void RebuildReverseIndexes();
    // The positions with a drawing, by ascending object ID: the snapshot's
    // map is keyed by address, which must never decide an order.
    std::vector<IKQBranchPos*> TopicPositionsByID() const;
    struct PlacedTopic {
        IKQBranchPos* position;
        IKQTopicDrawing* drawing;
    };
    // The same with each position's drawing, for a walk over them all.
    std::vector<PlacedTopic> PlacedTopicsByID() const;
    // Deletes the page's topic drawings, forgets its drawing maps and
    // empties its outline.
    void ClearMap();
    std::vector<GridColumn> const& GetDefaultGridColumns() const { return m_vGridColumns; }
    std::map<EKQPresetItem, CQKDStyle*> const& GetPresetStyles() const { return m_mapPresetStyles; }
    CQKRowsComparator* GetRowsComparator() const { return m_pRowsComparator; }
    // The page's triple, told when the controller goes first.
    void SetOwner(CKQViewData* owner) { m_pOwner = owner; }

    bool IsLoading() const { return m_bLoading != 0; }
    bool IsLoadFile() const { return m_bLoadFile != 0; }
    void SetIsLoadFile(bool on) { m_bLoadFile = on ? 1 : 0; }
    bool IsNewFile() const { return m_bNewFile != 0; }
    void SetIsNewFile(bool on) { m_bNewFile = on ? 1 : 0; }
    bool IsEnterDown() const { return m_bEnterDown != 0; }
    bool IsNotUpdateThumbnail() const { return m_bNotUpdateThumbnail != 0; }
    // Answers the earlier value, for the caller to put back.
    bool SetNotUpdateThumbnail(bool on);
    bool IsUndoRedoDone() const { return m_bUndoRedoDone != 0; }
    // Scrolls the map so that the central topic's drawing (onCentralTopic;
    // nothing when it has none), else the bounds of all or of the selected
    // drawings, stands in the middle of the view. Nothing without a draw
    // manager.
    void CenterMapInFrame(bool selectedOnly, bool onCentralTopic);

    // The question the page asks its draw manager's listeners (the window)
    // before a key: which pane has the keyboard focus, answered in the
    // second parameter.
    static constexpr QKLong kAskFocusedPane = 24;
    static constexpr int kPaneOutline = 1;
    static constexpr int kPaneMap = 2;
    // The zoom in whole percent (the smaller axis), 100 without a map.
    int GetZoom() const;
    // Zooms to the factor (1.0 is 100 %; the view keeps it within its
    // limits) and keeps the content at the view's centre there; a running
    // edit is committed first.
    void SetZoom(double factor);
    // The percentage at which all (or the selected) drawings fill the view;
    // an empty side is fitted by the other; -1 without a map or drawings.
    int CalcZoomToRect(bool selectedOnly) const;
    // Edits the first selected topic's text on the map, nothing typed.
    void OnEditText();
    // Edits the outline's focused cell, nothing typed.
    void OnEditTextOutline();
    // Whether a topic's text is being edited, on the map or in the outline.
    bool IsTextEditing() const;
    TQKPoint<double> GetTempScrollPos() const { return m_ptTempScrollPos; }
    // The page's mode in its window (0 map only, 1 outline only, 2 outline
    // beside the map, 3 clipart beside the map). The file keeps none, so a
    // page read or made has no mode of its own until a window showed it.
    static constexpr int kViewModeNotSet = -1;
    int GetViewMode() const { return m_nViewMode; }
    void SetViewMode(int mode) { m_nViewMode = mode; }
    // What a window does when it shows the page: the mode the page was
    // left in, else `defaultView`. The first time, a page read with a
    // stored scroll position is scrolled there; `centre` asks the window to
    // centre a page shown for the first time without one (the page's draw
    // manager keeps its scroll position between showings). The marks of a
    // fresh load are cleared.
    struct ShowPlan {
        int viewMode;
        bool centre;
    };
    ShowPlan PrepareShow(int defaultView);
    void SetTempScrollPos(TQKPoint<double> point) { m_ptTempScrollPos = point; }
    double GetTempSplitPercent() const { return m_dTempSplitPercent; }
    void SetTempSplitPercent(double percent) { m_dTempSplitPercent = percent; }

    // Kernel-event handlers; each notes what the batch's end refreshes.
    virtual QKLong OnEventBranchUpdate(KernelEvent* event);
    virtual QKLong OnEventBranchUpdateSymbols(KernelEvent* event);
    virtual QKLong OnEventBranchUpdateEmbImage(KernelEvent* event);
    virtual QKLong OnEventBranchUpdateInnerSpacing(KernelEvent* event);
    virtual QKLong OnEventBranchUpdateStyle(KernelEvent* event);
    virtual QKLong OnEventBranchUpdateGrowingAndArrange(KernelEvent* event);
    virtual QKLong OnEventBranchUpdateExternSpacing(KernelEvent* event);
    virtual QKLong OnEventBranchUpdateTaskFlags(KernelEvent* event);
    virtual QKLong OnEventBranchUpdateSize(KernelEvent* event);
    virtual QKLong OnEventBranchPosAdd(KernelEvent* event);
    virtual QKLong OnEventBranchPosDel(KernelEvent* event);
    virtual QKLong OnEventBranchPosUpdate(KernelEvent* event);
    virtual QKLong OnEventBranchPosUpdatePos(KernelEvent* event);
    virtual QKLong OnEventBranchPosUpdateVisible(KernelEvent* event);
    virtual QKLong OnEventBranchPosUpdateVisibleSubBranches(KernelEvent* event);
    virtual QKLong OnEventBranchPosMirrorAttachedShapes(KernelEvent* event);
    virtual QKLong OnEventAssignmentAdd(KernelEvent* event);
    virtual QKLong OnEventAssignmentDel(KernelEvent* event);
    virtual QKLong OnEventTaskUpdate(KernelEvent* event);
    virtual QKLong OnEventTaskUpdateName(KernelEvent* event);
    virtual QKLong OnEventTaskUpdateNote(KernelEvent* event);
    virtual QKLong OnEventTaskUpdateHyperlink(KernelEvent* event);
    virtual QKLong OnEventTaskUpdateTaskInfo(KernelEvent* event);
    virtual QKLong OnEventTreeItemChangeParent(KernelEvent* event);
    virtual QKLong OnEventRelationUpdate(KernelEvent* event);
    virtual QKLong OnEventRelationUpdateBranch(KernelEvent* event);
    virtual QKLong OnEventRelationPosAdd(KernelEvent* event);
    virtual QKLong OnEventRelationPosDel(KernelEvent* event);
    virtual QKLong OnEventRelationPosUpdate(KernelEvent* event);
    virtual QKLong OnEventRelationPosUpdatePos(KernelEvent* event);
    virtual QKLong OnEventRelationPosUpdateVector(KernelEvent* event);
    virtual QKLong OnEventAttachedObjectUpdate(KernelEvent* event);
    virtual QKLong OnEventAttachedObjectUpdateSize(KernelEvent* event);
    virtual QKLong OnEventAttachedObjectPosAdd(KernelEvent* event);
    virtual QKLong OnEventAttachedObjectPosDel(KernelEvent* event);
    virtual QKLong OnEventAttachedObjectPosUpdate(KernelEvent* event);
    virtual QKLong OnEventAttachedObjectPosUpdatePos(KernelEvent* event);

    // Draw-kernel-event handlers.
    virtual QKLong OnEventDrawKernelChangeSelection(DrawEvent* event);
    virtual QKLong OnEventDrawKernelDrawingResize(DrawEvent* event);
    virtual QKLong OnEventDrawKernelDrawingMove(DrawEvent* event);
    virtual QKLong OnEventDrawKernelDrawingMoving(DrawEvent* event);
    virtual QKLong OnEventDrawKernelClickOnFreeSpace(DrawEvent* event);
    virtual QKLong OnEventDrawKernelTopicUpdateImage(DrawEvent* event);
    virtual QKLong OnEventDrawKernelMouseRightUp(DrawEvent* event);
    virtual QKLong OnEventDrawKernelTopicShowHideClick(DrawEvent* event);
    virtual QKLong OnEventDrawKernelTopicHyperlinkClick(DrawEvent* event);
    virtual QKLong OnEventDrawKernelTopicTaskNoteClick(DrawEvent* event);
    virtual QKLong OnEventDrawKernelTopicTaskInfoClick(DrawEvent* event);
    virtual QKLong OnEventDrawKernelTopicIconClickEvent(DrawEvent* event);
    virtual QKLong OnEventDrawKernelEndUserDrag(DrawEvent* event);
    virtual QKLong OnEventDrawKernelAddRelation(DrawEvent* event);
    virtual QKLong OnEventDrawKernelDelRelation(DrawEvent* event);
    virtual QKLong OnEventDrawKernelUpdateRelationSource(DrawEvent* event);
    virtual QKLong OnEventDrawKernelUpdateRelationDestination(DrawEvent* event);
    virtual QKLong OnEventDrawKernelUpdateRelationPos(DrawEvent* event);
    virtual QKLong OnEventDrawKernelBeforeEndMoving(DrawEvent* event);

    // --- Dragging topics, clicks and relations on the map --------------------------------
    // (CKQVozuDevViewControllerDrag.cpp, CKQVozuDevViewControllerClicks.cpp,
    // CKQVozuDevViewControllerRelations.cpp)
    // Cursor codes of dragged drawings: copy while Option is held, main for
    // topics (and after a move), move for the rest.
    static constexpr QKULong kCursorCopy = 0x636F7079;
    static constexpr QKULong kCursorMain = 0x6D61696E;
    static constexpr QKULong kCursorMove = 0x6D6F7665;
    // Re-parents the topics under the target drawing's topic (a topic whose
    // parent already is the target, or that holds the target, keeps its
    // place) and attaches the shapes to it; one undo step.
    void ChangeSelectedDrawingsParent(IQKDDrawing* target, std::vector<IKQBranchPos*>& topics,
                                      std::vector<IQKDDrawing*>& shapes, bool order);
    // Mirrors the topic's attached shapes about its vertical centre line
    // (about the pivot's x with `usePivot`), after bringing them up to the
    // topic's place, except those the drag moved itself.
    void DoMirrorBranchPosAttachedShapes(IKQBranchPos* position, TQKPoint<double> const& pivot, bool usePivot);
    // The drop target the last moving event chose (null for none).
    IQKDDrawing* GetDropTarget() const;
    // The relation tool: on prepares a relation, off returns to no state.
    void OnInsertRelation(bool start);
    bool IsProcessRelation() const;
    // The note and task state of a topic: 0 task information and a note,
    // 1 neither, 2 a note only, 3 task information only (0 for null).
    int Get_TNTI_State(IKQBranchPos* position) const;
    // The context menu a right click on the drawing opens (null: free space).
    int ContextMenuIDFor(IQKDDrawing* drawing) const;
    bool OnUpdateRelationSelected() const;
    bool OnUpdateNonSelection(bool allowRelations) const;
    IKQRelationPos* FindRelationPosByDrawing(IQKDDrawing const* drawing) const;
    CKQRelationDrawing* FindDrawingByRelationPos(IKQRelationPos* position) const { return GetRelationDrawing(position); }
    void DoStartTopicImageDrag(IKQTopicDrawing* topic);
    // The click point a context menu's rows read while it is up.
    std::optional<TQKPoint<double>> GetPastePointForMenu() const { return m_pastePoint; }
    // Context menu IDs.
    static constexpr int kMenuRelation = 4;
    static constexpr int kMenuCalloutBase = 5;
    static constexpr int kMenuShape = 9;
    static constexpr int kMenuAttachedShape = 10;
    static constexpr int kMenuCentralBase = 16;
    static constexpr int kMenuFreeSpace = 20;
    // The answer of code 6 for a topic picture asked with kind 1.
    static constexpr QKLong kTopicImageZoneAnswer = 7;
    // A relation's deletion as the draw kernel would report it (code 9):
    // the relation between the two topic drawings.
    void DeleteRelationBetween(IQKDDrawing* first, IQKDDrawing* second);

    // --- Drag and drop on the map (CKQVozuDevViewControllerDragDrop.cpp) ------------------
    // The view kinds of the accepted formats: 0 the map, 1 the outline.
    // Fixed underlying type: a caller may pass a view of neither kind.
    enum EKQViewCtrlrDNDAcceptingView : int { kAcceptMap = 0, kAcceptOutline = 1 };
    static void EnumDragAcceptTypes(std::vector<unsigned>& formats, EKQViewCtrlrDNDAcceptingView view);
    void EnumAcceptedDragTypes(std::vector<unsigned>& formats, CQKView* view) override;
    unsigned OnQueryAcceptedDDTypes(unsigned const* formats, unsigned count, CQKView* view) override;
    QKLong OnDragEnter(unsigned const* formats, unsigned count, TQKPoint<double> const& point, CQKView* view) override;
    QKLong OnDragOver(TQKPoint<double> const& point, CQKView* view) override;
    void OnDragLeave() override;
    QKLong OnDrop(unsigned const* formats, unsigned count, TQKPoint<double> const& point, CQKView* view) override;
    QKLong DoDropText(std::wstring const& text, TQKPoint<double> const& point, CQKView* view, bool isRTF) override;
    QKLong DoDropImage(GYBMContext const* bitmap, TQKPoint<double> const& point, CQKView* view) override;
    QKLong DoDropOurFmt(void const* data, QKULong size, unsigned format, TQKPoint<double> const& point,
                        CQKView* view) override;
    QKLong OnStartDrag() override { return 0; }
    QKLong OnDragText(std::wstring& text) override;
    GYBMContext* OnDragImage() override;
    void* OnDragOurFmt(QKULong& size) override;
    QKLong QueryStopDragOnreturn2Src() override { return 1; }
    // Drags the selection out of the map (code 8): the drag owns copies of
    // what it offers for as long as it runs.
    void DoDragSelectionOut();
    bool IsDraggingOut() const { return m_dragOut.m_bIsDragNow; }
    CKQTopicDrawing* GetTopicUnderDragCursor() const { return m_dragIn.m_pCurTopicUnderDragCursor; }
    bool IsDropOnTopics() const { return m_bDropOnTopics; }
    // The style attribute of a picture's place beside a topic's text and
    // of a topic's shape.
    static constexpr int kImagePlaceAttribute = 289;
    static constexpr int kShapeAttribute = 285;
    static constexpr int kCalloutPictureShape = 17;
    static constexpr int kTopicPictureShape = 8;

private:
    struct CKQViewCtrlrDragOutData {
        bool m_bIsDragNow = false;
        std::wstring m_text;
        std::unique_ptr<GYBMContext> m_pBMContext;
        // The branch record, owned by the drag: never a view into a file
        // that closes while the drag runs.
        std::vector<unsigned char> m_record;
    };
    struct CKQViewCtrlrDragInData {
        bool m_bIsDragNow = false;
        CKQTopicDrawing* m_pCurTopicUnderDragCursor = nullptr;
    };
    CKQViewCtrlrDragOutData m_dragOut;
    CKQViewCtrlrDragInData m_dragIn;
    bool m_bDragSymbol = false;
    bool m_bDropOnTopics = true;
    bool m_bGridDropAllowed = true;
    int m_nLastHighlightArea = 0;
    bool IsMapView(CQKView const* view) const;
    bool IsOutlineView(CQKView const* view) const;
    void HighlightTopic(CKQTopicDrawing* topic, int area);
    void ForgetHighlight();
    void DropSymbol(std::uint32_t index, TQKPoint<double> const& point);
    void DropClipart(std::uint32_t id, TQKPoint<double> const& point);
    // The drag handlers' steps.
    struct DraggedSplit {
        std::vector<IKQBranchPos*> topics;
        std::vector<std::size_t> pairIndex;
        std::vector<IQKDDrawing*> shapes;
    };
    DraggedSplit SplitDragged(CDrawKernelDataEventArray const& pairs) const;
    IQKDDrawing* ChooseDropTarget(CDrawKernelDataEventArray const& pairs, TQKPoint<double> const& point) const;
    void CopyDraggedDrawings(CQKDDrawKernelEventBeforeEndMoving const& event);
    IKQBranchPos* CentralTopic() const;
    std::optional<IKQBranchPos*> FreeSpaceParent(std::uint32_t flags) const;

public:
    // --- End of dragging, clicks, relations, drag and drop -------------------------------

    // --- The batch refresh of drawings and outline rows -----------------------------------
    // What changed about a topic position in the batch in progress; masks
    // only accumulate.
    enum ETopicChange : QKULong {
        kChangeName = 0x1,
        kChangeTaskInfo = 0x2,
        kChangeHyperlink = 0x4,
        kChangeNote = 0x8,
        kChangeSize = 0x10,
        kChangePosition = 0x20,
        kChangeSymbols = 0x40,
        kChangeEmbImage = 0x80,
        kChangeInnerSpacing = 0x100,
        kChangeExternSpacing = 0x200,
        kChangeStyle = 0x400,
        kChangeGrowing = 0x800,
        kChangeVisible = 0x1000,
        kChangeVisibleSubTopics = 0x2000,
        kChangeParent = 0x4000,
        kChangeBranchLine = 0x10000,
        kChangeAll = 0xFFFFF,
        kChangeRenumber = 0x100000,
        kChangeAdded = 0x200000,
        kChangeDeleted = 0x400000,
    };
    enum ERelationChange : QKULong { kRelationUpdated = 0x0F, kRelationAdded = 0x10, kRelationDeleted = 0x20 };

    void MapBranchUpdate(IKQBranch* topic, QKULong mask);
    void MapBranchPosUpdate(IKQBranchPos* position, QKULong mask);
    void MapBranchPosAdd(IKQBranchPos* position);
    // Renumbers the position's sub-tree; null starts at the page's main topic.
    void MapInvalidateAllTopics(IKQBranchPos* position);
    void MapRelationUpdate(IKQRelation* relation);
    void MapRelationPosUpdate(IKQRelationPos* position);
    void MapRelationPosAdd(IKQRelationPos* position);
    void MapRelationPosDel(IKQRelationPos* position);
    // The masks the last batch queued (0 for none).
    QKULong GetQueuedMask(IKQBranchPos* position) const;
    QKULong GetQueuedRelationMask(IKQRelationPos* position) const;

    IKQTopicDrawing* FindDrawingByBranchPos(IKQBranchPos* position) const { return GetTopicDrawing(position); }
    CQKGridControlNode* FindTreeNodeByBranchPos(IKQBranchPos* position) const { return GetGridNode(position); }
    IKQBranchPos* FindBranchPosByTreeNode(CQKGridControlNode const* node) const { return FindBranchPosByNode(node); }
    CKQRelationDrawing* GetRelationDrawing(IKQRelationPos* position) const;

    // The outline row of a topic position: added under its parent's row at
    // its place among its siblings, or refreshed.
    void AddAppropriateGridObject(IKQBranchPos* position);
    void UpdateAppropriateGridObject(IKQBranchPos* position);
    // The row's cells take the topic's values without refitting the
    // outline; false when the topic has no row.
    bool ApplyGridRow(IKQBranchPos* position);
    CKQRelationDrawing* CreateRelationDrawing(IKQBranchPos* from, IKQBranchPos* to);
    // Moves the shapes attached to the topic with it, except those a drag
    // already moved.
    void OffsetAllSubBranchPosShapes(IKQBranchPos* position, std::vector<IQKDDrawing*>& moved);
    // Makes the drawings and rows of a page whose content came without
    // page data.
    void CreateDrawingsMaps();
    virtual void UpdateThumbnail();
    // Brings the outline and the drawing links in step after an undo or a
    // redo; true when the outline changed.
    bool RepairAfterUndoRedo(CQKStateUndoNotification const& report);
    // Attached shapes a user's drag already moved in this batch.
    std::vector<IQKDDrawing*>& MovedDrawings() { return m_vMovedDrawings; }

    // Unless the user shaped it, the relation follows its topics.
    void ApplyRelationProperty(CKQRelationDrawing* drawing, IKQRelationPos* position, int mask);

    // --- Topic styles and presets (CKQVozuDevViewControllerStyles.cpp) ---------------------
    // The preset slot of a topic, as the topic data manager sizes it.
    EKQPresetItem GetPresetItemType(IKQBranchPos* position) const;
    // The attributes the user set on a topic itself, which preset changes
    // keep. An ID may be listed twice; a null topic lists nothing.
    bool IsBranchPosHasOwnStyleAttrib(IKQBranchPos* position, EQKDStyleAttribID id) const;
    void MapBranchPosOwnStyleAttrib(IKQBranchPos* position, EQKDStyleAttribID id);
    // Re-masters the topic's drawing and the fonts of its text on the
    // page's preset, keeping what the topic owns; depth 1 the topic alone,
    // more that many levels of its sub-tree.
    void UpdateBranchPosMasterStyle(IKQBranchPos* position, bool progress, int depth);
    // Pours one attribute into a drawing's own style (none: the text only)
    // and, for the font name and colours with `toText`, into the text (only
    // where the whole text has one value of it).
    void InheriteAttributes(IQKRichTextService* text, CQKDStyle* ownStyle, EQKDStyleAttribID id,
                            IQKStyleAttrib* attrib, bool toText);
    // Applies a preset of the document's presets to the page: every topic
    // loses its own formatting. False, with nothing changed, for an ID the
    // document does not know.
    bool SetPreset(int presetID);
    // The preset a theme file gave (applied to the page), or -1.
    int DoLoadPresetFromFile(std::wstring const& path);
    bool DoSavePresetToFile(std::wstring const& path) const;
    int GetCurrentPresetID() const;

    // The change masks (ETopicChange) name which properties of a topic its
    // drawing and its outline row take again; an added topic carries every
    // bit. These bits make the drawing measure and place itself again.
    static constexpr int kTopicGeometryBits = 0x21D030;
    // Carries a topic's kernel state into its drawing and its outline row,
    // redoing what the mask names (CKQVozuDevViewControllerProperties.cpp).
    // A calculator known to link the drawing to this very position is told
    // the position rather than looking it up.
    void ApplyBranchProperty(IKQTopicDrawing* drawing, IKQBranchPos* position, int mask,
                             IKQTopicSizeCalculator const* linkedSizes = nullptr);
    void ApplyBranchProperty(CQKGridControlNode* node, IKQBranchPos* position, int mask);
    void ApplyGridProperty(CQKGridControlNode* node, IKQBranchPos* position, int mask);
    // True while a row takes its properties: the outline's selection
    // reports are then the controller's own doing.
    bool IsApplyingGridProperty() const { return m_bApplyingGridProperty; }

private:
    void ShowAttachedShapes(IKQBranchPos* position, bool visible);
    void PlaceGridNode(CQKGridControlNode* node, IKQBranchPos* position);
    void SetIndicatorCell(CQKGridControlNode* node, int column, int slot, bool shown);
    // The page's own changes counted by undo and redo.
    void CountUndoBalance(EQKStateUndoCommand command);

    bool m_bApplyingGridProperty = false;
    void RestyleOneTopic(IKQBranchPos* position, EKQPresetItem item, EKQPresetItem parentItem,
                         std::vector<std::pair<IKJTask*, std::wstring>>& renames);
    void RemasterDrawingStyle(CQKDDrawing* drawing, IKQBranchPos* position, CQKDStyle* presetStyle);
    void TakeShapePicture(CKQTopicDrawing* drawing, IKQBranchPos* position, EKQPresetItem item, CQKDStyle* presetStyle);
    // The topic whose picture a picture shape without one of the theme's takes; null for none.
    IKQBranchPos* PictureSourceFor(IKQBranchPos* position);
    void InheritFromParent(CKQTopicDrawing* drawing, IKQBranchPos* position, EKQPresetItem item,
                           EKQPresetItem parentItem, CQKDStyle* presetStyle, IQKRichTextService* text);
    bool ShowsThemeProgress() const;

public:
    // --- End of topic styles and presets ---------------------------------------------------

    // --- Inserting topics, brainstorming, background and thumbnail --------------------------
    // (CKQVozuDevViewControllerInsert.cpp, CKQVozuDevViewControllerBackground.cpp)
    // Each insertion is one undo step. A topic beside the selected one, or
    // under it with `subtopic` or when it is the central topic; at the
    // context-menu point with `atPoint`, else where the layout puts it.
    void OnInsertBranch(bool subtopic, bool atPoint);
    void OnInsertCallout();
    // At (x, y) with `usePoint`, else at the context-menu point.
    void OnInsertFloatingTopic(bool usePoint, double x, double y);
    void OnStartBrainStorming();
    void OnEndBrainStorming();
    // The idea text as a floating topic, in columns of ten below the map.
    void OnInsertBrainStormFloat();
    // A new topic takes its preset's style, shows under an open parent, and
    // is selected (in the outline when the user works there) and scrolled to.
    void PostProcessInsertBranchPos(IKQBranchPos* position);
    // The view the user last changed the selection in.
    enum ESelectionSource { kSelectionFromOutline = 1, kSelectionFromMap = 2 };
    int GetSelectionSource() const { return m_nSelectionSource; }
    void SetSelectionSource(int source) { m_nSelectionSource = source; }
    // The topics of the rows selected in the outline become the map's selection.
    void SelectAppropriateMapRows();
    // The rows of the topics selected in the map become the outline's
    // selection, the first one focused.
    void SelectAppropriateGridRows();
    // The outline's marker pictures again, from the current symbol set.
    void LoadAdequateIcons();
    // What the outline reports: its selection, a click on a row's cells,
    // a row opened or closed, an edit ended. Answers 1.
    QKLong OnGridSync(CQKNotificationMessage const& message);
    // A click on an outline row's symbol, note, hyperlink or task
    // information cell acts as the same click on the topic; 0 when the
    // point holds no cell.
    virtual int OnVJGridControlCellClick(unsigned flags, TQKPoint<double> point);
    // The palettes follow the selection; the window's palettes hook in here.
    virtual void DoChangeSelection(bool clear);
    // The topic of the first selected drawing that shows one, or null; with
    // `firstOnly` only the drawing at index 0 counts.
    IKQBranchPos* GetSelectedBranchPos(bool firstOnly) const;

    TQKPoint<double> GetContextMenuPoint() const { return m_ptContextMenu; }
    void SetContextMenuPoint(TQKPoint<double> point) { m_ptContextMenu = point; }
    std::wstring const& GetBrainStormIdea() const { return m_sBrainStormIdea; }
    void SetBrainStormIdea(std::wstring idea) { m_sBrainStormIdea = std::move(idea); }
    int GetBrainStormCount() const { return m_nBrainStormCount; }
    TQKPoint<double> GetBrainStormOrigin() const { return m_ptBrainStormOrigin; }
    TQKSize<double> GetBrainStormCursor() const { return m_szBrainStormCursor; }
    TQKRect<double> GetBrainStormArea() const { return m_rcBrainStormArea; }

    GY_COLOR GetBackgroundColor() const;
    // The page's background colour, one undo step per colour chosen; the
    // map and the page bar's picture are redrawn. Nothing when unchanged.
    void SetBackgroundColor(GY_COLOR colour);
    // False for a plain number (what a page of background kind 0 or of an
    // unknown kind takes from the document): no drawable colour, so the
    // page has no background, where filling with it would paint black.
    bool HasBackgroundColor() const;
    void OnDKDrawBackground(IGYGraphics* graphics, TQKRect<double> const& area, TQKRect<double>& frame) override;
    void FillContextBackground(GYBMContext* bitmap);
    // The page bar's picture of the page, drawn when asked for after a
    // refresh marked it stale: an edit costs no rendering of the map. Null
    // without a draw manager.
    GYBMContext* GetThumbnail();
    bool IsThumbnailStale() const { return m_bThumbnailStale; }
    static constexpr int kThumbnailWidth = 132;
    static constexpr int kThumbnailHeight = 85;
    // The map area a thumbnail shows: the drawings' bounds, widened about
    // their centre to at least 264 x 170 map units.
    static TQKRect<double> ThumbnailArea(TQKRect<double> bounds);

private:
    IKQBranchPos* PageRootBranchPos() const;
    IKQBranchPos* CreateInsertedBranchPos(IKQBranchPos* parent, TQKPoint<double> point, bool defaultPosition,
                                          IKQBranchPos* neighbour, bool callout);
    void RestoreThumbnail(bool wasSuppressed);
    void BeginInsertGroup();
    void EndInsertGroup();

    void RenderThumbnail();
    std::unique_ptr<GYBMContext> m_pThumbnail;
    bool m_bThumbnailStale = true;
    int m_nBrainStormCount = 0;
    TQKPoint<double> m_ptContextMenu{0.0, 0.0};
    TQKPoint<double> m_ptBrainStormOrigin{0.0, 0.0};
    TQKSize<double> m_szBrainStormCursor{0.0, 0.0};
    TQKRect<double> m_rcBrainStormArea{0.0, 0.0, 0.0, 0.0};
    std::wstring m_sBrainStormIdea;
    // The background picture as last loaded, by its ID and path: painting
    // must not read the file again at every repaint.
    GYImage* BackgroundPicture(int id, std::wstring const& path);
    std::unique_ptr<GYImage> m_pBackgroundPicture;
    int m_nBackgroundPictureID = -1;
    std::wstring m_sBackgroundPicturePath;
    // --- End of inserting topics, brainstorming, background and thumbnail -------------------

public:
    // --- Editing the map: deleting, detaching, clearing topic content ---------------------
    // (CKQVozuDevViewControllerDelete.cpp) Each command is one undo step;
    // one that changes nothing leaves no step and no unsaved mark.
    // Deletes the selection: topics with their sub-trees and every relation
    // touching them, relations, shapes and pictures; the central topic
    // loses only its picture when that is the selected part. The outline's
    // way (`outline`, or when the user works there) selects the row at the
    // last deleted row's place afterwards, else the next topic.
    void OnDeleteObject(bool outline);
    bool OnUpdateEditDelete() const;
    // Exactly the central topic is selected (with `textOnly`, not its picture).
    bool IsSelectedTopicMain(bool textOnly) const;
    // Deletes every relation of the topic and of all topics below it.
    void DoDeleteRelationsInChildrens(IKQBranchPos* position);
    // The shape no longer follows its topic.
    void DetachShapeFromBranch(IQKDDrawing* shape);
    void DoDetachConnectedObjects();
    bool IsNeedDetachConnectedObjects() const;
    // The selected topics of level 1 or deeper that are no callouts become
    // floating topics without a branch line.
    void DoDetachTopic();
    bool CanDetachTopic() const;
    // Removes the topic's symbols; opens no undo step of its own.
    void DoDeleteSymbolsInTopic(IKQTopicDrawing* topic);
    // Removes the topic's picture (any ID but -1, clipart picture 0 too).
    void DoDeleteImageInTopic(IKQTopicDrawing* topic);
    // Removes the selected topics' symbols; a topic that showed a
    // completion symbol is set back to 0 % in the same step.
    void DoRemoveMarkerSymbol();
    void DoRemoveEmbImage();
    void DoDeleteTextNote();
    void DoDeleteHyperlink();
    bool IsTopicHasSymbols() const;
    bool IsTopicHasTaskInfo() const;
    bool IsTopicHasTextNotes() const;
    bool IsTopicHasEmbImage() const;
    bool IsTopicHasHyperlink() const;
    bool OnUpdateRemoveHyperlink() const;
    // Drops every topic whose ancestor is listed too, keeping the order;
    // linear in the topics and the levels walked.
    static void RemoveSubItemsFromArray(std::vector<IKQBranchPos*>& topics);
    // The selected drawings, in selection order, that are live.
    std::vector<CQKDDrawing*> SelectedDrawings() const;
    // The topics of the selected topic drawings, in selection order.
    std::vector<IKQBranchPos*> SelectedTopics() const;

    // While one lives the selection is collected once: the page's enablers
    // share its drawings, its topics and the topics' font extremes instead
    // of collecting them again each. For whoever asks many enablers in a
    // row of a selection that stays as it is meanwhile (the menus' facts,
    // gathered once per change); snapshots nest.
    class SelectionSnapshot {
    public:
        explicit SelectionSnapshot(CKQVozuDevViewController const& page);
        ~SelectionSnapshot();
        SelectionSnapshot(SelectionSnapshot const&) = delete;
        SelectionSnapshot& operator=(SelectionSnapshot const&) = delete;

    private:
        friend class CKQVozuDevViewController;
        CKQVozuDevViewController const& m_page;
        SelectionSnapshot const* m_previous;
        std::vector<CQKDDrawing*> m_drawings;
        std::vector<IKQBranchPos*> m_topics;
        // The selected topics' smallest and largest font heights, read on
        // the first question.
        mutable std::optional<std::pair<int, int>> m_heights;
        mutable bool m_heightsRead = false;
    };

    // --- Moving topics in the tree and in depth order (CKQVozuDevViewControllerTree.cpp) ---
    // Fills `selected` (reduced to the tops of sub-trees) and `all` (the
    // page's topics in tree order, the root first); the selection's size.
    int GetSelectedAndSortedBranches(std::vector<IKQBranchPos*>& selected, std::vector<IKQBranchPos*>& all) const;
    bool CanMoveTopicToNextPos() const;
    bool CanMoveTopicToPrevPos() const;
    bool CanIndentTopic() const;
    bool CanOutdentTopic() const;
    // Exchange places with the next (previous) unselected sibling.
    void DoMoveTopicToNextPos();
    void DoMoveTopicToPrevPos();
    // Under the nearest earlier unselected sibling, as its last sub-topic.
    void DoIndentTopic();
    // Next sibling of the former parent, taking the siblings after it.
    void DoOutdentTopic();
    // Depth order of the first selected shape, picture or relation.
    void OnSendToBack();
    void OnBringToFront();
    void OnSendBackward();
    void OnBringForward();
    bool CanChangeDepthOrder() const;

    // --- Sending topics to pages of their own (CKQVozuDevViewControllerSendToPage.cpp) ---
    // The first selected drawing is a topic; alone, neither a callout nor
    // the central topic.
    bool CanSendToNewPage() const;
    // The selected topics that go, each to a page of its own: neither the
    // central topic nor callouts, and none below another that goes.
    std::vector<IKQBranchPos*> BranchesToSend() const;
    // How many go, and the plain text of the one at the index, which names
    // its page; false past the last.
    bool CanSendSelectedBranchesToNewPage(int index, int& count, std::wstring& name) const;
    // The topic's copy with its sub-tree and the relations inside it
    // becomes the target page's central topic, arranged radially; the two
    // link to each other, and only then the topic loses its sub-topics
    // (and their relations to the rest). False, with the target page
    // changed but the topic whole, when the copy could not be made: the
    // caller undoes its step.
    bool SendBranchToNewPage(IKQBranchPos* position, CKQVozuDevViewController* target);

    // --- Levels, arranging, ordering, numbering, navigation (CKQVozuDevViewControllerLevels.cpp)
    static constexpr unsigned kArrangeRadial = 32875;
    static constexpr unsigned kArrangeLeft = 32876;
    static constexpr unsigned kArrangeRight = 32877;
    static constexpr unsigned kArrangeTop = 32878;
    static constexpr unsigned kArrangeBottom = 32879;
    static constexpr unsigned kOrderingFirst = 32899;  // to 32904, sort types 0 to 5
    static constexpr unsigned kOrderingLast = 32904;
    // Shows (or hides) the topic's sub-topics `level` levels down; at the
    // last level with `hideBelow` everything deeper is hidden. A negative
    // level opens the whole sub-tree.
    void ShowBranchAndNodeSubitems(IKQBranchPos* position, bool show, int level, bool hideBelow);
    // On the selected topics, or the central topic with nothing selected.
    void DoTopicsShowSubitems(bool show, int level, bool hideBelow);
    void DoShowAllTopics() { DoTopicsShowSubitems(true, -1, false); }
    void DoCollapseLevel1() { DoTopicsShowSubitems(true, 0, true); }
    void DoCollapseLevel2() { DoTopicsShowSubitems(true, 1, true); }
    void DoCollapseLevel3() { DoTopicsShowSubitems(true, 2, true); }
    void DoExpandTopics() { DoTopicsShowSubitems(true, 0, false); }
    void DoCollapseTopics() { DoTopicsShowSubitems(false, 0, false); }
    // Expands a closed topic, else collapses an open one.
    void OnExpandCollapseTopicLevel();
    // 0 without sub-topics, else 1 + the deepest sub-topic's depth.
    static int CountSubitemsLevel(IKQBranchPos* position);
    // Whether a topic of the sub-tree hides sub-topics it has.
    static bool IsHasClosedBranches(IKQBranchPos* position);
    bool CanShowAllTopics() const;
    bool CanShowTopicsUpToLevel(int level) const;
    bool CanCollapseLevel1() const { return CanShowTopicsUpToLevel(1); }
    bool CanCollapseLevel2() const { return CanShowTopicsUpToLevel(2); }
    bool CanCollapseLevel3() const { return CanShowTopicsUpToLevel(3); }
    bool CanExpandTopics() const;
    bool CanTopicLevelsCollapse() const;
    void OnArrangeMap(unsigned id);
    bool OnUpdateArrangeMenu(unsigned id) const;
    void OnTopicOrdering(unsigned id);
    bool OnUpdateOrderingMenu(unsigned id) const;
    // Queues a full refresh of the topic (the central topic when null) and
    // of every topic below it.
    void UpdateChildTopics(IKQBranchPos* position);
    void OnChangeAutoNumeration();
    bool OnUpdateAutoNumerationMenu() const;
    // The keyboard walk through the visible shapes, pictures and topics,
    // wrapping at the ends.
    void SelectNext();
    void SelectPrevious();
    // (CKQVozuDevViewControllerSelectAll.cpp) Select All on the map: every
    // drawing of the page but topic lines and topic pictures, reported as
    // one selection change. Deselect All: the selection emptied, the
    // palettes and the outline following it. Neither is an undo step.
    void SelectAllOnMap();
    void DeselectAllOnMap();
    bool HasSelectedTopics(bool withRelations) const;
    IKQBranchPos* GetCentralTopic() const;

private:
    // The selected topics, or the central topic with nothing selected.
    std::vector<IKQBranchPos*> TopicsForLevels() const;
    void MoveAmongSiblings(bool forward);
    void ChangeDepthOrder(int order);
    void SelectNeighbourDrawing(bool forward);
    // Deletes one relation drawing with its kernel relation; false when it
    // was gone already.
    bool DeleteRelationDrawing(CQKDDrawing* relation);
    // The kernel bracket of a delete: pictures, topics with their relations,
    // then the other drawings.
    void DeleteParts(std::vector<IKQBranchPos*> const& topics, std::vector<CKQTopicDrawing*> const& pictures,
                     std::vector<CQKDDrawing*> const& others);
    // --- End of editing the map ---------------------------------------------------------------

public:
    // --- Fonts of the selected topics (CKQVozuDevViewControllerFonts.cpp) -------------------
    // Each change is one undo step and one batch of kernel events; it keeps
    // the topic's text, its drawing's own style and the attributes the
    // topic owns in step.
    struct SKQViewCtrlrTopicFontAttrib {
        enum EKind { kName = 0, kHeight = 1, kStyle = 2, kColor = 3, kBackColor = 4 };
        int m_nKind = kName;
        // A name is kept whole, however long.
        std::wstring m_sName;
        // Height in twentieths of a point, or style flags (1 bold, 2
        // italic, 4 underline, 8 strike-out).
        int m_nValue = 0;
        // Text-service order: red in the lowest byte.
        QKULong m_nColor = 0;
    };
    static constexpr int kFontBold = 1;
    static constexpr int kFontItalic = 2;
    static constexpr int kFontUnderline = 4;
    static constexpr int kFontStrikeOut = 8;
    // The font of one topic's drawing, else the one the selected topics
    // share (an empty name, or height -1, when they differ; the style flags
    // all of them have). False with nothing selected, without a topic with
    // text, or when the colours differ.
    bool GetTopicFontAttribute(SKQViewCtrlrTopicFontAttrib& attrib, CKQTopicDrawing* drawing) const;
    // 1 with the value read, else 0 and the output unchanged.
    int GetSelectedTopicFontName(std::wstring& name, CKQTopicDrawing* drawing = nullptr) const;
    int GetSelectedTopicFontHeight(int& height, CKQTopicDrawing* drawing = nullptr) const;
    int GetSelectedTopicFontStyle(int& style, CKQTopicDrawing* drawing = nullptr) const;
    int GetSelectedTopicFontColor(QKULong& colour, CKQTopicDrawing* drawing = nullptr) const;
    int GetSelectedTopicFontBackColor(QKULong& colour, CKQTopicDrawing* drawing = nullptr) const;
    // Sets the font of every selected topic; style flags toggle as the
    // first selected topic has them. 1 when a topic changed.
    int UpdateTopicFontAttribute(SKQViewCtrlrTopicFontAttrib const& attrib);
    int SetSelectedTopicFontName(std::wstring const& name);
    int SetSelectedTopicFontHeight(int height);
    int SetSelectedTopicFontStyle(int style);
    int SetSelectedTopicFontColor(QKULong colour);
    int SetSelectedTopicFontBackColor(QKULong colour);
    // The style bits in the mask become those of `bits` on every character
    // of every selected topic; the other bits stay as each character has
    // them. Set, never toggled: a bold topic given bold stays bold. One
    // undo step; 1 when a topic was there to change.
    int SetSelectedTopicFontTraits(int mask, int bits);
    // Every paragraph of every selected topic's text takes the alignment
    // (0 left, 1 right, 2 centre, 3 justified); characters and their
    // attributes stay. One undo step and one kernel update for the whole
    // selection; 1 when a text changed.
    int SetSelectedTopicsAlignment(int alignment);
    // Bigger Font and Smaller Font: each selected topic to the next size
    // step (8, 9, 10, 11, 12, 14 ... 28, 36, 48, 72 points), a point at a
    // time beyond them. 1 when a topic changed.
    int IncreaseDecreaseSelectedTopicsFontHeight(bool increase);
    // The next height (twentieths of a point) up or down.
    static int NextFontHeight(int height, bool increase);
    // Whether the font commands may act: a topic is selected and no text is
    // being edited.
    bool CanChangeTopicFont() const;
    // Whether every selected topic's font may still grow (no height above
    // 32759 twentieths) or shrink (none at 160 or below); false without a
    // selected topic. One reading of each topic's text.
    bool CanIncreaseDecreaseFontSize(bool increase) const;
    // The smallest and largest font heights of the topics' texts; none
    // when no text tells its height. One reading of each topic's text.
    std::optional<std::pair<int, int>> FontHeightRange(std::vector<IKQBranchPos*> const& topics) const;

    // The font of one topic's text at its first character; false for an
    // empty text.
    bool ReadTopicFont(IKQBranchPos* position, SKQViewCtrlrTopicFontAttrib& attrib) const;

    // --- View commands beyond the map (CKQVozuDevViewControllerView.cpp) ---------------------
    // The task of the page's central topic; null without one.
    IKJTask* GetMainIdeaTask() const;
    // Automatic placement of topics (the check mark of the command).
    bool OnUpdateStickyMode() const;
    void OnChangeStickyMode();
    // Hands the spelling dialog (19) the edited text zone (its edit
    // committed), else every topic's text zone in tree order, and shows it.
    void OnSpelling();
    // Shows the user dictionary (dialog 20).
    void OnUserDictionary();
    // Shows find and replace (dialog 1) once it prepared a search here.
    void OnFindReplace();

    // --- Topic tool tips (CKQVozuDevViewControllerToolTips.cpp) ------------------------------
    // Which task fields a topic shows (IKQBranch::GetTaskFlags).
    static constexpr int kTaskFlagStart = 1;
    static constexpr int kTaskFlagDue = 2;
    static constexpr int kTaskFlagDuration = 4;
    static constexpr int kTaskFlagResources = 8;
    static constexpr int kTaskFlagComplete = 16;
    // "URL: " and the address, ...; a topic link shows the target's path
    // with `withPaths`, else "ID=" and its number. Empty without a link or
    // for one that does not read.
    std::wstring BuildHyperlinkToolTip(IKQBranch* topic, bool withPaths) const;
    // The note's plain text, cut after 200 UTF-16 units (never inside a
    // character) and then "...".
    std::wstring BuildTextNoteToolTip(IKQBranch* topic) const;
    // One line per task field the topic shows, joined by CR LF.
    std::wstring BuildTaskInfoToolTip(IKQBranch* topic) const;
    // The name of the marker symbol the zone shows; empty for another zone.
    static std::wstring BuildIconToolTip(IKQBranch* topic, CQKDActiveZone* zone);
    static std::wstring CutNoteTip(std::wstring const& plain);
    // The tip of an outline cell (note, hyperlink or task information) over
    // the outline; any other cell hides the outline's tip.
    void ShowToolTip(CQKGridCellID const* cell);

private:
    std::wstring ResourceNames(IKJTask* task) const;
    // The hints of the drawing's buttons and icons, and the tips of the
    // row's cells, for what the mask names.
    void ApplyToolTips(IKQTopicDrawing* drawing, IKQBranch* branch, int mask);
    void ApplyGridToolTips(CQKGridControlNode* node, IKQBranchPos* position, IKQBranch* branch, int mask);
    // The note tip of the topic's button on the map when it reads `tip`,
    // else a text of its own: the outline's note cell and the map then
    // hold one text between them.
    CQKSharedText SharedNoteTip(IKQBranchPos* position, std::wstring const& tip) const;

public:
    // --- Map themes on the page (CKQVozuDevViewControllerThemes.cpp) ------------------------
    static constexpr int kFormatTopicDialog = 0;
    static constexpr int kLineFillDialog = 10;
    static constexpr int kIconsDialog = 12;
    static constexpr int kHyperLinkDialog = 5;
    static constexpr int kTaskInfoDialog = 11;
    // Binds the page's styles to the current preset again (preset 0, made
    // current, when the current one is gone); false without presets.
    bool UpdateOwnPreset();
    // The topic's format becomes its kind's style in the page and the
    // current preset; every topic of the kind drops its own format.
    void UpdateBranchPosPreset(IKQBranchPos* position);
    void UpdateRelationPreset(CKQRelationDrawing* relation);
    // Exactly one topic drawing is selected.
    bool CanApplyToCurrentPreset() const;
    void DoApplyToCurrentPreset();
    // The first selected drawing is a topic with a format of its own.
    bool OnUpdateResetToDefault() const;
    // The selected topics drop their own format and take their kind's.
    void DoResetToDefault();
    // The selected objects' formats become the current preset's styles: per
    // level the first selected topic, then the first callout, callout
    // sub-topic, floating topic, floating sub-topic and relation.
    void DoThemeMakeNew();
    // The selected topics are all callouts or all other topics.
    bool OnUpdateTopicFormat() const;
    // Shows the format-topic dialog (dialog 0), when there is one.
    void OnTopicFormat();
    // The callout commands: 33111 to 33114 choose the callout line 0 to 3,
    // 33115 to 33119 the callout style 1 to 5. The enablers answer whether
    // the first selected drawing is a topic whose field holds the command's
    // value; the command sets it on every selected callout (inside the
    // caller's undo group, none of its own) and repaints the selected
    // topics.
    static constexpr unsigned kCalloutLineFirst = 33111;
    static constexpr unsigned kCalloutStyleFirst = 33115;
    static constexpr unsigned kCalloutStyleLast = 33119;
    bool OnUpdateCalloutStyle(unsigned commandID) const;
    bool OnUpdateCalloutLine(unsigned commandID) const;
    void OnCalloutStyle(unsigned commandID);

private:
    CQKDStyle* CurrentPresetStyle(EKQPresetItem item) const;
    void RemasterTopLevelTopics();
    struct FontChange;
    int ApplyFontChanges(std::vector<FontChange>& changes, bool remaster);
    // --- End of fonts of the selected topics --------------------------------------------------

public:
    // --- Pictures of the map in files (CKQVozuDevViewControllerExport.cpp) ---------------
    // One export run: where the files go, their size, and how many were
    // written so far (the second picture of a run is named "Map (2).PNG").
    struct SKQImageExportParams {
        std::wstring m_sBasePath;   // the files' path without extension
        std::wstring m_sExtension;  // "BMP", "JPG", "GIF", "TIFF" or "PNG", any case
        TQKRect<double> m_rcOutput{0.0, 0.0, 0.0, 0.0};
        TQKRect<double> m_rcMargins{0.0, 0.0, 0.0, 0.0};
        int m_nSinglePicture = 1;
        int m_nZoomMode = 0;
        double m_dZoom = 1.0;
        int m_nCounter = 0;
    };
    // What the picture export dialog hands over.
    struct SKQImageExportOptions {
        int m_nObjects = 1;    // 0 the selected drawings, 1 the page, 2 the page and its parts
        int m_nSizeMode = 1;   // 0 in pixels, 1 as a zoom
        int m_nZoomPercent = 100;
        int m_nWidth = 1024;
        int m_nHeight = 768;
        bool m_bCurrentPageOnly = true;
        std::wstring m_sPath;  // without extension
        std::wstring m_sFormat = L"PNG";
    };
    static constexpr double kExportMargin = 10.0;

    // Exports with the dialog's options; 0 on success, 1 on failure, 2 when the
    // user stopped it (what was written is gone).
    // `views` finds the other pages' controllers when all pages go out.
    int DoExportGraphicFile(SKQImageExportOptions const& options, CKQViewManager* views);
    // The same with the picture export dialog's record.
    int DoExportGraphicFile(CKQImExportDlgData const& data, CKQViewManager* views);
    static SKQImageExportOptions ExportOptionsOf(CKQImExportDlgData const& data);
    // Readies the picture export options before the export wizard shows:
    // whether the page has a selection to export. Answers the bounds of
    // what the objects choice exports (the selection for choice 0, else
    // every drawing); an empty rectangle without a draw manager.
    TQKRect<double> PrepareExportGraphicFileData(CKQImExportDlgData& data) const;
    // Fills the picture export dialog's controller before its window opens:
    // the size of what the objects choice exports (remembered while no
    // width is), the document's page count and whether the page has a
    // selection to offer.
    void PrepareExportGraphicFileData(CKQImExportDlgController& dialog) const;
    // The same for dialog 4 of the document's dialog factory; nothing
    // without one.
    void PrepareExportGraphicFileData() const;
    // The command: prepares dialog 4, shows it modally and exports with its
    // options. 1 when the dialog was cancelled (or is missing), with nothing
    // written; else DoExportGraphicFile's answer. A written export is
    // opened (the picture, or the folder of several) when the options ask.
    int DoExportMap2GraphicFile();
    // What opens a written export: the file, or the folder with `folder`.
    // The platform's opener unless replaced (tests record instead).
    using ExportOpener = std::function<bool(std::wstring const& path, bool folder)>;
    void SetExportOpener(ExportOpener opener) { m_exportOpener = std::move(opener); }
    CQKDialogFactory* GetDialogFactory() const;
    // The pictures of this page; the counter after the page, or 0 when a
    // picture could not be made or written.
    int ExportProjectToImages(SKQImageExportParams* params);
    // Every page in page order; 1 when all were written, 0 at the first failure.
    int ExportAllProjectsToImages(SKQImageExportParams* params, CKQViewManager* views);
    // Writes a bitmap to a picture file of the path's extension; false for
    // an empty path, a null bitmap or a file that could not be written.
    static bool SaveGraphicFile(std::wstring const& path, GYBMContext* bitmap, bool upright);
    // The size a zoomed picture of the area gets: the area times the zoom
    // (its own size at 1.0), plus the margins on both axes.
    static TQKRect<double> ZoomedPictureRect(TQKRect<double> const& area, SKQImageExportParams const& params);
    // The n-th file name of a run: "Map.PNG", "Map (2).PNG", ...
    static std::wstring ExportFileName(SKQImageExportParams const& params, int number);
    // The selected drawings and the branch lines whose two ends are selected.
    std::vector<IQKDDrawing*> SelectedDrawingsForExport() const;

private:
    // --- Outline reports (CKQVozuDevViewControllerOutline.cpp) -----------------------------
    void ShowRowSubTopics(int row, bool show);
    void MoveOnAfterRowEdit();
    void ClickTopicButton(int column);
    void StepRowSymbol(int row, int viewColumn, TQKRect<double> const& rect, TQKPoint<double> point);
    // Renders the given drawings (all when null) over the page background
    // into a new bitmap of the size; null when the size is beyond the
    // bitmap limits.
    std::unique_ptr<GYBMContext> RenderExportPicture(TQKRect<double> const& size, TQKRect<double> const& margins,
                                                     TQKRect<double> const& area,
                                                     std::vector<IQKDDrawing*> const* only);
    bool WriteNextPicture(SKQImageExportParams* params, GYBMContext* bitmap);
    bool ExportPartPictures(SKQImageExportParams* params);
    ExportOpener m_exportOpener;
    // --- End of pictures of the map in files -------------------------------------------------

protected:
    // Empties the batch's change sets.
    void PreProcessEvents();
    void PostProcessEvents();

private:
    // --- Batch refresh steps ---
    struct QueuedTopic {
        IKQBranchPos* position;
        QKULong mask;
    };
    bool IsAutoNumbering() const;
    std::vector<QueuedTopic> QueuedTopicsByID(QKULong bits) const;
    std::vector<IKQBranchPos*> AddedInTreeOrder() const;
    void PostProcessBranchPosDel();
    void PostProcessRelationPosDel();
    void PostProcessBranchPosAdd();
    void PostProcessRelationPosAdd();
    void PostProcessBranchPosUpdate();
    void PostProcessRelationPosUpdate();
    void CreateTopicDrawingOf(IKQBranchPos* position);
    void AddGridRow(IKQBranchPos* position, int index);
    CQKGridControlNode* AddSubItemWithKeptIDs(IKQBranchPos const& position, CQKGridControlNode& under, int index);
    void RemoveGridRow(IKQBranchPos* position);
    void MoveGridRow(IKQBranchPos* position);
    void DeleteTopicDrawing(IKQBranchPos* position);
    IKQBranchPos* TaskTopicOnPage(IKJTask* task) const;
    // What most handlers do: or a mask into the entry of the event's topic,
    // position or task's topic.
    QKLong QueueTopicChange(KernelEvent* event, QKULong mask);
    QKLong QueuePositionChange(KernelEvent* event, QKULong mask);
    QKLong QueueTaskChange(KernelEvent* event, QKULong mask);
    void MapSubTopicLines(IKQBranchPos* position);
    void MapRelationEnds(IKQRelationPos* position);

    void SetHearing(bool on);
    void HandPicturesToDrawManager();
    template <class Manager>
    Manager* KernelManager() const;
    void ConfigureOutline();
    void BuildOutlineColumns();
    void CopyPresetStyles();
    void TakePresetStyle(CQKDStyle* pageStyle, CQKDStyle* presetStyle) const;
    void CreateGridTextEditor();
    TopicTextEditor* NewTopicTextEditor(CQKBroadcaster* owner) const;

    std::vector<GridColumn> m_vGridColumns;
    CKQVozuDevDrawKernel* m_pDrawKernel = nullptr;
    CKQGridKernel* m_pGridKernel = nullptr;
    IKQClipartPane* m_pClipartView = nullptr;
    IKJProject* m_pProject = nullptr;
    std::map<IKQAttachedObjectPos*, QKULong> m_mapChangedAttached;
    // Hashed: a bracket that makes thousands of topics queues each of them
    // a dozen times or more; every reader sorts what it takes (by ID or tree).
    std::unordered_map<IKQBranchPos*, QKULong> m_mapChangedBranchPos;
    // Topics whose sub-topics' lines this pass queued already: a pass
    // changes no tree (its handlers only queue), so their sub-topics are
    // the same at every later move or resize of the topic in it.
    std::unordered_set<IKQBranchPos*> m_setSubTopicLinesQueued;
    std::map<IKQRelationPos*, QKULong> m_mapChangedRelationPos;
    TopicTextEditor* m_pMapTextEditor = nullptr;
    TopicTextEditor* m_pGridTextEditor = nullptr;
    std::map<EKQPresetItem, CQKDStyle*> m_mapPresetStyles;
    CQKRowsComparator* m_pRowsComparator = nullptr;
    QKULong m_bUndoRedoDone = 0;
    QKULong m_bNotUpdateThumbnail = 0;
    QKULong m_bLoadFile = 0;
    QKULong m_bNewFile = 1;
    QKULong m_bEnterDown = 0;
    // The key whose press ran a command, until its release.
    QKLong m_nCommandKey = -1;
    QKULong m_bLoading = 0;
    double m_dTempSplitPercent = -1.0;
    int m_nLoadFlags = 0;
    TQKPoint<double> m_ptTempScrollPos{-1.0, -1.0};
    QKULong m_bDrawUpdate = 0;
    QKULong m_bRenumber = 0;
    CKQViewData* m_pOwner = nullptr;
    // Looked up by pointer; the file write sorts its rows by object ID.
    std::unordered_map<IKQBranchPos*, CQKGridControlNode*> m_mapGridNodes;
    std::unordered_map<IQKDDrawing const*, IKQBranchPos*> m_posByDrawing;
    std::unordered_map<CQKGridControlNode const*, IKQBranchPos*> m_posByNode;
    // The drawing lookup as it was before the last undo or redo switched
    // the record, for drawings the switch removed.
    std::unordered_map<IQKDDrawing const*, IKQBranchPos*> m_posByDrawingBeforeUndo;
    // The IDs of rows taken away, given back when their topics' rows are
    // made again (an undo or redo that brings the topics back).
    KQOutlineRowIDs m_removedRowIDs;
    std::vector<IQKDDrawing*> m_vMovedDrawings;
    std::map<QKLong, KernelHandler> m_kernelHandlers;
    std::map<CQKDDrawKernelEventEnum, DrawHandler> m_drawHandlers;

    // --- The page record in the document (CKQVozuDevViewControllerStore.cpp) ----------------
public:
    // Background kinds of the record: 3 a colour follows, 2 an int
    // follows, 1 a bitmap follows (older files only); any other kind takes
    // the document's background colour.
    static constexpr int kBackgroundColorKind = 3;
    static constexpr int kBackgroundMarkKind = 2;
    static constexpr int kBackgroundBitmapKind = 1;
    static constexpr int kBackgroundColorProperty = 305;
    // Load-flag masks: a zoom follows, a scroll position follows.
    static constexpr int kLoadZoomFlag = 2;
    static constexpr int kLoadScrollFlag = 4;
    static constexpr double kMinLoadZoom = 0.05;
    static constexpr double kMaxLoadZoom = 4.0;

    // The IDs a read found, by table, each already translated to an
    // object of the right class in this document; AfterSerialize turns
    // them into the page's maps and empties them.
    struct LoadTables {
        std::map<int, int> topicDrawings;
        std::map<int, int> relationDrawings;
        std::map<int, int> gridNodes;
        std::map<EKQPresetItem, int> presetStyles;
        std::map<int, int> styleOwners;
        std::map<int, std::vector<int>> ownAttributes;
        std::map<int, std::pair<std::vector<int>, TQKPoint<double>>> attachedDrawings;
        bool IsEmpty() const;
    };

    // Writes the page's view state when the archive stores, else reads it
    // (a damaged record sets the archive's error).
    void Serialize(CQKArch& ar) override;
    // After the whole document was read: links the page's drawings, rows
    // and styles to its topics and readies its editors. Nothing when storing.
    void AfterSerialize(CQKArch* ar);
    LoadTables const& GetLoadTables() const { return m_loadTables; }
    int GetLoadProjectID() const { return m_nLoadProjectID; }
    int GetNoScrollOnSelect() const { return m_nNoScrollOnSelect; }
    void SetNoScrollOnSelect(int on) { m_nNoScrollOnSelect = on; }
    int GetBackgroundKind() const { return m_nBackgroundKind; }
    void SetBackgroundKind(int kind) { m_nBackgroundKind = kind; }
    double GetLoadZoom() const { return m_dLoadZoom; }
    int GetPageIndex() const { return m_nPageIndex; }
    int GetUndoRedoBalance() const { return m_nUndoRedoBalance; }
    void SetUndoRedoBalance(int balance) { m_nUndoRedoBalance = balance; }

private:
    QKLong AnswerDrawKernel(CQKDrawKernelNotificationMessage& message);
    void AnswerFloatingMode(CQKDrawKernelNotificationMessage& message);
    bool AnswerTopicImageZone(CQKDrawKernelNotificationMessage& message);
    // The topic drawing the drawing is attached to (its address), 0 when none.
    QKParam AttachedTopicDrawing(IQKDDrawing const* drawing) const;
    bool OnPageKey(CQKNotificationKey const& key);
    bool SelectNeighbour(QKLong key);
    // Tab: the next drawing of the list (the one before with Shift), past
    // relations, wrapping; false when nothing was selected.
    bool SelectNextDrawing(bool forward);
    int AskFocusedPane() const;

    void WriteRecord(CQKArch& ar);
    void ReadRecord(CQKArch& ar);
    void ReadBackground(CQKArch& ar);
    void ResolvePresetStyles();
    // A topic whose drawing a read linked, with what the link found out
    // about it, so that what follows need not look it up again.
    struct ResolvedTopic {
        int positionID;
        IKQBranchPos* position;
        IKQTopicDrawing* drawing;
        IKQBranch* topic;
        // Null when the drawing is not ours and the data was not looked up.
        CVJMTopicData* data;
    };
    struct ResolvedTopics {
        // In the order of the positions' IDs, as PlacedTopicsByID gives them.
        std::vector<ResolvedTopic> byID;
        // False when a drawing was read for more than one topic.
        bool ownDrawings = true;
    };
    ResolvedTopics ResolveTopicDrawings();
    void ApplyLoadedTopicProperties(std::vector<ResolvedTopic> const& topics, IKQTopicSizeCalculator const* linkedSizes);
    // ApplyBranchProperty and ApplyGridProperty with the position's topic
    // already found; the latter is false when the row was left as it was.
    void ApplyBranchProperty(IKQTopicDrawing* drawing, IKQBranchPos* position, IKQBranch* branch, int mask,
                             IKQTopicSizeCalculator const* linkedSizes);
    bool ApplyGridProperty(CQKGridControlNode* node, IKQBranchPos* position, IKQBranch* branch, int mask);
    void MeasureTopicTextsAhead(std::span<ResolvedTopic const> topics) const;
    void ResolveRelationDrawings();
    // Gives the rows that placing left as they were (their topic has no task).
    // A row of a topic resolved already takes its position and data from
    // there: both tables are in the order of the positions' IDs.
    std::vector<std::pair<IKQBranchPos*, CQKGridControlNode*>> ResolveGridNodes(ResolvedTopics const& topics);
    void RefreshOutlineHeader();
    void FillSymbolCell(CQKGridControlNode* node, IKQBranch* branch);
    // LoadAdequateIcons for the rows given only.
    void LoadAdequateIcons(std::span<std::pair<IKQBranchPos*, CQKGridControlNode*> const> rows);
    void RelinkTopicHyperlink(IKQBranch* topic);

    LoadTables m_loadTables;
    int m_nNoScrollOnSelect = 0;
    int m_nSelectionSource = kSelectionFromMap;
    int m_nViewMode = kViewModeNotSet;
    mutable SelectionSnapshot const* m_pSelectionSnapshot = nullptr;
    // Set while one view's selection is copied to the other.
    bool m_bInSelectionSync = false;
    // Set while a levels command shows or hides sub-topics: the map lays
    // itself out once at its end, so the outline's rows, opened or closed
    // to follow it, ask the map for nothing.
    bool m_bShowingLevels = false;
    int m_nBackgroundKind = kBackgroundColorKind;
    int m_nPageIndex = -1;
    int m_nUndoRedoBalance = 0;
    double m_dLoadZoom = 0.0;
    int m_nLoadProjectID = -1;
    // The candidates of PictureSourceFor by tree level, found once per restyle.
    std::optional<std::map<int, std::vector<IKQBranchPos*>>> m_pictureSources;
public:
    // --- Copy, cut and paste of branches, pictures into the map ------------------------------
    // (CKQVozuDevViewControllerCopy.cpp, CKQVozuDevViewControllerPaste.cpp,
    // CKQVozuDevViewControllerClipboard.cpp, CKQVozuDevViewControllerPictures.cpp)
    // The clipboard the commands use: the process's one unless a test gave its own.
    void SetClipboardController(IQKClipboardController* clipboard) { m_pClipboard = clipboard; }
    IQKClipboardController* GetClipboard() const;
    // Writes the branch record of the drawings (topics with their
    // sub-trees, the relations between them, free shapes and pictures).
    // With `picture` it also renders them (within 4,096 pixels a side);
    // the outline of the copied topics is appended to the two texts.
    void CollectAllCopyData(std::vector<CQKDDrawing*> const& selection, CQKArch* arch,
                            std::unique_ptr<GYBMContext>* picture, std::wstring& text, std::wstring& rtf);
    // Reads one record below the target as one undo step; false, with
    // nothing changed and no step, when the record is damaged anywhere.
    bool PasteBranchesInTreeItem(CQKArch* arch, TQKPoint<double> const* point, IKJTreeItem* target,
                                 std::vector<CQKDDrawing*>& pasted, bool reuse);
    // The target is the first selected topic, else the page's root (then
    // only the point places the topics).
    bool PasteBranches(void const* data, unsigned long size, TQKPoint<double> const* point,
                       std::vector<CQKDDrawing*>& pasted, bool reuse);
    // Duplicates the drawings below the target through a record.
    bool CopyPast(std::vector<CQKDDrawing*> const& selection, IKJTreeItem* target, TQKPoint<double> const* point,
                  std::vector<CQKDDrawing*>& pasted);
    static void AddSubItemsID(IKQBranchPos* position, std::vector<int>& ids);
    // Appends the indented outline of the topic and its sub-topics (tab
    // per level, CR LF per line, a note as a line of its own).
    void FormTreeOutline(std::wstring& plainText, std::wstring& richText, IKQBranchPos* topic, unsigned level) const;
    // The attachment reference points of the topic and of all below it
    // become their positions plus the offset.
    void RecalcArrayOfAttachings(IKQBranchPos* position, TQKPoint<double> const& offset);

    // False when the record did not reach the clipboard.
    bool DoCopy();
    // One undo step; deletes only what reached the clipboard.
    void DoCut();
    void DoPaste();
    bool CanCopy() const;
    bool CanCut() const;
    bool CanPaste() const;
    // Whether the clipboard offers what the view (0 the map, 1 the outline) takes.
    bool CanPaste(int viewKind);
    // The text whole becomes one new topic (plain text too is cut at 64,000
    // characters, never inside a surrogate pair).
    void PasteText(std::wstring const& text, TQKPoint<double> const* point, bool fromDrop, bool toMap, bool isRTF);
    static constexpr std::size_t kMaxPastedText = 64000;
    static std::wstring CutPastedText(std::wstring text);
    // The paste point: the right click that opened the map's context menu.
    void SetPastePoint(std::optional<TQKPoint<double>> point) { m_pastePoint = point; }

    // Puts a bitmap into the topic, or onto the map as a free picture; with
    // `keep` the document's picture list takes the bitmap.
    void PasteBitmap(std::shared_ptr<GYBMContext> bitmap, TQKPoint<double> const* point, CKQTopicDrawing* topic,
                     bool keep, bool asSubTopic);
    // Insert Picture: a file into the selected topic, else a free picture
    // (at the context-menu point with `atClickPoint`). False when the file
    // is no picture.
    bool DoImportGraphicFile(std::wstring const& path, bool atClickPoint);
    // A new sub-topic of the parent showing the picture, with no text and
    // margins of 2 around the picture; the new topic, or null.
    IKQBranchPos* PasteImageAsSubTopic(IKQBranchPos* parent, int imageID);
    // Paste of a clipart picture: into the selected topics by ID, else (or
    // with no topic selected) a free picture; false when the ID names no
    // picture.
    bool PasteClipart(int imageID, TQKPoint<double> const* point);
    bool DoInsertImage(std::wstring const& path, TQKPoint<double> const* point);
    CQKDDrawing* CreateDrawingFromImage(std::shared_ptr<GYBMContext> const& bitmap, TQKPoint<double> const* point);
    static constexpr double kMaxFreePictureSide = 300.0;
    static constexpr double kPasteCascadeStep = 10.0;
    // The largest side of a copy's picture, in pixels.
    static constexpr double kMaxCopyPictureSide = 4096.0;

private:
    struct CopyPlan;
    void PlanCopy(std::vector<CQKDDrawing*> const& selection, CopyPlan& plan, std::wstring& text, std::wstring& rtf);
    void CollectTopicStyles(CopyPlan& plan, std::vector<CQKDStyle*>& copies);
    std::unique_ptr<GYBMContext> RenderCopyPicture(CopyPlan const& plan);
    struct PasteMaps;
    void ApplyPastedTopics(CKQBranchRecord const& record, PasteMaps& maps, bool toRoot, TQKPoint<double> const* point);
    void ApplyPastedPictures(CKQBranchRecord& record, PasteMaps& maps, bool reuse);
    void PlaceFreeDrawings(PasteMaps& maps, TQKPoint<double> const* point, bool cacheStoodIn);
    bool IsSourceDocument(CKQBranchRecord const& record) const;
    TQKPoint<double> ViewCentre() const;
    CQKDDrawing* AddFreePicture(std::shared_ptr<GYBMContext> const& bitmap);
    void PasteBitmapIntoTopic(GYBMContext const& bitmap, TQKPoint<double> const* point, CKQTopicDrawing* topic,
                              bool asSubTopic);
    // A picture on the topic by the drop area under it: the topic's picture
    // (beside the text on the side the area names), its shape's background
    // or a new picture sub-topic, as one undo step. pictureFor answers the
    // picture's ID in the list the place takes (the background pictures
    // when asked for a background), or -1: then nothing changes.
    bool PutPictureOnTopic(CKQTopicDrawing* topic, int area, bool asSubTopic,
                           std::function<int(bool background)> const& pictureFor);
    std::int64_t ClipboardChangeCount() const;
    void SelectAndReveal(std::vector<CQKDDrawing*> const& drawings);

    IQKClipboardController* m_pClipboard = nullptr;
    std::optional<TQKPoint<double>> m_pastePoint;
    // The paste cache: what the image sections of the last record read
    // produced, valid only for that record (its clipboard change count).
    std::int64_t m_nLastPasteChangeCount = -1;
    std::int64_t m_nPasteCacheChangeCount = -1;
    std::map<int, int> m_mapPasteImageIDs;
    std::map<int, int> m_mapPasteBGImageIDs;
    std::map<int, int> m_mapPasteRasterIDs;
    std::map<int, int> m_mapPasteTopicImages;
    std::map<int, int> m_mapPasteTopicBGImages;
    std::vector<int> m_vPasteVectorDrawings;
    double m_dLastPasteOffset = 0.0;
    double m_dLastPictureOffset = 0.0;
    // The can-paste cache: the answer for a view kind at a change count.
    bool m_bCanPasteCache = false;
    int m_nCanPasteView = 0;
    std::int64_t m_nCanPasteChangeCount = -1;
    // --- End of copy, cut and paste ---------------------------------------------------------
};
