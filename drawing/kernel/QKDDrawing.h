#pragma once
// The abstract base of every drawing: an active zone (its geometry is the
// drawing's), an ordered list of child drawings, the owner of its own
// zones (handles, buttons, text areas), a member of a layer and the user of
// a style. Everything undo must restore lives in the record; the listener
// links (to the style, the attached drawings and the zones) are rebuilt
// from it after undo, redo, loading and pasting.
//
// The sources follow the drawing's concerns: QKDDrawing.cpp (children,
// zones, layer, style, text, painting and hit tests), QKDDrawingGeometry.cpp
// (moves, handles, marks and outline points), QKDDrawingNotify.cpp (what
// the drawing hears, undo and deletion), QKDDrawingStore.cpp (archive form,
// re-linking and copying) and QKDDrawingInterface.cpp (IQKDDrawing).

#include <functional>
#include <tuple>
#include <unordered_set>
#include <vector>

#include "IQKDDrawing.h"
#include "IQKStyleContainer.h"
#include "QKDActiveZone.h"
#include "QKDDrawingFields.h"
#include "QKDDrawingStorage.h"
#include "QKDSharedFields.h"
#include "QKDStyle.h"

class CQKCustomInplaceEdit;
class CQKDDrawManager;
class CQKDLayer;
class CQKDObjectMarks;
class CQKInplaceEditBaseData;
class CQKDStyleManager;
class IGYGraphics;

// The base fields lie in a block the record's copies share (QKDDrawingFields.h);
// the zone base (origin, size) is what a move writes.
class CQKDDrawingProp : public TQKDPropT<CQKDDrawingProp, CQKDActiveZoneProp>, public CQKDDrawingStorageProp {
public:
    TQKDSharedFields<CQKDDrawingFields> m_base;

    auto Own() const { return std::tie(m_drawings, m_base); }
};

class CQKDDrawing : public CQKDActiveZone,
                    public CQKDDrawingStorage,
                    public virtual IQKDDrawing,
                    public IQKStyleContainer {
    QK_DECLARE_RTTI(CQKDDrawing);

public:
    using ZoneRefs = decltype(CQKDDrawingFields::m_zones);

    // The resize handles by side bit (EnableResizing's mask).
    static constexpr unsigned kResizeLeft = 1, kResizeRight = 2, kResizeTop = 4, kResizeBottom = 8;
    static constexpr unsigned kResizeRT = 16, kResizeRB = 32, kResizeLB = 64, kResizeLT = 128;
    static constexpr unsigned kResizeAll = 255;
    static constexpr double kInitialMargin = 1.0;

    explicit CQKDDrawing(Context* context) : CQKDActiveZone(context) {}

    // --- Object -----------------------------------------------------------
    void Init() override;
    CQKStateUndoObjectData* data_x() override { return CQKStateUndoObject::data_x(); }
    CQKStateUndoObjectData const* data_x() const override { return CQKStateUndoObject::data_x(); }
    CQKStateUndoObjectData* CreateDataPrototype() const override { return new CQKDDrawingProp; }
    using CQKDActiveZone::Serialize;
    using CQKDDrawingStorage::Serialize;
    // The zone part, the children, visible, alignment, custom style, style
    // ID, layer and zones.
    void Serialize(CQKArch* archive) override;
    // Deletes zones, custom style and children and leaves the container.
    // The drawings below are deleted deepest first, each list from its last
    // entry, each by its own Delete: a drawing announces its deletion after
    // the drawings below it (the one asked first still goes first).
    void DoDelete() override;
    // Brings the listener links back in line with the restored record.
    void OnUndoRedo(EQKUndoObjectEventType type) override;
    QKLong OnNotify(CQKBroadcaster const* source, CQKNotification* n) override;
    // The owner reference alone (no zone listener handling); the global
    // origins of the drawing, its zones and children follow.
    void SetOwner(CQKDObject* owner) override;
    CQKDDrawing* GetDrawing() const override { return const_cast<CQKDDrawing*>(this); }
    CQKDDrawing* AsDrawing() override { return this; }

    // --- Context ------------------------------------------------------------
    virtual CQKDDrawManager* GetDrawManager() const;
    // The list the drawing stands in: its parent's children or the draw
    // manager's top-level drawings; null when none.
    virtual CQKDDrawingStorage* GetDrawingStorage() const;
    // A child reports the layer of its top-level ancestor.
    virtual CQKDLayer* GetLayer() const;
    virtual void MoveToLayer(CQKDLayer* layer);
    void SetLayerProp(CQKDLayer* layer);
    // Whether `drawing` is this drawing or one of its owners.
    bool IsSelfOrAncestor(CQKDDrawing const* drawing) const;
    // A new drawing of the same class made like this one, not attached
    // anywhere; null when the store cannot make the class.
    virtual CQKDDrawing* Clone();

    // --- Selection, visibility, modes ---------------------------------------
    virtual bool IsSelected() const { return m_selected; }
    virtual void Select();
    virtual void Deselect();
    // Kept by the draw manager's selection.
    void SetSelectedFlag(bool selected) { m_selected = selected; }
    virtual bool IsVisible() const;
    // Each shows or hides the drawings below it too: a walk calls their own
    // Show or Hide, deepest first, which then stop at themselves, so each
    // drawing tells its listeners after those below it, as it always did.
    virtual void Show();
    virtual void Hide();
    virtual bool IsInWYSIWYGMode() const { return m_wysiwyg; }
    virtual void SetWYSIWYGMode(bool on) { m_wysiwyg = on; }
    virtual void SetAfterDeselect(bool on) { m_afterDeselect = on; }
    // Marks the drawing under the pointer that a listener accepted; the
    // drawing paints itself highlighted while it is set.
    virtual bool IsHighlighted() const { return m_highlighted; }
    virtual void SetHighlighted(bool on) { m_highlighted = on; }
    virtual bool IsAfterDesect() const { return m_afterDeselect; }
    // An override answers from state whose changes move the state
    // generation (layers' hit indexes keep the answer).
    virtual bool HasPreStage() const { return m_preStage; }
    double GetInvalidateMargin() const { return m_margin; }
    TQKPoint<double> GetResizeRemainder() const { return m_remainder; }

    // --- Z-order within the layer -------------------------------------------
    void SendToForeground() override;
    void SendToBackground() override;
    virtual void IncreasePosition(unsigned n);
    virtual void DecreasePosition(unsigned n);
    void SetPosBeforeOtherDrawing(CQKDDrawing* other);

    // --- Children -----------------------------------------------------------
    // Refuses null, this drawing, its ancestors and its own children.
    void drAdd(CQKDDrawing* drawing) override;
    bool drRemove(CQKDDrawing* drawing) override;
    bool drDelete(CQKDDrawing* drawing) override;
    // Deletes every drawing below, deepest first (see DoDelete).
    void drClear() override;
    virtual void drAttach(CQKDDrawing* drawing);
    virtual void drDetach(CQKDDrawing* drawing);
    virtual void addToAttachings(CQKDDrawing* drawing);
    virtual void addToAttachedTo(CQKDDrawing* drawing);
    virtual void deleteFromAttachings(CQKDDrawing* drawing);
    virtual void deleteFromAttachedTo(CQKDDrawing* drawing);
    std::vector<CQKDDrawingRef> const& GetAttachings() const { return BaseProps().m_attachings; }
    std::vector<CQKDDrawingRef> const& GetAttachedTo() const { return BaseProps().m_attachedTo; }
    virtual QKLong GetAlignment() const { return BaseProps().m_alignment; }
    void SetAlignment(QKLong alignment);
    virtual bool CanAlign(QKLong alignment);

    // --- Zones --------------------------------------------------------------
    virtual CQKDActiveZone* CreateActiveZone(QKULong cursor, ClassID const* zoneClass);
    virtual void azAttach(CQKDActiveZone* zone);
    virtual void azDetach(CQKDActiveZone* zone);
    virtual unsigned azSize() const { return static_cast<unsigned>(BaseProps().m_zones.size()); }
    virtual bool azEmpty() const { return BaseProps().m_zones.empty(); }
    virtual CQKDActiveZone* azGet(unsigned position) const;
    virtual int azFind(CQKDActiveZone const* zone) const;
    virtual CQKDActiveZone* azFindByClassID(ClassID const* zoneClass) const;
    virtual void azPutToBegin(CQKDActiveZone* zone);
    virtual void azPutToEnd(CQKDActiveZone* zone);
    virtual void azPutToPos(CQKDActiveZone* zone, unsigned position);
    virtual bool azQueryCanOffset(CQKDActiveZone* /*zone*/) { return true; }
    ZoneRefs::const_iterator azBegin() const { return BaseProps().m_zones.begin(); }
    ZoneRefs::const_iterator azEnd() const { return BaseProps().m_zones.end(); }
    ZoneRefs::const_reverse_iterator azRBegin() const { return BaseProps().m_zones.rbegin(); }
    ZoneRefs::const_reverse_iterator azREnd() const { return BaseProps().m_zones.rend(); }
    virtual void CreateFreeClicableZone(bool /*flag*/) {}
    virtual void SetUpClicableZone(CQKDActiveZone* /*zone*/) {}
    virtual void OnZoneClick(CQKDActiveZone* /*zone*/) {}
    // The editor of a text zone and the data it edits; none by default.
    virtual CQKCustomInplaceEdit* GetInplaceEditForActiveZone(CQKDActiveZone* /*zone*/) { return nullptr; }
    virtual CQKInplaceEditBaseData* GetInplaceEditData() { return nullptr; }
    virtual double GetPreferredTextAZWidth() { return 0.0; }

    // --- Style --------------------------------------------------------------
    // The custom style, else the shared style by ID, else the default style
    // (also for an ID that names no live style); null only without a
    // style manager.
    virtual CQKDStyle* GetStyle(bool customOnly) const;
    virtual void SetStyle(CQKDStyle* style);
    virtual QKLong GetStyleID() const { return BaseProps().m_styleID; }
    virtual void SetStyleID(QKLong id);
    // Makes the custom style (a style inheriting from the current one) on
    // first use.
    virtual CQKDStyle* GetCustomStyle();
    virtual void RemoveCustomStyle();

    // --- Text (held by a child text drawing) ---------------------------------
    virtual QKLong GetTextLength() const;
    virtual wchar_t const* GetText() const;
    virtual void SetText(wchar_t const* text);

    // --- Painting, invalidation, hit tests -----------------------------------
    virtual void Draw(IGYGraphics* graphics, TQKRect<double> const* clip, bool usePreStage);
    virtual bool CanDrawSelf(TQKRect<double> const* clip);
    virtual void DrawSelf(IGYGraphics* graphics) = 0;
    virtual void PreDrawSelf(IGYGraphics* /*graphics*/) {}
    virtual void InvalidateSelf();
    // This drawing and, if it is visible, those below it; the walk below
    // calls each drawing's own Invalidate, which then stops at itself.
    virtual void Invalidate();
    virtual void AdjustInvalidateRect(TQKRect<double>& /*rect*/) {}
    virtual CQKDActiveZone* PreMouseOn(TQKPoint<double> const& /*point*/) { return nullptr; }
    CQKDActiveZone* MouseOn(TQKPoint<double> const& point) override;
    CQKDActiveZoneRefs MouseOn(TQKRect<double> const& rect) override;
    // Where MouseOn(point) and IsPointInBound can answer at all: the layer's
    // hit index skips a drawing whose reach misses the point, so a class that
    // answers further out (handles drawn outside, a wide stroke) widens this.
    // False when no finite rectangle holds it (the drawing is always tested).
    virtual bool GetHitReach(TQKRect<double>& reach) const;

    // --- Geometry and handles ---------------------------------------------------
    // Each announces the change to the drawing's listeners (not while its
    // broadcaster is delivering, nor while it is hidden).
    void SetOrigin(TQKPoint<double> const& origin) override;
    void SetSize(TQKSize<double> const& size) override;
    void SetAngle(double radians) override;
    void mOffset(TQKPoint<double> const& delta) override;
    virtual void mSetSize(TQKPoint<double> const& size);
    virtual TQKSize<double> GetObjectMinSize() const { return TQKSize<double>(2.0, 2.0); }
    virtual bool EnableResizeSide(ClassID const* zoneClass, unsigned mask);
    virtual void EnableResizing(unsigned mask);
    virtual void DisableResizing() { EnableResizing(0); }
    // The sides whose handles the drawing's restore after a read enables
    // (EnableResizing's mask), or kResizeAsRead when the restore leaves
    // the handles as read. The repair of the read then sets each handle as
    // it adopts the zone, so that the restore makes only the missing ones
    // rather than walking every zone of the page again.
    static constexpr unsigned kResizeAsRead = ~0u;
    virtual unsigned ResizeMaskOnRestore() const { return kResizeAsRead; }
    virtual void ResetZones();
    virtual void OnResizeLeft(double dx, bool proportional);
    virtual void OnResizeRight(double dx, bool proportional);
    virtual void OnResizeTop(double dy, bool proportional);
    virtual void OnResizeBottom(double dy, bool proportional);
    virtual void OnResizeLT(double dx, double dy, bool proportional);
    virtual void OnResizeRT(double dx, double dy, bool proportional);
    virtual void OnResizeLB(double dx, double dy, bool proportional);
    virtual void OnResizeRB(double dx, double dy, bool proportional);
    virtual void DrawActivePoint(IGYGraphics* graphics, TQKPoint<double> const& point, double zoom, double size);
    virtual void DrawControlPoint(IGYGraphics* graphics, TQKPoint<double> const& point, double zoom, double size);
    virtual void DrawControlLine(IGYGraphics* graphics, TQKPoint<double> const& from, TQKPoint<double> const& to,
                                 double zoom);
    void DrawAttachLine(IGYGraphics* graphics);
    void AdjustInvalidateRectForAttached(TQKRect<double>& rect);
    static TQKPoint<double> GetPointOnRect(TQKRect<double> const& rect, TQKPoint<double> const& point);
    static TQKPoint<double> GetPointOnRoundRect(TQKRect<double> const& rect, TQKPoint<double> const& radii,
                                                TQKPoint<double> const& point);
    static TQKPoint<double> GetPointOnEllipse(TQKRect<double> const& rect, TQKPoint<double> const& point);

    // --- Store and copies --------------------------------------------------------
    // Listens again to its style, its zones and children do the same. The
    // walk below calls each drawing's own restore (a class may add to it),
    // which then stops at itself.
    void RestoreSerializedData(CQKDStateManager* stateManager) override;
    // After the references of a load or paste are bound: the style ID read
    // names a live style of this store, or the default style (0).
    // True when there was one to resolve.
    bool ResolveReadStyleID();
    // Global origins of the drawing, its zones and children after it moved
    // or changed owner.
    void UpdateGlobalOrigins() { PlaceTree(false); }
    // The same from CQKDPlaceRepair's run: each one placed owes its place no
    // more, so the run passes it by. Only the run may settle: a zone still on
    // the waiting list with its debt cleared would not tell the list when it
    // is destroyed.
    void SettleGlobalOrigins() { PlaceTree(true); }
    // Adds what a copy of the drawing needs besides itself: its zones, its
    // custom style and its children (and theirs), each child by its own
    // PreCopy, which a class extends (see the walk in the source).
    virtual void PreCopy(CQKPreCopyObjectList<ClassID const*>& list);
    using CQKDActiveZone::assign;
    virtual CQKDDrawing& assign(CQKDDrawing const& other);
    CQKDDrawing& operator=(CQKDDrawing const& other);
    // One step of making what a store read into a tree: entries of the
    // zone and child lists that name nothing, a deleted object, this
    // drawing or an object met before in the walk (`seen`: repeats and
    // cycles) are dropped; every kept entry gets this drawing as owner and
    // the kept children are attached and appended to `children`. With
    // `zoneOwners` (the origins of this drawing and its owners, nearest
    // last; `steps` as for UpdateGlobalOrigins) each kept zone is placed on
    // the page while the step holds it.
    void RepairReadLists(CQKDObjectMarks& seen, std::vector<CQKDDrawing*>& children,
                         std::vector<TQKPoint<double>> const* zoneOwners = nullptr, std::size_t steps = 0);
    // The step after RepairReadLists, while the walk still holds the zones
    // and the other broadcasters: the zones listen again as stored and the
    // drawing leaves every style but its own, which the
    // RestoreSerializedData that closes the same read then skips. Links are
    // sets, so the order in which they are made leaves them the same, and
    // between the walk and that restore nothing adds a style to a drawing
    // or changes the style it uses. (The style is joined in that restore
    // still: a style's set takes its drawings fastest in the order of the
    // store, which the walk's breadth-first order is not.)
    void LinkRepairedZones(CQKDStateManager* stateManager);

    // --- IQKDDrawing and IQKStyleContainer --------------------------------------
    ClassID const* iGetClassID() const override { return GetClassID(); }
    bool iIsKindOf(ClassID const* record) const override { return IsKindOf(record); }
    QKLong iGetID() const override { return GetID(); }
    QKULong iGetCursor() const override { return GetCursor(); }
    IQKDDrawing* iClone() override { return Clone(); }
    void iDelete() override;
    bool iIsSelected() const override { return IsSelected(); }
    void iSelect() override { Select(); }
    void iDeselect() override { Deselect(); }
    bool iIsVisible() const override { return IsVisible(); }
    void iShow() override { Show(); }
    void iHide() override { Hide(); }
    bool iIsActive() const override { return IsActive(); }
    void iSetActive(bool active) override { SetActive(active); }
    void iEnable() override { Enable(); }
    void iDisable() override { Disable(); }
    void iEnableResizing(unsigned mask) override { EnableResizing(mask); }
    void iDisableResizing() override { DisableResizing(); }
    void iSetSize(TQKSize<double> const& size) override { SetSize(size); }
    void iSetOrigin(double x, double y) override { SetOrigin(TQKPoint<double>(x, y)); }
    void iOffset(TQKPoint<double> const& delta) override { Offset(delta); }
    void iSetAngle(double radians) override { SetAngle(radians); }
    TQKPoint<double> iGetOrigin() const override { return GetOrigin(); }
    TQKSize<double> iGetSize() const override { return GetSize(); }
    double iGetAngle() const override { return GetAngle(); }
    TQKPoint<double> iGetGlobalOrigin() const override { return GetGlobalOrigin(); }
    IQKStyle* iGetStyle(bool customOnly) const override { return GetStyle(customOnly); }
    void iSetStyle(IQKStyle* style) override;
    IQKStyle* iGetCustomStyle() override { return GetCustomStyle(); }
    void iRemoveCustomStyle() override { RemoveCustomStyle(); }
    void iSendToForeground() override { SendToForeground(); }
    void iSendToBackground() override { SendToBackground(); }
    void iInvalidate() override { Invalidate(); }
    unsigned iCountDrawings() const override { return drSize(); }
    bool iHasDrawings() const override { return !drEmpty(); }
    void iClearDrawings() override { drClear(); }
    IQKDDrawing* iGetDrawing(unsigned position) const override;
    IQKDDrawing* iFindDrawingByClassID(ClassID const* record) const override;
    int iFindDrawing(IQKDDrawing const* drawing) const override;
    void iAddDrawing(IQKDDrawing* drawing) override;
    void iRemoveDrawing(IQKDDrawing* drawing) override;
    void iDeleteDrawing(IQKDDrawing* drawing) override;
    IQKDDrawing* iGetParent() const override { return nullptr; }
    virtual QKLong iGetAlignment() const { return GetAlignment(); }
    virtual bool iCanAlign(QKLong alignment) { return CanAlign(alignment); }
    virtual QKLong iGetTextLength() const { return GetTextLength(); }
    virtual wchar_t const* iGetText() const { return GetText(); }
    virtual void iSetText(wchar_t const* text) { SetText(text); }

    // The drawing behind an interface pointer, or null.
    static CQKDDrawing* FromInterface(IQKDDrawing const* drawing);

protected:
    CQKDDrawingProp const& Props() const { return Read<CQKDDrawingProp>(); }
    // The base fields: read through BaseProps(), written through
    // ChangeBase(), which copies a block an older version shares before the
    // edit (null where the record cannot be written).
    CQKDDrawingFields const& BaseProps() const { return Props().m_base.Get(); }
    CQKDDrawingFields* ChangeBase()
    {
        auto* data = Write<CQKDDrawingProp>();
        return data != nullptr ? &data->m_base.Change() : nullptr;
    }
    // Every drawing's record is a CQKDDrawingProp (Props() relies on it too).
    CQKDDrawingStorageProp const* ListRecord() const override
    {
        return static_cast<CQKDDrawingProp const*>(data_x());
    }
    CQKDDrawingStorageProp* ListRecordForChange() override { return static_cast<CQKDDrawingProp*>(data_x()); }
    // Layers' hit indexes keep who takes the pointer first: they must hear.
    void SetPreStage(bool preStage)
    {
        m_preStage = preStage;
        CQKStateUndoObject::NoteStateChanged();
    }
    // For drawings whose content reaches past their rectangle.
    void SetInvalidateMargin(double margin) { m_margin = margin; }
    CQKDStyleManager* GetStyleManager() const;
    // The margin the style asks for: the line width (at least 1) and the
    // shadow size. Derived each time, so repeated news leave it the same.
    double MarginFromStyle(CQKDStyle* style) const;
    // Leaves every style but the current one and joins the current one.
    void RelinkStyle();
    // The halves of RelinkStyle: leaving asks every broadcaster its class.
    void LeaveStylesBut(CQKDStyle* current);
    void JoinStyle(CQKDStyle* current);
    // A change of the style reference between leaving the old current
    // style and joining the new one.
    template <class Change>
    void ChangeStyle(Change&& change)
    {
        change();
        RelinkStyle();
    }
    // A handle zone moved by delta: the resize it asks for.
    void ApplyHandleDrag(CQKDActiveZone* zone, TQKPoint<double> const& delta);

private:
    // Places the drawing, its zones and children from its owners; `settles`
    // clears the debt of each one placed (SettleGlobalOrigins).
    void PlaceTree(bool settles);
    // Activates or deactivates the side's handle (`existing`, if any), or
    // makes it when wanted; true when it made one.
    bool SetResizeSide(ClassID const* zoneClass, CQKDActiveZone* existing, unsigned mask);
    // A zone kept by RepairReadLists: owned by and heard by this drawing,
    // and placed on the page when `owners` are given.
    void AdoptReadZone(CQKDActiveZone* zone, std::vector<TQKPoint<double>> const* owners, std::size_t steps);
    // Sets the zone as EnableResizing(mask) sets it when it is the first
    // handle of its side met (`met`: the side bits met before); the zone's
    // side bit when it was, 0 otherwise.
    unsigned SetReadHandle(CQKDActiveZone* zone, unsigned mask, unsigned met);
    // EnableResizing(mask) after the repair set the handles it met: makes
    // the wanted sides it did not meet; true when it made one.
    bool MakeMissingReadHandles(unsigned mask);
    void RestoreZoneLinks(CQKDStateManager* stateManager);
    // Depth first over the drawings listed below this one (with `ownedOnly`,
    // those it owns), with an explicit stack (a tree read from a store may
    // nest a hundred thousand deep), in the order a recursion would take:
    // `visit` is called for each with its `metByWalk` flag set, and the
    // walk goes below it when `visit` says so; `leave`, for the work a
    // recursion does after its calls, is called for each drawing the walk
    // went below, flag set, once the drawings below it are done.
    void WalkBelow(bool ownedOnly, bool CQKDDrawing::*metByWalk, std::function<bool(CQKDDrawing*)> const& visit,
                   std::function<void(CQKDDrawing*)> const& leave = {});
    // One step of drClear on the list's last entry `last`: deletes it, or
    // takes the entry out; false when the list could not change.
    bool DropLastEntry(CQKDDrawing* last);
    // How many drawings a walk from here meets at most: lists read in a
    // loop end it at the store's size.
    std::size_t WalkBudget() const;
    void ForgetZones();
    void CopyZonesFrom(CQKDDrawing const& other);
    void CopyChildrenFrom(CQKDDrawing const& other);

    CQKDDrawManager* m_drawManager = nullptr;
    bool m_wysiwyg = false;
    bool m_selected = false;
    bool m_afterDeselect = false;
    bool m_highlighted = false;
    bool m_preStage = false;
    // Set while the walk of a drawing above calls this one's Show, Hide or
    // PreCopy: that walk meets the drawings below. (Beside the flags above,
    // they take no room of their own.)
    bool m_shownByWalk = false;
    bool m_hiddenByWalk = false;
    bool m_copiedByWalk = false;
    double m_margin = kInitialMargin;
    TQKPoint<double> m_remainder{0.0, 0.0};
    // The style ID as read, bound with the other references of the read.
    CQKDStyleRef m_readStyle;
    bool m_styleIDRead = false;
    // Set by LinkRepairedZones, taken by RestoreSerializedData.
    bool m_linkedByRepair = false;
    // Set while the walk of a drawing above calls this one's restore, or
    // its invalidation: that walk meets the drawings below.
    bool m_restoredByWalk = false;
    bool m_invalidatedByWalk = false;
    // Set by RepairReadLists for a drawing whose restore enables sides:
    // the mask it set the handles for and the side bits of those it met;
    // taken by EnableResizing.
    unsigned m_readHandleMask = kResizeAsRead;
    unsigned m_readHandleSides = 0;
};
