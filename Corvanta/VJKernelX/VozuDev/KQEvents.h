/*
 * Builds the event classes from two templates, with no hand-written class per event. A group binds
 * a code to an object type, and the events below it name their base, which gives the C++
 * inheritance and the chain of codes together. Events that carry more than the object add a small
 * payload struct, whose Fields method shows its members to the common event code. A new event
 * needs its alias here, a row with the same code and base in the catalogue, and normally a posting
 * method in CKQEventManager.
 */
#pragma once
// The mind-map kernel's events. A code is 0x2OOEE: OO the kind of object
// (01 topic, 02 topic appearance, 03 relation, 04 relation geometry, 05
// attached object, 06 attached-object position), EE the operation (00 the
// kind as a whole, 01 added, 02 deleted, 03 updated, higher values
// particular updates). A kind's group class holds the object and cannot be
// made through the catalogue; every event answers IsKindOf for its own code and for
// the codes of the classes it derives from. Values carried are those before
// the change; listeners read the new ones from the object.

#include "CQKKernelEventT.h"
#include "QKTypes.h"
#include "TQKPoint.h"
#include "TQKSize.h"

#include <algorithm>
#include <tuple>
#include <vector>

// Events hold these objects by pointer, so declarations are enough and the headers of the objects
// stay out of this one.
class IKQBranch;
class IKQBranchPos;
class IKQRelation;
class IKQRelationPos;
class IKQAttachedObject;
class IKQAttachedObjectPos;
class IKJProject;

// The top of a kind: it brings in the typed object that the events below it inherit.
template <QKLong Code, class TObject>
using CKQEventGroupT = CQKKernelEventGroupT<Code, CQKEventObject<TObject>>;
// Base is the next more general event, not always the group. The size update 0x20105 has 0x20103
// as Base and so answers to 0x20105, 0x20103 and 0x20100. With TPayload left at void the event
// adds no data of its own.
template <QKLong Code, class Base, class TPayload = void>
using CKQEventT = CQKKernelEventT<Code, Base, TPayload>;

// Topics.
using CKQEventBranch = CKQEventGroupT<0x20100, IKQBranch>;
using CKQEventBranchAdd = CKQEventT<0x20101, CKQEventBranch>;
using CKQEventBranchDel = CKQEventT<0x20102, CKQEventBranch>;
using CKQEventBranchUpdate = CKQEventT<0x20103, CKQEventBranch>;
using CKQEventBranchUpdateTaskFlags = CKQEventT<0x20104, CKQEventBranchUpdate>;
// The pattern for the payloads below: members with initialisers, so that an event made without
// arguments has defined values, and a Fields method that lists them.
struct SKQEventBranchUpdateSizePayload {
    TQKSize<double> m_szOldSize{0.0, 0.0};
    // std::tie gives references, not copies, so the members can be read and written through it;
    // the tuple must not outlive the payload. A member left out here is unknown to code that works
    // through Fields.
    auto Fields() { return std::tie(m_szOldSize); }
};
using CKQEventBranchUpdateSize = CKQEventT<0x20105, CKQEventBranchUpdate, SKQEventBranchUpdateSizePayload>;
using CKQEventBranchUpdateSymbols = CKQEventT<0x20106, CKQEventBranchUpdate>;
using CKQEventBranchUpdateEmbImage = CKQEventT<0x20107, CKQEventBranchUpdate>;
using CKQEventBranchUpdateInnerSpacing = CKQEventT<0x20108, CKQEventBranchUpdate>;
using CKQEventBranchUpdateExternSpacing = CKQEventT<0x20109, CKQEventBranchUpdate>;
using CKQEventBranchUpdateStyle = CKQEventT<0x2010a, CKQEventBranchUpdate>;
using CKQEventBranchUpdateGrowingAndArrange = CKQEventT<0x2010b, CKQEventBranchUpdate>;
using CKQEventBranchUpdateIconsState = CKQEventT<0x2010c, CKQEventBranchUpdate>;

// Topic appearances.
using CKQEventBranchPos = CKQEventGroupT<0x20200, IKQBranchPos>;
using CKQEventBranchPosAdd = CKQEventT<0x20201, CKQEventBranchPos>;
// The page an appearance is deleted from, carried beside the appearance itself.
struct SKQEventBranchPosDelPayload {
    // A bare pointer that keeps nothing alive. It is null in an event made through the catalogue,
    // so listeners should not assume a page.
    IKJProject* m_pPage = nullptr;
    auto Fields() { return std::tie(m_pPage); }
};
using CKQEventBranchPosDel = CKQEventT<0x20202, CKQEventBranchPos, SKQEventBranchPosDelPayload>;
using CKQEventBranchPosUpdate = CKQEventT<0x20203, CKQEventBranchPos>;
// Where the appearance stood. When several moves are merged by AnnounceBranchPosMove, this is the
// position before the first of them, so old and present position may span more than one step.
struct SKQEventBranchPosUpdatePosPayload {
    TQKPoint<double> m_ptOldPos{0.0, 0.0};
    auto Fields() { return std::tie(m_ptOldPos); }
};
using CKQEventBranchPosUpdatePos = CKQEventT<0x20204, CKQEventBranchPosUpdate, SKQEventBranchPosUpdatePosPayload>;
// Has the same shape as the payload for sub-branches but is a type of its own, so the two events
// stay distinct and their fields keep different names.
struct SKQEventBranchPosUpdateVisiblePayload {
    bool m_bVisible = false;
    auto Fields() { return std::tie(m_bVisible); }
};
using CKQEventBranchPosUpdateVisible = CKQEventT<0x20205, CKQEventBranchPosUpdate, SKQEventBranchPosUpdateVisiblePayload>;
struct SKQEventBranchPosUpdateVisibleSubBranchesPayload {
    bool m_bVisibleSubItems = false;
    auto Fields() { return std::tie(m_bVisibleSubItems); }
};
using CKQEventBranchPosUpdateVisibleSubBranches = CKQEventT<0x20206, CKQEventBranchPosUpdate, SKQEventBranchPosUpdateVisibleSubBranchesPayload>;
// Fields lists the point before the flag, the same order in which CKQEventManager passes them to
// Post. Keep the two in step when adding a member.
struct SKQEventBranchPosMirrorAttachedShapesPayload {
    TQKPoint<double> m_ptMirror{0.0, 0.0};
    bool m_bUsePoint = false;
    auto Fields() { return std::tie(m_ptMirror, m_bUsePoint); }
};
using CKQEventBranchPosMirrorAttachedShapes = CKQEventT<0x20207, CKQEventBranchPos, SKQEventBranchPosMirrorAttachedShapesPayload>;

// Relations.
using CKQEventRelation = CKQEventGroupT<0x20300, IKQRelation>;
using CKQEventRelationAdd = CKQEventT<0x20301, CKQEventRelation>;
using CKQEventRelationDel = CKQEventT<0x20302, CKQEventRelation>;
using CKQEventRelationUpdate = CKQEventT<0x20303, CKQEventRelation>;
// Belongs to an update of the relation itself, 0x20304; changes to its geometry are told by the
// 0x204xx events instead.
struct SKQEventRelationUpdateBranchPayload {
    // Null by default, so a listener must allow for no old topic. The new one is not carried and
    // has to be read from the relation.
    IKQBranch* m_pOldBranch = nullptr;
    bool m_bBegin = false;
    auto Fields() { return std::tie(m_pOldBranch, m_bBegin); }
};
using CKQEventRelationUpdateBranch = CKQEventT<0x20304, CKQEventRelationUpdate, SKQEventRelationUpdateBranchPayload>;

// Relation geometries.
using CKQEventRelationPos = CKQEventGroupT<0x20400, IKQRelationPos>;
using CKQEventRelationPosAdd = CKQEventT<0x20401, CKQEventRelationPos>;
using CKQEventRelationPosDel = CKQEventT<0x20402, CKQEventRelationPos>;
using CKQEventRelationPosUpdate = CKQEventT<0x20403, CKQEventRelationPos>;
// The old point and the bBegin flag only make sense together: ptOld alone does not tell which
// point of the relation it was.
struct SKQEventRelationPosUpdatePosPayload {
    TQKPoint<double> m_ptOld{0.0, 0.0};
    bool m_bBegin = false;
    auto Fields() { return std::tie(m_ptOld, m_bBegin); }
};
using CKQEventRelationPosUpdatePos = CKQEventT<0x20404, CKQEventRelationPosUpdate, SKQEventRelationPosUpdatePosPayload>;
// Equal in its fields to the position payload, yet a separate struct, so a change to one event's
// data does not touch the other.
struct SKQEventRelationPosUpdateVectorPayload {
    TQKPoint<double> m_ptOld{0.0, 0.0};
    bool m_bBegin = false;
    auto Fields() { return std::tie(m_ptOld, m_bBegin); }
};
using CKQEventRelationPosUpdateVector = CKQEventT<0x20405, CKQEventRelationPosUpdate, SKQEventRelationPosUpdateVectorPayload>;

// Attached objects.
using CKQEventAttachedObject = CKQEventGroupT<0x20500, IKQAttachedObject>;
using CKQEventAttachedObjectAdd = CKQEventT<0x20501, CKQEventAttachedObject>;
using CKQEventAttachedObjectDel = CKQEventT<0x20502, CKQEventAttachedObject>;
using CKQEventAttachedObjectUpdate = CKQEventT<0x20503, CKQEventAttachedObject>;
// The attached object's counterpart of the topic size payload, under 0x20504 with 0x20503 as its
// base.
struct SKQEventAttachedObjectUpdateSizePayload {
    TQKSize<double> m_szOldSize{0.0, 0.0};
    auto Fields() { return std::tie(m_szOldSize); }
};
using CKQEventAttachedObjectUpdateSize = CKQEventT<0x20504, CKQEventAttachedObjectUpdate, SKQEventAttachedObjectUpdateSizePayload>;

// Attached-object positions.
using CKQEventAttachedObjectPos = CKQEventGroupT<0x20600, IKQAttachedObjectPos>;
using CKQEventAttachedObjectPosAdd = CKQEventT<0x20601, CKQEventAttachedObjectPos>;
using CKQEventAttachedObjectPosDel = CKQEventT<0x20602, CKQEventAttachedObjectPos>;
using CKQEventAttachedObjectPosUpdate = CKQEventT<0x20603, CKQEventAttachedObjectPos>;
// Moves of attached objects have no generation stamps in CKQEventManager, so a listener may get
// several of these for one object, each with its own old position.
struct SKQEventAttachedObjectPosUpdatePosPayload {
    TQKPoint<double> m_ptOldPos{0.0, 0.0};
    auto Fields() { return std::tie(m_ptOldPos); }
};
using CKQEventAttachedObjectPosUpdatePos = CKQEventT<0x20604, CKQEventAttachedObjectPosUpdate, SKQEventAttachedObjectPosUpdatePosPayload>;
