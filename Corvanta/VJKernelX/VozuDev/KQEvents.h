#pragma once
// The mind-map kernel's events. A code is 0x2OOEE: OO the kind of object
// (01 topic, 02 topic appearance, 03 relation, 04 relation geometry, 05
// attached object, 06 attached-object position), EE the operation (00 the
// kind as a whole, 01 added, 02 deleted, 03 updated, higher values
// particular updates). A kind's group class holds the object and cannot be
// made on its own; every event answers IsKindOf for its own code and for
// the codes of the classes it derives from. Values carried are those before
// the change; listeners read the new ones from the object.

#include "CQKKernelEventBase.h"
#include "KJEvents.h"
#include "QKTypes.h"
#include "TQKPoint.h"
#include "TQKSize.h"

class IKQBranch;
class IKQBranchPos;
class IKQRelation;
class IKQRelationPos;
class IKQAttachedObject;
class IKQAttachedObjectPos;
class IKJProject;

// A kind's group: the object the event is about.
template <QKLong Code, class TObject>
class CKQEventGroupT : public CQKKernelEventBase {
public:
    static constexpr CQKEventEnum kCode = static_cast<CQKEventEnum>(Code);
    using Object = TObject;

    CQKEventEnum GetClassID() const override { return kCode; }
    bool IsKindOf(CQKEventEnum code) const override { return code == kCode; }

    TObject* m_pObject = nullptr;
};

// An event class of one code, derived from the class of its family: the
// project kernel's template serves both kernels.
template <QKLong Code, class Base>
using CKQEventT = CKJEventT<Code, Base>;

// Topics.
using CKQEventBranch = CKQEventGroupT<0x20100, IKQBranch>;
using CKQEventBranchAdd = CKQEventT<0x20101, CKQEventBranch>;
using CKQEventBranchDel = CKQEventT<0x20102, CKQEventBranch>;
using CKQEventBranchUpdate = CKQEventT<0x20103, CKQEventBranch>;
using CKQEventBranchUpdateTaskFlags = CKQEventT<0x20104, CKQEventBranchUpdate>;
class CKQEventBranchUpdateSize : public CKQEventT<0x20105, CKQEventBranchUpdate> {
public:
    TQKSize<double> m_szOldSize{0.0, 0.0};
    CQKKernelEventBase* Duplicate() const override { return new CKQEventBranchUpdateSize(*this); }
};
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
class CKQEventBranchPosDel : public CKQEventT<0x20202, CKQEventBranchPos> {
public:
    IKJProject* m_pPage = nullptr;
    CQKKernelEventBase* Duplicate() const override { return new CKQEventBranchPosDel(*this); }
};
using CKQEventBranchPosUpdate = CKQEventT<0x20203, CKQEventBranchPos>;
class CKQEventBranchPosUpdatePos : public CKQEventT<0x20204, CKQEventBranchPosUpdate> {
public:
    TQKPoint<double> m_ptOldPos{0.0, 0.0};
    CQKKernelEventBase* Duplicate() const override { return new CKQEventBranchPosUpdatePos(*this); }
};
class CKQEventBranchPosUpdateVisible : public CKQEventT<0x20205, CKQEventBranchPosUpdate> {
public:
    bool m_bVisible = false;
    CQKKernelEventBase* Duplicate() const override { return new CKQEventBranchPosUpdateVisible(*this); }
};
class CKQEventBranchPosUpdateVisibleSubBranches : public CKQEventT<0x20206, CKQEventBranchPosUpdate> {
public:
    bool m_bVisibleSubItems = false;
    CQKKernelEventBase* Duplicate() const override { return new CKQEventBranchPosUpdateVisibleSubBranches(*this); }
};
class CKQEventBranchPosMirrorAttachedShapes : public CKQEventT<0x20207, CKQEventBranchPos> {
public:
    TQKPoint<double> m_ptMirror{0.0, 0.0};
    bool m_bUsePoint = false;
    CQKKernelEventBase* Duplicate() const override { return new CKQEventBranchPosMirrorAttachedShapes(*this); }
};

// Relations.
using CKQEventRelation = CKQEventGroupT<0x20300, IKQRelation>;
using CKQEventRelationAdd = CKQEventT<0x20301, CKQEventRelation>;
using CKQEventRelationDel = CKQEventT<0x20302, CKQEventRelation>;
using CKQEventRelationUpdate = CKQEventT<0x20303, CKQEventRelation>;
class CKQEventRelationUpdateBranch : public CKQEventT<0x20304, CKQEventRelationUpdate> {
public:
    IKQBranch* m_pOldBranch = nullptr;
    bool m_bBegin = false;
    CQKKernelEventBase* Duplicate() const override { return new CKQEventRelationUpdateBranch(*this); }
};

// Relation geometries.
using CKQEventRelationPos = CKQEventGroupT<0x20400, IKQRelationPos>;
using CKQEventRelationPosAdd = CKQEventT<0x20401, CKQEventRelationPos>;
using CKQEventRelationPosDel = CKQEventT<0x20402, CKQEventRelationPos>;
using CKQEventRelationPosUpdate = CKQEventT<0x20403, CKQEventRelationPos>;
class CKQEventRelationPosUpdatePos : public CKQEventT<0x20404, CKQEventRelationPosUpdate> {
public:
    TQKPoint<double> m_ptOld{0.0, 0.0};
    bool m_bBegin = false;
    CQKKernelEventBase* Duplicate() const override { return new CKQEventRelationPosUpdatePos(*this); }
};
class CKQEventRelationPosUpdateVector : public CKQEventT<0x20405, CKQEventRelationPosUpdate> {
public:
    TQKPoint<double> m_ptOld{0.0, 0.0};
    bool m_bBegin = false;
    CQKKernelEventBase* Duplicate() const override { return new CKQEventRelationPosUpdateVector(*this); }
};

// Attached objects.
using CKQEventAttachedObject = CKQEventGroupT<0x20500, IKQAttachedObject>;
using CKQEventAttachedObjectAdd = CKQEventT<0x20501, CKQEventAttachedObject>;
using CKQEventAttachedObjectDel = CKQEventT<0x20502, CKQEventAttachedObject>;
using CKQEventAttachedObjectUpdate = CKQEventT<0x20503, CKQEventAttachedObject>;
class CKQEventAttachedObjectUpdateSize : public CKQEventT<0x20504, CKQEventAttachedObjectUpdate> {
public:
    TQKSize<double> m_szOldSize{0.0, 0.0};
    CQKKernelEventBase* Duplicate() const override { return new CKQEventAttachedObjectUpdateSize(*this); }
};

// Attached-object positions.
using CKQEventAttachedObjectPos = CKQEventGroupT<0x20600, IKQAttachedObjectPos>;
using CKQEventAttachedObjectPosAdd = CKQEventT<0x20601, CKQEventAttachedObjectPos>;
using CKQEventAttachedObjectPosDel = CKQEventT<0x20602, CKQEventAttachedObjectPos>;
using CKQEventAttachedObjectPosUpdate = CKQEventT<0x20603, CKQEventAttachedObjectPos>;
class CKQEventAttachedObjectPosUpdatePos : public CKQEventT<0x20604, CKQEventAttachedObjectPosUpdate> {
public:
    TQKPoint<double> m_ptOldPos{0.0, 0.0};
    CQKKernelEventBase* Duplicate() const override { return new CKQEventAttachedObjectPosUpdatePos(*this); }
};
