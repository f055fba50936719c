#pragma once
// The view of one drawing kernel and the manager of its drawings: a view
// the application's host view shows, the list of top-level drawings, the
// layers with the current layer that receives new drawings, and the update
// bracket of the kernel. Changes made inside the bracket are one undo step;
// the repaints they ask for are collected and delivered, once each and in
// order, when the outermost bracket closes.

#include <functional>
#include <memory>
#include <map>
#include <tuple>
#include <unordered_set>
#include <vector>

#include "CQKEventManagerT.h"
#include "CQKSubstrateInplaceEdit.h"
#include "CQKUpdaterBase.h"
#include "CQKView.h"
#include "QKDDefaultViewService.h"
#include "QKDDrawKernelEvent.h"
#include "QKDDrawingStorage.h"
#include "QKDLayerManager.h"
#include "QKDShapeFormatData.h"
#include "TQKDState.h"

class CQKDDrawing;
class CQKDObjectMarks;
class CQKDReadRoots;
class CQKPrintingProperties;
class CQKDLayer;
class CQKDSelectionManager;
class CQKDShape;
class CQKCustomInplaceEdit;
class CQKDState;
class CQKDStateManager;
class CQKDStyleManager;
class CQKDWYSIWYGManager;
class GYBMContext;
class IQKDBackgroundDrawListener;
class IQKDDrawing;
class IQKDStockImageProvider;

// An in-place edit the draw manager is asked to begin: at a point of the
// zone, or at a caret position (-1: the whole text).
struct SQKDEditRequest {
    bool atPoint = false;
    TQKPoint<double> point{0.0, 0.0};
    QKLong position = -1;
};

class CQKDDrawManagerProp : public TQKDPropT<CQKDDrawManagerProp, CQKDLayerManagerProp>, public CQKDDrawingStorageProp {
public:
    CQKDLayerRef m_currentLayer;

    auto Own() const { return std::tie(m_drawings, m_currentLayer); }
};

class IQKDVFRasterImagesManager;

class CQKDDrawManager : public CQKView,
                        public CQKDDrawingStorage,
                        public CQKEventManagerT<CQKDDrawKernelEventEnum>,
                        public CQKDLayerManager,
                        public CQKUpdaterBase,
                        public CQKSubstrateInplaceEdit {
    QK_DECLARE_RTTI(CQKDDrawManager);

public:
    explicit CQKDDrawManager(Context* context);
    ~CQKDDrawManager() override;
    static CQKObjectT<ClassID const*>* Create(Context* context) { return new CQKDDrawManager(context); }

    // Object and record.
    QKLong GetID() const override { return CQKDLayerManager::GetID(); }
    CQKStateUndoObjectData* data_x() override { return CQKStateUndoObject::data_x(); }
    CQKStateUndoObjectData const* data_x() const override { return CQKStateUndoObject::data_x(); }
    CQKStateUndoObjectData* CreateDataPrototype() const override { return new CQKDDrawManagerProp; }
    // The drawing list, the layers, then the current layer.
    using CQKDLayerManager::Serialize;
    using CQKDDrawingStorage::Serialize;
    void Serialize(CQKArch* archive) override;
    // Every drawing and every layer goes, undoably.
    void DoDelete() override;
    QKLong OnNotify(CQKBroadcaster const* source, CQKNotification* n) override;
    void AfterCreate() override {}
    void BeforeDestroy() override {}

    // Manager of the store.
    void GetObjectCreatePtrList(FactoryMap& factories) override;
    // A new drawing space: its state manager and a first, current layer.
    void InitManager() override;
    // A loaded drawing space: what was read forms a tree of drawings under
    // the top-level list and the layers, and drawings listen again to what
    // they listened to.
    void AfterLoading() override;
    // A copy brings what its shape and vector drawings need.
    void PreCopy(CQKPreCopyObjectList<ClassID const*>& list) override;
    // Pasted drawings are linked again; shape and vector drawings join the
    // current layer.
    void AfterPaste(std::vector<int>& newIDs, std::map<int, int> parameters) override;
    // Counts a drawing read with a style ID to resolve, so that the repair
    // after the read, which resolves those it meets, knows whether any is
    // left outside its trees.
    void NoteReadStyleID() { ++m_readStyleIDs; }
    // Called every so many drawings while AfterLoading repairs and restores
    // what a read brought, which on a big page takes about a second: the
    // reader passes its archive's pulse, so that its progress keeps moving.
    // Empty when no read is under way.
    void SetReadPulse(std::function<void()> pulse) { m_readPulse = std::move(pulse); }

    // Top-level drawings: the list, their layer and their owner go together.
    void drAdd(CQKDDrawing* drawing) override;
    bool drRemove(CQKDDrawing* drawing) override;
    bool drDelete(CQKDDrawing* drawing) override;
    void drClear() override;
    void drAttach(CQKDDrawing* drawing);
    void drDetach(CQKDDrawing* drawing);
    // Top-level drawings removed between the two leave the list and their
    // layers together when the outermost batch ends, in one pass per list:
    // deleting thousands of topics removed them one by one, shifting the
    // rest of the list each time. Until then the lists still hold them
    // (their owner and layer are already gone). Re-adding one of them ends
    // the wait for all.
    void BeginRemovalBatch() { ++m_removalBatch; }
    void EndRemovalBatch();
    // A new drawing of the class, made top-level; null for a class that is
    // no drawing.
    CQKDDrawing* CreateDrawing(ClassID const* record);
    // A free path segment for a drawing tool to take: always a Bezier
    // segment, whatever class is named, since a Bezier bends into every
    // segment the tools draw. It stays in the store and joins no list; null
    // when the store makes none.
    CQKDShape* CreateShape(ClassID const* record);
    // The kernel makes no text drawings of its own: null.
    virtual CQKDDrawing* CreateTextDrawing(QKLong kind, QKULong cursor);
    IQKDDrawing* iCreateTextDrawing(QKLong kind, QKULong cursor);
    // Hit tests over the visible, active layers, the last layer first.
    CQKDActiveZone* MouseOn(TQKPoint<double> const& point) override;
    CQKDActiveZoneRefs MouseOn(TQKRect<double> const& rect) override;

    // The drawing shown marked under a dragged one.
    void SetOverlappedDrawing(CQKDDrawing* drawing);
    void iSetOverlappedDrawing(IQKDDrawing* drawing);
    CQKDDrawing* GetOverlappedDrawing() const { return m_overlapped; }
    IQKDDrawing* iGetOverlappedDrawing() const;
    bool IsOverlapped(CQKDDrawing const* drawing) const { return drawing != nullptr && drawing == m_overlapped; }
    bool iIsOverlapped(IQKDDrawing const* drawing) const;

    // Hit order is painting order reversed: the last layer first and, in a
    // layer, the last drawing first; hidden layers are passed over.
    CQKDDrawing* FindDrawingByPos(TQKPoint<double> point, bool skipSelected, ClassID const* record) const;
    CQKDDrawing* FindNonSelectedDrawingByPos(TQKPoint<double> point) const;
    CQKDDrawing* FindNonSelectedDrawingByRect(TQKRect<double> rect) const;
    IQKDDrawing* iFindDrawingByPos(TQKPoint<double> point, bool skipSelected, ClassID const* record) const;
    IQKDDrawing* iFindNonSelectedDrawingByRect(TQKRect<double> rect) const;

    // Selection, through the selection manager (nothing without one).
    void ClearSelection();
    void SelectDrawing(CQKDDrawing* drawing);
    void DeselectDrawing(CQKDDrawing* drawing);
    // Everything, as one change of the selection.
    void SelectAllDrawings();
    void UpdateAllSelectedShapeDrawings();
    // The rubber band of an area selection, in content units; the old and
    // the new band are repainted.
    void SetSelectionRect(TQKRect<double> const& rect);
    TQKRect<double> const& GetSelectionRect() const { return m_selectionRect; }

    // Notification listeners of the view and listeners of the event queue
    // register alike.
    using CQKView::AddListener;
    using CQKView::RemoveListener;
    using CQKEventManagerT<CQKDDrawKernelEventEnum>::AddListener;
    using CQKEventManagerT<CQKDDrawKernelEventEnum>::RemoveListener;

    // Draw-kernel events. An event is delivered at once unless a delivery
    // runs, when it joins that delivery; the veto of a move's end is
    // always answered before this returns.
    void AddEvent(CQKDDrawKernelEvent* event, bool flush);
    void AddEvent(CQKDDrawKernelEvent* event) { AddEvent(event, !IsFlushing()); }
    // A gesture's event: its handlers' changes are one undo step.
    void AddEventInUndoGroup(CQKDDrawKernelEvent* event);
    // Accepted even while a delivery runs (it joins that delivery).
    void AddEventNow(CQKDDrawKernelEvent* event);

    // Zoom and scrolling. Flag 4 zooms out; an empty rectangle is a click
    // that zooms by a tenth.
    static constexpr unsigned kZoomOut = 4;
    static constexpr double kScrollMargin = 10.0;
    void ZoomToRect(TQKRect<double> rect, unsigned flags);
    void ScrollToRect(TQKRect<double> rect, bool centre, bool animated);
    void iScrollToDrawing(IQKDDrawing* drawing, bool inViewUnits, bool animated);
    double GetZoomX() const { return GetViewTool()->m_ZoomX; }
    double GetZoomY() const { return GetViewTool()->m_ZoomY; }
    // Content units and the host's pixels; see the definitions.
    void PixelsToUnits(TQKPoint<double> const& point, TQKPoint<double>& out) const;
    void UnitsToPixels(TQKPoint<double> const& point, TQKPoint<double>& out) const;
    void PixelsToUnits(TQKRect<double> const& rect, TQKRect<double>& out) const;
    void PixelsToUnits(TQKRect<double> const& frame, TQKPoint<double> const& point, TQKPoint<double>& out) const;
    void UnitsToPixels(TQKRect<double> const& frame, TQKPoint<double> const& point, TQKPoint<double>& out) const;
    void PixelsToUnits(TQKRect<double> const& frame, TQKRect<double> const& rect, TQKRect<double>& out) const;
    void UnitsToPixels(TQKRect<double> const& frame, TQKRect<double> const& rect, TQKRect<double>& out) const;

    // Painting: the background, every visible layer with its second pass,
    // the preview clones, then the rubber band.
    void OnDraw(IGYGraphics* graphics, TQKRect<double> const& rect) override;
    virtual void DrawMap(IGYGraphics* graphics, TQKRect<double> const* clip);
    void OnAttach() override;
    // The host's service, or the defaults of a view without one.
    IQKViewService* ViewService() const;

    // Printing and rendering into bitmaps.
    void OnGetMaxPages(int& pages) override;
    void OnBeginPrintDocument() override;
    void OnEndPrintDocument() override;
    void OnPrint(QKLong page, IGYGraphics* graphics) override;
    TQKRect<double> GetPrintingBound() const;
    bool DoClipTextRect(TQKRect<double> const& in, TQKRect<double>& out) const;
    void ReanimateTextCoordinates(TQKRect<double> const& in, TQKRect<double>& out) const;
    // Fits the content into the page less the margins, centred; false (the
    // device untouched) when there is no scale to fit with.
    bool ScaleContext(IGYGraphics* graphics, TQKRect<double> const& page, TQKRect<double> const& content,
                      TQKRect<double> const& margins);
    // Renders the content (the drawings' bounds when bounds is null) into
    // the bitmap, fitted into it less the margins. drawn collects the
    // drawings that meet the content; only, when given, limits what paints.
    void FillBMContext(GYBMContext* bitmap, TQKRect<double> const& margins, bool selectedOnly,
                       TQKRect<double> const* bounds, std::vector<IQKDDrawing*>* drawn,
                       std::vector<IQKDDrawing*> const* only);
    void DrawMapToBitmap(IGYGraphics* graphics, TQKRect<double> const& clip, bool selectedOnly,
                         std::vector<IQKDDrawing*>* drawn, std::vector<IQKDDrawing*> const* only);
    TQKPoint<double> GetPrintScale() const { return m_printScale; }
    TQKPoint<double> GetPrintTranslation() const { return m_printTranslation; }
    TQKRect<double> GetPrintArea() const { return m_printArea; }
    TQKRect<double> GetHeaderRect() const { return m_headerRect; }
    TQKRect<double> GetFooterRect() const { return m_footerRect; }
    // The paper the printer offers and the scaling mode of the job (0 fits
    // the map to the page); the application sets them.
    void SetPaperSize(TQKSize<double> size) { m_paperSize = size; }
    void SetPrintScalingMode(int mode) { m_printScalingMode = mode; }
    // The document's printing properties, unless the host sets its own.
    CQKPrintingProperties const* GetPrintingProperties() const;
    void SetPrintingProperties(CQKPrintingProperties const* properties) { m_printingProperties = properties; }

    // --- Input (QKDDrawManagerInput.cpp) ----------------------------------------
    // Pointer events reach the current interaction state in drawing units;
    // presses first commit a running text edit, and presses, releases and
    // double clicks outside the visible content are dropped.
    int OnMouseMove(TQKPoint<double> point, unsigned flags, int count) override;
    int OnMouseEnter(TQKPoint<double> point, unsigned flags, int count) override;
    // The states hear the exit at the last pointer position seen.
    int OnMouseExit(TQKPoint<double> point, unsigned flags, int count) override;
    int OnMouseLBDown(TQKPoint<double> point, unsigned flags, int count) override;
    int OnMouseLBUp(TQKPoint<double> point, unsigned flags, int count) override;
    int OnMouseRBDown(TQKPoint<double> point, unsigned flags, int count) override;
    int OnMouseRBUp(TQKPoint<double> point, unsigned flags, int count) override;
    int OnMouseDblClick(TQKPoint<double> point, unsigned flags, int count) override;
    int OnMouseRBDragged(TQKPoint<double> /*point*/, unsigned /*flags*/, int /*count*/) override { return 0; }
    // Escape (53) ends a drawing gesture, a drawing tool or the relation
    // tool, and reports it (ResetState).
    int OnKeyUp(QKLong key, unsigned flags) override;
    // A typed character opens the first selected drawing's text editor.
    int OnChar(QKLong character, unsigned flags) override;
    static constexpr QKLong kKeyEscape = 53;
    // Whether a typed character starts an edit: graphic characters, told
    // apart without the locale; everything above Latin-1 does.
    static bool IsTypingCharacter(QKLong character);
    // The modifier keys (1 Shift, 2 Control, 4 Option, 8 Command) of the
    // last move.
    QKULong GetKeyModifiers() const { return m_keyModifiers; }
    void SetKeyModifiers(QKULong modifiers) { m_keyModifiers = modifiers; }
    // The last pointer position the view reported, if any.
    bool GetLastPointer(TQKPoint<double>& point) const;

    // States and tools.
    CQKDState* GetState() const;
    void EnableHandScroll(bool on);
    void EnableZoomBox(bool on);
    // Whether a live drag and a user drag trade places at the point; the
    // application's draw manager says when.
    virtual bool IsChangeState(TQKPoint<double> const& point);
    virtual void DoUserDrag_Initialize() {}
    virtual void DoUserDrag_Finalize() {}
    virtual void DoUserDrag_Move(unsigned /*flags*/, TQKPoint<double> const& /*point*/) {}
    virtual void DoUserDrag_LBUp(unsigned /*flags*/, TQKPoint<double> const& /*point*/) {}
    // Drops the unfinished shape of a drawing-tool state and returns to
    // Nothing.
    void ResetDrawingTool();

    // The live preview: clones of the selected drawings (or of the zone's
    // drawing) that a drag moves; the bracket stays open until it stops.
    // Returns the clone's zone that is to follow the pointer, if any.
    virtual CQKDActiveZone* StartWYSIWYGMode(CQKDActiveZone* zone);
    virtual void StopWYSIWYGMode();

    // In-place editors, registered by ID; the first under an ID stays.
    void AddInplaceEdit(int id, CQKCustomInplaceEdit* editor);
    CQKCustomInplaceEdit* GetInplaceEdit(int id) const;
    void SetActiveInplaceEdit(CQKCustomInplaceEdit* editor) override;
    void SetFocus() override { CQKView::SetFocus(); }
    CQKDActiveZone* GetActiveTextZone() const { return m_activeTextZone; }
    // Opens the drawing's editor over a text zone, at a point or typing a
    // character (-1: the whole text selected); null when it has none.
    virtual CQKCustomInplaceEdit* DoBeginEdit(CQKDActiveZone* zone, TQKPoint<double> const& point);
    virtual CQKCustomInplaceEdit* DoBeginEdit(CQKDActiveZone* zone, QKLong character);

    // The tool tip of the zone under the pointer (notifications 21, 22).
    static constexpr QKLong kShowToolTip = 21;
    static constexpr QKLong kHideToolTip = 22;
    void ShowToolTip();
    void HideToolTip();

    // The document's store of the bitmaps of vector pictures; vector
    // drawings take it.
    void SetRasterImagesManager(IQKDVFRasterImagesManager* images) { m_rasterImages = images; }
    IQKDVFRasterImagesManager* GetRasterImagesManager() const { return m_rasterImages; }
    // The application's special images (IQKDStockImageProvider numbers).
    void SetSpecialImageProvider(IQKDStockImageProvider* provider) { m_specialImages = provider; }
    GYBMContext* GetSpecialImageFromZV(int id) const;
    // While drawings are rendered into a bitmap every drawing that meets
    // the clip paints, whatever the view's dirty region.
    void SetOffscreenRendering(bool on) { m_offscreen = on; }
    bool IsOffscreenRendering() const { return m_offscreen; }

    // Layers.
    CQKDLayer* CreateLayer();
    // Refuses the last layer and foreign ones; the layer's drawings go with it.
    bool DeleteLayer(CQKDLayer* layer);
    bool SetCurrentLayer(CQKDLayer* layer);
    CQKDLayer* GetCurrentLayer() const;

    // The managers it works with.
    void EnableSelection();
    void DisableSelection();
    bool IsSelectionEnabled() const { return m_selectionManager != nullptr; }
    void EnableWYSIWYG();
    void DisableWYSIWYG();
    bool IsWYSIWYGEnabled() const { return m_wysiwygManager != nullptr; }
    // Set while the preview of a move or resize runs: hits go to the
    // preview's clones first.
    bool IsInWYSIWYGMode() const { return m_inEditMode; }
    void SetInEditMode(bool on) { m_inEditMode = on; }
    CQKDSelectionManager* GetSelectionManager() const { return m_selectionManager; }
    CQKDWYSIWYGManager* GetWYSIWYGManager() const { return m_wysiwygManager; }
    CQKDStateManager* GetStateManager() const { return m_stateManager.get(); }
    CQKDStyleManager* GetStyleManager() const;
    void SetBackgroundListener(IQKDBackgroundDrawListener* listener) { m_backgroundListener = listener; }
    IQKDBackgroundDrawListener* GetBackgroundListener() const { return m_backgroundListener; }

    // Repaints: a rectangle in content units, or the whole view for null.
    // Inside the bracket the rectangle waits for the bracket to close.
    void InvalidateRect(TQKRect<double> const* rect, bool now);
    void LockUpdate() { m_updateLocked = true; }
    void UnlockUpdate() { m_updateLocked = false; }
    bool IsUpdateLocked() const { return m_updateLocked; }
    bool IsPrinting() const;
    // The bounds of every visible top-level drawing (only the selected ones
    // when asked), (0, 0, 0, 0) for none.
    TQKRect<double> GetAllDrawingsBoundRect(bool selectedOnly = false) const;
    // Zoomed bounds of the drawings, offered to the listeners, become the
    // content frame.
    void UpdateContentFrame();
    void UnitsToPixels(TQKRect<double> const& rect, TQKRect<double>& out) const;
    std::vector<TQKRect<double>> const& GetPendingInvalidations() const { return m_pending; }
    bool IsContentChanged() const { return m_contentChanged; }

    // --- Shape drawing tools ----------------------------------------------------
    // The look of the next shape a drawing tool makes: mid grey lines of
    // width 2, a translucent light grey solid fill, no arrows.
    void InitLastShapeDrawingStyle();
    CQKDShapeFormatData const& GetLastShapeFormat() const { return m_lastShapeFormat; }
    void SetLastShapeFormat(CQKDShapeFormatData const& format) { m_lastShapeFormat = format; }
    // The drawing tool in use (0 none, 1 line, 2 rectangle, 3 ellipse,
    // 4 spline) and whether the page is being rendered into a bitmap.
    int GetDrawingTool() const { return m_drawingTool; }
    // The cursor follows the tool.
    void SetDrawingTool(int tool);
    bool IsRenderingToBitmap() const { return m_renderingToBitmap; }
    void SetRenderingToBitmap(bool on) { m_renderingToBitmap = on; }

protected:
    void OnBeginUpdate() override;
    void OnEndUpdate() override;
    void OnCancelUpdate() override;

    CQKStateUndoManager* GetKernelUndoManager() const;
    CQKDDrawManagerProp const& Props() const { return Read<CQKDDrawManagerProp>(); }
    CQKDDrawingStorageProp const* ListRecord() const override
    {
        return static_cast<CQKDDrawManagerProp const*>(data_x());
    }
    CQKDDrawingStorageProp* ListRecordForChange() override { return static_cast<CQKDDrawManagerProp*>(data_x()); }
    // Puts the editor under the ID (null empties it) and answers the one it
    // displaced; the host's registrations are the caller's.
    CQKCustomInplaceEdit* PutInplaceEdit(int id, CQKCustomInplaceEdit* editor);

private:
    using StateHandler = void (CQKDState::*)(unsigned, TQKPoint<double> const&);
    // A button event for the current state, when it lies in the visible
    // content; a press commits a running edit first.
    int PassButton(StateHandler handler, TQKPoint<double> const& point, unsigned flags, bool press);
    bool IsInVisibleContent(TQKPoint<double> const& point) const;
    void NotePointer(TQKPoint<double> const& point);
    CQKCustomInplaceEdit* OpenEditor(CQKDActiveZone* zone, SQKDEditRequest const& request);
    void FlushPendingInvalidations();
    bool IsOurs(CQKDDrawing const* drawing) const;
    // Walks the visible layers in hit order until the test accepts one.
    template <class Test>
    CQKDDrawing* FindInHitOrder(Test const& test) const;
    template <class Test>
    CQKDDrawing* FindInHitOrderAt(TQKPoint<double> const& point, Test const& test) const;
    void DrawBackground(IGYGraphics* graphics, TQKRect<double> const& area, TQKRect<double>& frame);
    void DrawSelectionBand(IGYGraphics* graphics);
    // The layer new drawings join: the current one, else the first (made
    // when there is none).
    CQKDLayer* LayerForNewDrawing();
    // Lists read from a store form a tree of drawings: see AfterLoading.
    // The number of drawings in the trees whose read style ID it resolved.
    std::size_t RepairReadDrawings();
    // Each read top-level drawing in the first layer that lists it, or the
    // layer it names (else the one for new drawings) when none lists it;
    // the layers' other entries that name no drawing of ours dropped.
    void PlaceReadRootsInLayers(CQKDReadRoots& roots, std::size_t idBound);
    // From the roots down, each drawing's lists repaired (RepairReadLists)
    // and its zones linked (LinkRepairedZones: the drawings' restore must
    // close the walk) and, with `resolveStyles`, its read style ID resolved
    // first; the number of those resolved. With `readRoots` (the roots of
    // a read) each root is first made ours (AdoptReadRoot) and the layer it
    // names is taken as the walk holds it.
    std::size_t RepairTreesBelow(std::vector<CQKDDrawing*> roots, CQKDObjectMarks& seen, bool resolveStyles,
                                 CQKDStateManager* stateManager, CQKDReadRoots* readRoots = nullptr);
    // A top-level drawing of a read: owned by this manager and linked to it.
    void AdoptReadRoot(CQKDDrawing* drawing);
    // Takes the drawings a removal batch gathered out of the list and the layers.
    void FlushBatchedRemovals();

    // Areas to repaint when the bracket closes; at most this many.
    static constexpr std::size_t kMostPendingAreas = 256;
    std::vector<TQKRect<double>> m_pending;
    CQKDShapeFormatData m_lastShapeFormat;
    int m_drawingTool = 0;
    bool m_renderingToBitmap = false;
    bool m_updateLocked = false;
    bool m_inEditMode = false;
    bool m_contentChanged = false;
    bool m_noScrollOffset = false;
    std::unique_ptr<CQKDStateManager> m_stateManager;
    CQKDSelectionManager* m_selectionManager = nullptr;
    CQKDWYSIWYGManager* m_wysiwygManager = nullptr;
    IQKDBackgroundDrawListener* m_backgroundListener = nullptr;
    IQKDStockImageProvider* m_specialImages = nullptr;
    IQKDVFRasterImagesManager* m_rasterImages = nullptr;
    CQKDDrawing* m_overlapped = nullptr;
    QKULong m_keyModifiers = 0;
    TQKRect<double> m_selectionRect;
    TQKPoint<double> m_printTranslation{0.0, 0.0};
    TQKPoint<double> m_printScale{1.0, 1.0};
    TQKRect<double> m_printArea;
    TQKRect<double> m_headerRect;
    TQKRect<double> m_footerRect;
    TQKSize<double> m_paperSize{612.0, 792.0};
    int m_printScalingMode = 0;
    CQKPrintingProperties const* m_printingProperties = nullptr;
    mutable CQKDDefaultViewService m_defaultViewService;
    bool m_offscreen = false;
    // Set by AfterPaste for the AfterLoading that closes the same read.
    bool m_pasteDone = false;
    // Drawings read since the last AfterLoading with a style ID to resolve
    // (NoteReadStyleID); a read that failed may leave more.
    std::size_t m_readStyleIDs = 0;
    std::function<void()> m_readPulse;
    // Gives the read's pulse once every kDrawingsPerReadPulse calls, counted by `done`.
    void PulseRead(std::size_t done) const;
    std::map<int, CQKCustomInplaceEdit*> m_inplaceEdits;
    CQKDActiveZone* m_activeTextZone = nullptr;
    TQKPoint<double> m_lastPointer{0.0, 0.0};
    bool m_pointerSeen = false;
    // StartWYSIWYGMode opened the bracket StopWYSIWYGMode closes.
    bool m_previewBracket = false;
    // Open removal batches and the drawings they removed (see BeginRemovalBatch).
    int m_removalBatch = 0;
    std::unordered_set<CQKDDrawing const*> m_batchRemoved;
};
