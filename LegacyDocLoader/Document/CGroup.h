#pragma once
// A group: a paint holding other paints, owned, in drawing order (the last
// is the topmost). A page of the older document is one root group.

#include <functional>
#include <memory>
#include <vector>

#include "CPaint.h"
#include "SiblingDotIndex.h"

class CGroup : public CPaint {
public:
    // Deeper nesting than this fails the open: a file cannot make the
    // reader recurse without bound.
    static constexpr int kMaxDepth = 256;

    CGroup() { DefaultDblClick(); }

    // The children, each after its class code, then the group's own paint
    // record: a group's record ends with its transform cells.
    void Serialize(CArch* archive, int version) override;
    int GetIDClass() const override { return kGroup; }
    void DefaultDblClick() override { m_events.dblClickAction = GetPaintType() == 0 ? 3 : 2; }
    CPaint* GetPaintByID(int id) override;
    int FillObjIDs(CArray<int>* list) override;
    // The group's own, then every child's in list order.
    void UpdateID() override;
    void FreeID() override;
    void ReserveID() override;
    void ChangeFontNumbers(CChangesList* list) override;
    void SetPointerGroup(CGroup* group) override;
    void SetPos(CPos const* parent) override;
    // Prepares the children, then the group itself unless it is a page's
    // root (it has no parent group).
    void PrepareAll(CTool* tool) override;
    // The group's own cells unless it is a page's root, then every paint's
    // under it.
    void CompileFormulas() override;
    // Every paint under the group computes its drawn points.
    void SetDrawPoint() override;
    // The tool for the group and everything under it.
    void SetTool(CTool* tool) override;
    // None of its own: with false, the first of its children's blocks,
    // last child first.
    CText* GetTextPtr(bool own) override;
    // The transform from the group's local coordinates to those that
    // parent maps into, with the given own position.
    CPos GetFrame(CPos const* parent, CDPoint ownPos) const;
    bool CheckProtect(int kind) const override;
    bool IsMyPtr(CPaint const* paint) const override;
    int calc_max_id() const override;
    // The text of the last child with one.
    CString GetTextStr() const override;
    CPaint* GetSymbolGroup() override;
    // The glue searches over the group's own dots, then its children's in
    // list order, depth first.
    int GlobMyConnectDot(CDPoint p, CPaint** found, bool twoDimensional) override;
    int GlobMyConnectPoints(CDPoint p, CPaint** found, bool twoDimensional) override;
    // Nothing from a group being edited, nor from guides.
    int MyConnectDotInGroup(CDPoint& p, CPaint** found, bool twoDimensional) override;
    // The group's own links unless it is a page's root, then every
    // child's; a root then gives every ownerless child its level.
    void UpdateBranchAttachments() override;
    // The bounds of the children, last first, guides skipped; without any
    // the box of the group's own frame, answering false so an enclosing
    // group ignores it.
    bool MinMax(CPos const* parent, CDPoint* min, CDPoint* max, bool transform) override;
    // Every paint's clip box under the group, the group's the union of its
    // children's (guides included), or its frame's when none has one.
    bool SetClipMinMax() override;
    // The clip box becomes the union of the shown children's (guides
    // skipped), or the frame's box when none is shown, and is merged into
    // min and max only in the first case. Nothing for a hidden group.
    void UpdateGlobMinMax(CDPoint* min, CDPoint* max, bool& first) override;
    // The union of the children's visible boxes; false without one.
    bool GetVisibleMinMax(CDPoint* min, CDPoint* max) const override;
    // Every child merges its export box, sharing first; false when the
    // group is left out of exports or hidden, or no child merged.
    bool GetClipMinMaxForExport(CDPoint& min, CDPoint& max, bool& first) const override;
    // Child k, or null past the children.
    CPaint* FindChild(int index) const
    {
        return index >= 0 && index < GetChildCount() ? GetChild(index) : nullptr;
    }

    // The children's dots by place while the group prepares its children
    // (null otherwise, or for a few children).
    SiblingDotIndex const* GetDotIndex();

    void CheckPaintIDs(int* counts, int count) override;
    void CalcCountOfObjects(int* count) override;
    void UpdatePaintsWithRemovedLinks(int page, std::vector<CPaint*>* out) override;
    // False for type 23; the group itself when a symbol; else its
    // children's.
    bool CollectSymbols(CPaint** table, int count) override;
    // Null with true; a newer branch's or a callout's first child's shape
    // (null without children); else the last child's that has one.
    CPaint* GetShapePtr(bool own) override;
    CPaint* GetInitialShapePtr() override;
    // From the last child down, the first with a text decides: hidden is
    // passed over; shown gives its text box when that is its own text.
    CText* GetTextBoxPtr() override;
    PAINT_ATTR const* GetLineProp() const override;
    // Readies a group to be copied: detached and placed at the page's
    // origin, from..to its size (at least the document's scale), pins in
    // its middle; origin receives its former origin in scale units.
    void PrepareGroupToCopyYOB(CTool* tool, CDPoint* origin, CDPoint const& from, CDPoint const& to);
    // Moves every child by the group's origin; the child count.
    int SetAbsolutePos();
    // Moves child from to index to (removed and inserted again).
    void MoveChild(int from, int to);

    // Puts a paint after the last child that is not a guide (guides stay
    // last); its index.
    int ObjAdd(std::unique_ptr<CPaint> paint);

    // Visits this group and everything under it depth first, each group
    // before its children, children in list order.
    void ForEachPaint(std::function<void(CPaint&)> const& visit);

    int GetChildCount() const { return static_cast<int>(m_children.size()); }
    CPaint* GetChild(int index) const { return m_children.at(static_cast<std::size_t>(index)).get(); }
    void AddChild(std::unique_ptr<CPaint> child) { m_children.push_back(std::move(child)); }

private:
    void SerializeAt(CArch* archive, int version, int depth);
    std::unique_ptr<CPaint> ReadChild(CArch* archive, int version, int depth);
    // The box of the four frame corners, each taken to the page by toPage.
    template <typename ToPage>
    void FrameBox(ToPage toPage, CDPoint& min, CDPoint& max) const;

    std::vector<std::unique_ptr<CPaint>> m_children;
    std::unique_ptr<SiblingDotIndex> m_dotIndex;
    bool m_preparingChildren = false;
};
