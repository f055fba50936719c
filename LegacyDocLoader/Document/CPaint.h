#pragma once
// A drawing object of the older document: its shape-sheet cells (transform,
// rows, fill, line, end points), its events, hyperlink and task record, and
// the kind word whose high half is the mind-map type code. The page's
// groups own the paints; a paint owns its rows, hyperlink and task record.

#include <cstdint>
#include <memory>
#include <vector>

#include "CArray.h"
#include "CDPoint.h"
#include "CDRect.h"
#include "CHyperLink.h"
#include "CPoint.h"
#include "CPos.h"
#include "CRect.h"
#include "CSheetItem_D.h"
#include "CSheetItem_I.h"
#include "FILLFORMAT.h"
#include "PAINT_ATTR.h"
#include "PaintHandle.h"
#include "PaintRows.h"
#include "TRANSFORM.h"
#include "XJTaskProp.h"

class CArch;
class CChangesList;
class CGroup;
class CText;
class CTool;
class CSheetItem;

class CPaint {
public:
    // The file's class codes of a group's children.
    enum IDClass_type { kPaint = 0, kGroup = 1, kShape = 2, kBmp = 3, kGuides = 4, kConnector = 5, kOle = 6, kMetaFile = 7 };

    CPaint();
    virtual ~CPaint();
    CPaint(CPaint const&) = delete;
    CPaint& operator=(CPaint const&) = delete;

    // Reads the paint record with the document's format version.
    virtual void Serialize(CArch* archive, int version);
    virtual int GetIDClass() const { return kPaint; }
    virtual void DefaultDblClick() { m_events.dblClickAction = 1; }
    // Sections a shape kept after reading; -1 for paints without any.
    virtual int GetGeometrySize(int) const { return -1; }
    // This paint when it carries the ID.
    virtual CPaint* GetPaintByID(int id) { return m_id == id ? this : nullptr; }
    // Inserts the ID into the ascending list after equal ones; its index.
    virtual int FillObjIDs(CArray<int>* list);
    // A new ID from the current page (0 without one), recorded as a pair
    // (old, new) when the tool keeps renumberings; the ID stays when the
    // page has none left.
    virtual void UpdateID();
    // The ID given back to the current page, and taken again.
    virtual void FreeID();
    virtual void ReserveID();
    virtual void ChangeFontNumbers(CChangesList*) {}
    virtual void SetPointerGroup(CGroup* group) { m_parent = group; }
    // A protection of the old editor by its number (bits of the flags).
    virtual bool CheckProtect(int kind) const;
    virtual bool IsMyPtr(CPaint const* paint) const { return paint == this; }
    virtual int calc_max_id() const { return m_id; }
    virtual CString GetTextStr() const { return CString(); }
    // The group holding a topic's symbols; null for paints.
    virtual CPaint* GetSymbolGroup() { return nullptr; }
    // The parent's accumulated placement; null gives (0, 0, 0, 1, 1).
    virtual void SetPos(CPos const* parent);
    // The view and unit context (not owned); groups hand it to their
    // children.
    virtual void SetTool(CTool* tool) { m_tool = tool; }
    CTool* GetTool() const { return m_tool; }
    // The text block: a shape's own whatever the argument; a group's
    // children's with false. Null for other paints.
    virtual CText* GetTextPtr(bool) { return nullptr; }
    // The shape that draws the paint: a shape itself, a group's shape
    // child; null for other paints. GetInitialShapePtr answers the paint
    // itself when there is none.
    virtual CPaint* GetShapePtr(bool) { return nullptr; }
    virtual CPaint* GetInitialShapePtr() { return this; }
    // The text block shown as the paint's text box; null without one.
    virtual CText* GetTextBoxPtr() { return nullptr; }
    virtual bool IsTextVisible() const { return false; }
    // The line properties the paint draws with.
    virtual PAINT_ATTR const* GetLineProp() const { return &m_line; }
    // The cell that shows or hides the text; null without one.
    virtual CSheetItem* GetTextVisiblePtr() { return nullptr; }
    // Local to the coordinates that parent maps into, and back.
    virtual CDPoint Global(CPos const* parent, CDPoint p) const;
    virtual CDPoint Local(CPos const* parent, CDPoint p) const;
    // Local to page and page to local, through the parent position.
    CDPoint Global(CDPoint p) const { return Global(&m_parentPos, p); }
    CDPoint Local(CDPoint p) const { return Local(&m_parentPos, p); }
    // The placement: origin, angle and flips (-1 when flipped).
    CPos GetPos() const;
    // The map Global applies, affine, for converting many points of the
    // paint with one placement: its linear part and its offset.
    struct PageMap {
        double xx = 1, xy = 0, yx = 0, yy = 1;
        CDPoint offset;
        CDPoint operator()(CDPoint p) const { return {xx * p.x + xy * p.y + offset.x, yx * p.x + yy * p.y + offset.y}; }
    };
    PageMap GetPageMap() const;
    // Local to page; local to the parent group's coordinates.
    CDPoint LPtoUP(CDPoint p) const { return Global(p); }
    CDPoint LPtoGP(CDPoint p) const;
    // The screen point of a local point through the tool (rounded, or in
    // doubles); the page point itself without a tool.
    CPoint CalcDrawPoint(CDPoint p) const;
    CDPoint CalcDrawPointD(CDPoint p) const;
    CDPoint GetCenterPointU() const { return LPtoUP(GetCenterPointL()); }
    CDPoint GetCenterPointG() const { return LPtoGP(GetCenterPointL()); }
    // Mirrors a local point inside the paint's box by its flips.
    CDPoint* DoFlip(CDPoint* p) const;
    // The parent's angle plus the paint's.
    double GetGlobalAngle() const { return m_parentPos.angle + m_transform.angle.GetData(); }

    // Preparation after reading: the tool, the cells compiled (plain or
    // proportional to the width or height), the frame points and the
    // placement. Shapes and groups add their own steps.
    virtual void PrepareAll(CTool* tool);
    // The editor's recompilation of the paint's cells, transform first;
    // a group's page root compiles nothing of its own.
    virtual void CompileFormulas();
    // The glue searches, each answering a connection dot or frame point
    // index, or -1. P is in page coordinates. Groups answer for everything
    // under them.
    int MyConnectDotForPrepare(CDPoint p) const;
    int MyConnectPointsForPrepare(CDPoint& p) const;
    virtual int GlobMyConnectDot(CDPoint p, CPaint** found, bool twoDimensional);
    virtual int GlobMyConnectPoints(CDPoint p, CPaint** found, bool twoDimensional);
    // The editor's snapping: the first connection dot of an idle, shown
    // paint whose square of half-side 10 x the tool's hit scale holds p
    // (borders included); p becomes the dot on the page.
    virtual int MyConnectDotInGroup(CDPoint& p, CPaint** found, bool twoDimensional);
    // The current operation of the old editor; -1 idle.
    void SetFlagOper(int operation) { m_operation = operation; }
    bool IsIdle() const { return m_operation == -1; }
    // A connector's routing behaviour; 0 for every other paint.
    virtual int GetBehavior() const { return 0; }
    // The paint named by the last "ObjID" reference of a formula text,
    // looked up on the page; null without one.
    CPaint* GetPaintByFormula(CString const& formula) const;
    // The page's root group: the last parent group reached.
    CGroup* GetPageRoot() const;
    // The drawn points of what the paint draws; nothing for the base.
    virtual void SetDrawPoint() {}

    // Bounds. The base has no box of its own: it widens the one given by
    // the document's shadow offset when the paint casts a shadow.
    virtual bool MinMax(CPos const* parent, CDPoint* min, CDPoint* max, bool transform);
    // The clip box again from MinMax.
    virtual bool SetClipMinMax() { return MinMax(&m_parentPos, &m_clipMin, &m_clipMax, false); }
    // Merges the clip box into min and max (copies it when first); nothing
    // for a hidden paint.
    virtual void UpdateGlobMinMax(CDPoint* min, CDPoint* max, bool& first);
    virtual bool GetClipMinMaxForExport(CDPoint& min, CDPoint& max, bool& first) const;
    virtual bool GetVisibleMinMax(CDPoint* min, CDPoint* max) const;
    CDPoint GetClipMin() const { return m_clipMin; }
    CDPoint GetClipMax() const { return m_clipMax; }
    // The page box of the eight frame points.
    void GetGlobalMinMaxPoints(CDPoint& min, CDPoint& max) const;
    // Whether the paint's layer is hidden.
    bool IsHidden() const;
    // The screen rectangle of the frame's corners (widened to 1 where it
    // has no width or height).
    void InitLocateRect(CRect& rect) const;
    // Shows or hides the frame points.
    void SetVisible(bool visible);
    // Clears the frame points' second flag unless the origin is computed.
    void PrepareBoundRect();
    // (width / 2, height / 2).
    CDPoint GetCenterPointL() const;
    // A handle that finds this paint while it exists.
    PaintHandle GetHandle();

    // The mind-map layer: owners, attachments, levels and connected
    // objects. Links come from formulas in the file, so every link that
    // would close a cycle through owners or connect targets is refused,
    // and every walk visits each paint once.
    virtual void UpdateBranchAttachments();
    void CalcLevel();
    // Attaches child (its owner becomes this paint); its index, or -1 when
    // the child is null, this paint, or an ancestor of this paint.
    int InsertBranchAttachment(CPaint* child);
    int AddBranchAttachment(CPaint* child) { return InsertBranchAttachment(child); }
    CPaint* GetOwnerOfBranchAttachment() const { return m_owner; }
    std::vector<CPaint*> const& GetBranchesAttachments() const { return m_attachments; }
    CPaint* GetRootOfBranch();
    bool IsMyDescendant(CPaint const* paint) const;
    void CollectMyDescendants(std::vector<CPaint*>& list);
    bool FindOwnerInArray(std::vector<CPaint*> const& list) const;
    // Connects this paint to target (null disconnects); whether it was
    // appended to the target's list. A target that would close a cycle
    // is refused like a missing one.
    bool SetConnectToBranch(CPaint* target);
    bool AddPaintConnection(CPaint* paint);
    // Re-anchors this connected paint on its branch (or a callout on its
    // callout) by formulas: each cell holding a bare value comes to follow
    // the target at its present offset. False when there is nothing to
    // anchor: no target, a line glued at both ends, a target of another
    // kind, or a branch without its two control dots.
    bool UpdateConnectToBranch();
    // The handles a relation line between a branch and an object joins:
    // the sides when sides bit 0 (left) or bit 1 (right) allows it and the
    // object's box reaches that way, else bottom to top (8 and 4) when the
    // object lies below, top to bottom when above, else both bottom (bit
    // 3) or both top.
    static void PrepareRelationIndexesBranchWithObj(CPaint const* branch, CDRect const& branchBox, int sides,
                                                    CDRect const& objectBox, int& first, int& second);
    CPaint* GetConnectTarget() const { return m_connectTarget; }
    std::vector<CPaint*> const& GetConnectedObjects() const { return m_connected; }
    int GetLevel() const { return m_level; }
    // Whether following owners and connect targets up from this paint
    // reaches paint (this paint itself included).
    bool HasAncestorOrSelf(CPaint const* paint) const;
    // Hidden (1), locked (2) or either (3): by a branch's level, by what a
    // connected object or relation line hangs on, by the layer.
    bool IsVisibleLock(int kind) const;

    // Branch geometry in page coordinates.
    void InitBranchRect(CDRect& rect);
    double GetBranchHeight(double* above, double* below);
    CDPoint GetCenterLocateRect(bool inParent);
    CDPoint GetPointByIndex(int index, CGroup* group);
    bool IsLeftOrientTopic() const;
    bool ConnectBranchToLeftCalloutSide() const;
    CDPoint GetConnectDotPointForBranch(bool page);
    int GetConnectPointNumberOfBranch() const;
    // The connection dot where branches attach: one already within the
    // document's scale x 0.0001 of the attachment point, else a new one
    // there that follows it by formula; its index.
    virtual int GetConnectDotForBranch();
    double GetCD0X() const;
    double GetCD1X() const;
    double GetCD1Y() const;
    // The layout row: -1 (or past the dots) finds "Position Settings".
    void InitIndCDPosSettings(int index);
    int GetPositionSettings() const { return m_positionSettings; }
    // From the symbol group's children: priority 3, 2, 1 for types 53, 55,
    // 54 (0 without); number 45 - code for types 36 to 44 (10 without).
    int GetPriority();
    int GetNumber();

    // The old editor's operations on IDs, links and selection.
    // Adds 1 to counts[ID] (counts holds count entries; other IDs are
    // left alone).
    virtual void CheckPaintIDs(int* counts, int count);
    virtual void CalcCountOfObjects(int* count) { ++*count; }
    // Appends the paint once for a page link to page and once for a
    // double-click jump to it.
    virtual void UpdatePaintsWithRemovedLinks(int page, std::vector<CPaint*>* out);
    // Symbol c (25 <= c < 25 + count) takes table[c - 25] when still null;
    // whether the paint is such a symbol.
    virtual bool CollectSymbols(CPaint** table, int count);
    // Detaches the paint from its page: no glue, parent, tool or origin.
    void SetIndepended();
    // Whether the editor may pick handle index of the given kind.
    bool CanSelectDot(int kind, int index) const;
    // Toggles the end's (true) or the begin's glue kind between 0 and 1.
    void SetTypeGlue(bool end);
    // The paint's cells that may hold links, in the old editor's order.
    void FillSheetItemsForFreeLinks(std::vector<CSheetItem*>& list);
    // Clears flag 0x10 of a cell other than the width and height.
    void FreeSILink(CSheetItem* cell);
    // Keeps cell proportional to base (null formula within 0.0001 of 0).
    void SetDefaultFormula(CSheetItem* cell, CSheetItem* base);
    // A null formula unless the cell is value-only or formula-driven.
    void SetNullFormula(CSheetItem* cell);
    void FreeConnectors() { m_connectDots.clear(); }
    void FreeControls() { m_controlDots.clear(); }
    void FreeAll();
    // The index in the parent's list, and a move to another index there.
    int GetPositionInPaternGroup() const;
    void SendIndex(int index);
    bool AllowSubbranchesToVisible() const { return true; }

    // Type tests of the kind word's high half.
    std::uint16_t GetPaintType() const { return m_type; }
    bool IsZV5Branch() const { return m_type >= 1070 && m_type <= 1074; }
    bool IsBranch() const { return (m_type >= 2 && m_type <= 17) || IsZV5Branch(); }
    bool IsCallout() const { return m_type >= 1075 && m_type <= 1082; }
    bool IsZV5BranchShape() const { return m_type >= 1060 && m_type <= 1069; }
    bool IsZV5MainIdea() const { return m_type >= 1051 && m_type <= 1059; }
    bool IsMainIdea() const { return m_type == 1 || IsZV5MainIdea(); }
    bool IsSymbol() const { return m_type == 22 || (m_type >= 25 && m_type <= 1050); }
    bool IsConnectedObject() const { return m_type == 24 || IsCallout(); }

    // Takes the task block out of a note into the task record.
    void LoadTaskInfo(CString& note);
    // Makes sure of a task record when asked, then copies src into it.
    void SetTaskInfo(XJTaskProp const* src, bool create);
    void DeleteTaskInfo();
    XJTaskProp const* GetTaskInfo() const { return m_task; }

    void SetMyPos(CDPoint point) { m_myPos = point; }

    // The mind-map layout of the paint's sub-topics: no record of the
    // format stores them, so they keep "take the tool's value" (-1).
    std::int32_t m_subtopicArrange = -1;
    double m_distFromParent = -1.0;
    double m_distBetweenSiblings = -1.0;
    TRANSFORM m_transform;
    std::int32_t m_id = 0;
    CDPoint m_clipMin;
    CDPoint m_clipMax;
    std::int32_t m_layer = -1;
    std::vector<std::unique_ptr<tagConnectDot>> m_connectDots;
    std::vector<std::unique_ptr<tagCONTROLDOT>> m_controlDots;
    std::vector<std::unique_ptr<tagVARIABLE>> m_variables;
    std::vector<std::unique_ptr<tagACTION>> m_actions;
    std::int32_t m_protection = 0;
    std::uint16_t m_drawFlags = 7;
    std::uint16_t m_type = 0;
    std::int32_t m_furtherKind = 2;
    FILLFORMAT m_fill;
    PAINT_ATTR m_line;
    PAINT_EVENTS m_events;
    std::unique_ptr<CHyperLink> m_hyperlink;
    bool m_twoDimensional = true;
    CSheetItem_D m_beginX;
    CSheetItem_D m_beginY;
    CSheetItem_D m_endX;
    CSheetItem_D m_endY;
    std::int32_t m_beginGlue = 0;
    std::int32_t m_endGlue = 0;
    std::uint32_t m_storedWords[2] = {0xFFFFFFFFu, 0};
    CDotPoint m_frame[8];
    CDPoint m_myPos;
    CPos m_parentPos;
    CGroup* m_parent = nullptr;
    // The glue of a one-dimensional paint: the X and Y cells of the
    // connection dot each end is glued to (not owned), and the paints.
    CSheetItem* m_beginXLink = nullptr;
    CSheetItem* m_beginYLink = nullptr;
    CSheetItem* m_endXLink = nullptr;
    CSheetItem* m_endYLink = nullptr;
    CPaint* m_beginTarget = nullptr;
    CPaint* m_endTarget = nullptr;

protected:
    // The frame points of a box w wide and h high.
    void RebuildFrame(double w, double h);
    // Copies the clip box into min and max when first, else widens them.
    void MergeClip(CDPoint& min, CDPoint& max, bool& first) const;

    // The preparation's steps after the placement: hyperlink, branch and
    // connected-object checks, and the glue of a one-dimensional paint.
    void PrepareLinks();

private:
    // The frame's cells, then the pins proportional to its size.
    void CompileTransform();
    // The dots proportional to the frame's size, the variables and actions plain.
    void CompileDotsAndActions();
    struct GlueEnd {
        CSheetItem* x;
        CSheetItem* y;
        std::int32_t* kind;
        CPaint** target;
        CSheetItem** xLink;
        CSheetItem** yLink;
    };
    void PrepareHyperlink();
    void PrepareConnectedObject();
    void GlueEnds();
    void ResolveGlue(GlueEnd end, CDPoint point, bool forward);
    bool GlueToDot(GlueEnd end, CDPoint point, bool forward);
    bool GlueToPaint(GlueEnd end, CDPoint point, bool forward);
    // The page-wide search of both glue kinds; take(paint, index) glues.
    template <typename Search, typename Take>
    bool GlueOnPage(CDPoint point, Search search, Take take);
    void TakeGluedDot(GlueEnd end);
    void CheckOneDimensionalConnection();
    bool ConnectByFormulas(CSheetItem const& x, CSheetItem const& y);
    // The up links of the mind-map layer.
    bool IsHiddenHere(int kind) const;
    CText* FindTextOwnerText(CPaint** owner);

    void ReadRows(CArch& archive, int version);
    void ReadFillAndLine(CArch& archive, int version);
    void ReadHyperlink(CArch& archive, int version);
    void ReadEnds(CArch& archive, int version);

    XJTaskProp* m_task = nullptr;
    CTool* m_tool = nullptr;
    std::shared_ptr<CPaint*> m_handleSlot;
    int m_operation = -1;
    CPaint* m_connectTarget = nullptr;
    std::vector<CPaint*> m_connected;
    int m_level = 0;
    std::vector<CPaint*> m_attachments;
    CPaint* m_owner = nullptr;
    int m_positionSettings = -1;
};
