#pragma once
// A rectangle of the drawing kernel that the pointer can hit, drag and
// click: a resize handle, a button or the text area of a drawing, and every
// drawing itself. Its geometry (origin in its owner's coordinates, size in
// its own frame, rotation about the origin) is undoable; the origin on the
// page follows from it. It reports what happens to it by inner messages to its
// listeners, its owner first of all.

#include <cstddef>
#include <string>
#include <tuple>
#include <vector>

#include "CQKBroadcaster.h"
#include "QKDObject.h"
#include "QKDPlaceRepair.h"
#include "QKDStoredListeners.h"
#include "QKDZoneRareFields.h"
#include "TQKPoint.h"
#include "TQKRect.h"
#include "TQKSize.h"

class CQKDActiveZone;
class CQKDDrawing;
class CQKDStateManager;

using CQKDActiveZoneRef = CQKObjectPtrT<CQKDActiveZone, ClassID const*>;
// Bound only to objects of the class, checked where the class is complete.
extern template class CQKObjectPtrT<CQKDActiveZone, ClassID const*>;
using CQKDActiveZoneRefs = std::vector<CQKDActiveZoneRef>;

// Every zone of a page has one (a drawing's own included), so its fields
// lie without holes. The place on the page is not among them: it follows
// from the owners' origins, and a layout that moves a drawing would
// otherwise write a record of every zone below it into the step.
class CQKDActiveZoneProp : public TQKDPropT<CQKDActiveZoneProp, CQKDObjectProp> {
public:
    QKULong m_cursor = 0;
    bool m_active = false;
    TQKPoint<double> m_origin{0.0, 0.0};
    TQKSize<double> m_size{0.0, 0.0};
    // The angle and the tool tip, which nearly every zone keeps as made.
    CQKDZoneRareFields m_rare;

    auto Own() const { return std::tie(m_cursor, m_rare, m_active, m_origin, m_size); }
};

// Rotates the point about (0, 0) by the angle (radians).
void RotatePoint(TQKPoint<double>& point, double radians);

namespace qkd_geometry {

// The origin plus, nearest first, at most `steps` of the owners' origins
// (`owners` has the nearest last): a zone's place on the page.
TQKPoint<double> PlaceOnPage(TQKPoint<double> global, std::vector<TQKPoint<double>> const& owners, std::size_t steps);

}  // namespace qkd_geometry

class CQKDActiveZone : public CQKDObject, public virtual CQKBroadcaster {
    QK_DECLARE_RTTI(CQKDActiveZone);

public:
    // Angles this close to 0 count as no rotation.
    static constexpr double kAngleTolerance = 1e-6;
    static constexpr QKULong kDefaultCursor = 1;

    explicit CQKDActiveZone(Context* context) : CQKDObject(context) { SetSpareWord(-1); }
    ~CQKDActiveZone() override;
    static CQKObjectT<ClassID const*>* Create(Context* context) { return new CQKDActiveZone(context); }

    void Init() override;
    CQKDActiveZone* AsActiveZone() override { return this; }
    using CQKDObject::Serialize;
    void Serialize(CQKArch* archive) override;
    CQKStateUndoObjectData* CreateDataPrototype() const override { return new CQKDActiveZoneProp; }
    // Keeps the owner listening to the zone; the global origin follows.
    void SetOwner(CQKDObject* owner) override;
    // The record that went back may have moved the zone or its owner: its
    // place and those below it are owed (CQKDPlaceRepair).
    void OnUndoRedo(EQKUndoObjectEventType type) override;
    void OnTransactionCancelled() override;

    // Geometry, active flag and rotation of another zone (not its cursor,
    // tooltip, owner or listeners).
    virtual void assign(CQKDActiveZone const& other);
    virtual void mReSize(TQKSize<double> const& /*delta*/) {}
    // The zone is dragged by delta: it moves and tells its listeners.
    virtual void mOffset(TQKPoint<double> const& delta);
    virtual void mClickMe(TQKPoint<double> const& /*point*/) {}
    // The owner when it is a drawing.
    virtual CQKDDrawing* GetDrawing() const;
    void Enable() { SetActive(true); }
    void Disable() { SetActive(false); }
    virtual QKULong GetCursor() const { return Zone().m_cursor; }
    virtual void SetCursor(QKULong cursor);
    virtual void SetToolTip(std::wstring const& text);
    virtual std::wstring GetToolTip() const { return Zone().m_rare.ToolTip().Get(); }
    // The tool tip's text itself, for another holder of the same text to share.
    CQKSharedText GetSharedToolTip() const { return Zone().m_rare.ToolTip().Shared(); }
    virtual bool IsActive() const { return Zone().m_active; }
    virtual void SetActive(bool active);
    virtual TQKPoint<double> GetOrigin() const { return Zone().m_origin; }
    // Moves the zone and its own global origin (not those of zones it owns).
    virtual void SetOrigin(TQKPoint<double> const& origin);
    virtual TQKSize<double> GetSize() const { return Zone().m_size; }
    virtual void SetSize(TQKSize<double> const& size);
    virtual double GetAngle() const { return Zone().m_rare.Angle(); }
    virtual void SetAngle(double radians);
    virtual TQKPoint<double> GetGlobalOrigin() const
    {
        if (CQKDPlaceRepair::Waiting())
            CQKDPlaceRepair::Run();
        return m_globalOrigin;
    }
    // The tool tip's ID (-1: none) is the object's spare word.
    virtual QKLong GetToolTipID() const { return GetSpareWord(); }
    virtual void SetToolTipID(QKLong id) { SetSpareWord(id); }
    // The page rectangle that holds the rotated zone.
    virtual TQKRect<double> GetBoundRect() const;
    virtual void ReSize(TQKSize<double> const& delta);
    virtual void Offset(TQKPoint<double> const& delta);
    virtual void SendToForeground();
    virtual void SendToBackground();
    // The zone when the point lies in its unrotated rectangle on the page.
    virtual CQKDActiveZone* MouseOn(TQKPoint<double> const& point);
    virtual CQKDActiveZoneRefs MouseOn(TQKRect<double> const& rect);
    virtual bool IsPointInBound(TQKPoint<double> const& point) const;
    virtual bool IsRectInBound(TQKRect<double> const& rect) const;
    virtual QKULong GetClickState() const { return 0; }
    virtual QKULong GetClickCount() const { return 0; }
    // After a load: listens again to what it listened to when saved; the
    // listeners that were no kernel objects become the state manager.
    virtual void RestoreSerializedData(CQKDStateManager* stateManager);

    void SetOriginProp(TQKPoint<double> const& origin);
    void SetSizeProp(TQKSize<double> const& size);
    // The origin on the page: the sum of the origins along the chain of
    // owning zones (their rotations are not applied); in a chain deeper than
    // CQKDPlaceWalk::kExactOwners, the owner that far up adds its place.
    void UpdateGlobalOrigin();
    // The most owners UpdateGlobalOrigin adds.
    std::size_t OwnerWalkSteps() const;
    // The origin on the page as a walk over the owners found it.
    void SetGlobalOriginProp(TQKPoint<double> const& global);
    // The owner and the place on the page (`owners`: the owners' origins,
    // nearest last; `steps` as for UpdateGlobalOrigin) that the repair after
    // a read finds, written in one visit to the record.
    void SetReadOwnerAndPlace(CQKDObject* owner, std::vector<TQKPoint<double>> const& owners, std::size_t steps);
    // The owner reference is about to change (see CQKDStoredListeners).
    void KeepReadOwnerAsListener(CQKDObjectRef const& owner) { m_storedListeners.KeepReadOwner(owner); }
    // CQKDPlaceRepair took the zone off its list.
    void LeavePlaceRepair() { ClearStateBits(kPlaceOwed); }
    // The zone waits in CQKDPlaceRepair's list and was not placed since.
    bool IsPlaceOwed() const { return (GetStateWord() & kPlaceOwed) != 0; }

protected:
    CQKDActiveZoneProp const& Zone() const { return Read<CQKDActiveZoneProp>(); }
    // Whether an inner message may go out now: not while the zone is itself
    // delivering a notification.
    bool CanSendInnerMessage() const { return (GetStateWord() & kDelivering) == 0; }

private:
    // Calls visit with the origin of each owning zone, nearest first.
    template <class Visit>
    void VisitOwnerOrigins(Visit&& visit) const;

    // State word: the zone waits in CQKDPlaceRepair's list.
    static constexpr QKULong kPlaceOwed = 4u;

    void OwePlace();

    CQKDStoredListeners m_storedListeners;
    // The origin on the page, derived from the owners' origins after every
    // move, owner change, read, undo, redo and cancel; written as stored.
    TQKPoint<double> m_globalOrigin{0.0, 0.0};
};
