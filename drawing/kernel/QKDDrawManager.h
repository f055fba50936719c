#pragma once
// The view of one drawing kernel and the manager of its drawings: a view
// the application's host view shows, the list of top-level drawings, the
// layers with the current layer that receives new drawings, and the update
// bracket of the kernel. Changes made inside the bracket are one undo step;
// the repaints they ask for are collected and delivered, once each and in
// order, when the outermost bracket closes.

#include <memory>
#include <map>
#include <tuple>
#include <unordered_set>
#include <vector>

#include "CQKUpdaterBase.h"
#include "CQKView.h"
#include "QKDDrawingStorage.h"
#include "QKDLayerManager.h"
#include "QKDShapeFormatData.h"

class CQKDDrawing;
class CQKDLayer;
class CQKDSelectionManager;
class CQKDStateManager;
class CQKDStyleManager;
class CQKDWYSIWYGManager;
class GYBMContext;
class IQKDBackgroundDrawListener;
class IQKDDrawing;
class IQKDSpecialImageProvider;

// An in-place edit the draw manager was asked to begin: at a point of the
// zone, or at a caret position (-1: the whole text).
struct SQKDEditRequest {
    CQKDActiveZone* zone = nullptr;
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

class CQKDDrawManager : public CQKView, public CQKDDrawingStorage, public CQKDLayerManager, public CQKUpdaterBase {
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

    // Top-level drawings: the list, their layer and their owner go together.
    void drAdd(CQKDDrawing* drawing) override;
    bool drRemove(CQKDDrawing* drawing) override;
    bool drDelete(CQKDDrawing* drawing) override;
    void drClear() override;
    void drAttach(CQKDDrawing* drawing);
    void drDetach(CQKDDrawing* drawing);
    // A new drawing of the class, made top-level; null for a class that is
    // no drawing.
    CQKDDrawing* CreateDrawing(ClassID const* record);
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

    // Selection: the drawing's flag follows the selection.
    void SelectDrawing(CQKDDrawing* drawing);
    void DeselectDrawing(CQKDDrawing* drawing);

    // Input as far as the drawings ask for it: the modifier keys held
    // (1 Shift, 2 Control, 4 Option, 8 Command) and in-place editing.
    QKULong GetKeyModifiers() const { return m_keyModifiers; }
    void SetKeyModifiers(QKULong modifiers) { m_keyModifiers = modifiers; }
    virtual void DoBeginEdit(CQKDActiveZone* zone, TQKPoint<double> const& point);
    virtual void DoBeginEdit(CQKDActiveZone* zone, QKLong position);
    std::vector<SQKDEditRequest> const& GetEditRequests() const { return m_editRequests; }

    // The document's store of the bitmaps of vector pictures; vector
    // drawings take it.
    void SetRasterImagesManager(IQKDVFRasterImagesManager* images) { m_rasterImages = images; }
    IQKDVFRasterImagesManager* GetRasterImagesManager() const { return m_rasterImages; }
    // The application's special images (IQKDSpecialImageProvider numbers).
    void SetSpecialImageProvider(IQKDSpecialImageProvider* provider) { m_specialImages = provider; }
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
    // The bounds of every visible top-level drawing, (0, 0, 0, 0) for none.
    TQKRect<double> GetAllDrawingsBoundRect() const;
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
    void SetDrawingTool(int tool) { m_drawingTool = tool; }
    bool IsRenderingToBitmap() const { return m_renderingToBitmap; }
    void SetRenderingToBitmap(bool on) { m_renderingToBitmap = on; }

protected:
    void OnBeginUpdate() override;
    void OnEndUpdate() override;
    void OnCancelUpdate() override;

    CQKStateUndoManager* GetKernelUndoManager() const;
    CQKDDrawManagerProp const& Props() const { return Read<CQKDDrawManagerProp>(); }

private:
    void FlushPendingInvalidations();
    bool IsOurs(CQKDDrawing const* drawing) const;
    // The layer new drawings join: the current one, else the first (made
    // when there is none).
    CQKDLayer* LayerForNewDrawing();
    // Lists read from a store form a tree of drawings: see AfterLoading.
    void RepairReadDrawings();
    // From the roots down, each drawing's lists repaired (RepairReadLists).
    static void RepairTreesBelow(std::vector<CQKDDrawing*> roots, std::unordered_set<CQKDObject const*>& seen);

    std::vector<TQKRect<double>> m_pending;
    CQKDShapeFormatData m_lastShapeFormat;
    int m_drawingTool = 0;
    bool m_renderingToBitmap = false;
    bool m_updateLocked = false;
    bool m_contentChanged = false;
    bool m_noScrollOffset = false;
    std::unique_ptr<CQKDStateManager> m_stateManager;
    CQKDSelectionManager* m_selectionManager = nullptr;
    CQKDWYSIWYGManager* m_wysiwygManager = nullptr;
    IQKDBackgroundDrawListener* m_backgroundListener = nullptr;
    IQKDSpecialImageProvider* m_specialImages = nullptr;
    IQKDVFRasterImagesManager* m_rasterImages = nullptr;
    CQKDDrawing* m_overlapped = nullptr;
    QKULong m_keyModifiers = 0;
    bool m_offscreen = false;
    // Set by AfterPaste for the AfterLoading that closes the same read.
    bool m_pasteDone = false;
    std::vector<SQKDEditRequest> m_editRequests;
};
