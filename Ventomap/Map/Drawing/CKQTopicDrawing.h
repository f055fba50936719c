#pragma once
// The drawing of one topic on a map page: its shape, text, number, icons,
// picture (a child drawing) and buttons, and the branch line to its parent,
// which it owns. The topic data manager computes its layout and writes it
// into the record; the branch lines of its subtopics and the relations
// that meet it register with it. Everything undo must restore lives in the
// record.
//
// Sources: CKQTopicDrawing.cpp (life, interface, store, copies),
// CKQTopicGeometry.cpp (text measuring, resizing, connection points,
// sub-bounds and the picture's place), CKQTopicShapes.cpp (painting:
// feedback frames, shapes, callouts and their pointers) and CKQTopicZones.cpp
// (buttons, icon zones, their painting, clicks and tool tips).

#include <array>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "CKQTopicDrawingFields.h"
#include "CQKInplaceEditBaseData.h"
#include "IKQTopicDrawing.h"
#include "KQMapStyleAttribs.h"
#include "QKDDrawing.h"
#include "QKDSharedFields.h"

class CGYBrush;
class CGYPen;
class CKQRelationDrawing;
class CKQTopicImageDrawing;
class CKQTopicTail;
class CKQVozuDevDrawManager;
class CQKDClicableActiveZone;
class CQKDEditTextActiveZone;
class CQKDTriggerActiveZone;
class IKQTopicSizeCalculator;
class IQKViewService;

// The record: the drawing's bases, whose origin a layout's move writes, and
// the topic's own fields, which copies of the record share until one of
// them writes them (a move copies the record into its step, and the topic's
// fields were two thirds of each copy).
class CKQTopicDrawingProp : public TQKDPropT<CKQTopicDrawingProp, CQKDDrawingProp> {
public:
    TQKDSharedFields<CKQTopicDrawingFields> m_topic;

    auto Own() const { return std::tie(m_topic); }
};

// A cursor named by four letters, the first in the high byte.
constexpr QKULong KQCursorCode(char const (&code)[5])
{
    return (static_cast<QKULong>(static_cast<unsigned char>(code[0])) << 24) |
           (static_cast<QKULong>(static_cast<unsigned char>(code[1])) << 16) |
           (static_cast<QKULong>(static_cast<unsigned char>(code[2])) << 8) |
           static_cast<QKULong>(static_cast<unsigned char>(code[3]));
}

// Seen from a, the quadrant b lies in: 0 up-left, 1 up-right, 2 down-left,
// 3 down-right (a point level with a or straight above it counts as up or
// left).
int GetTopicRelativePos(TQKPoint<double> const& a, TQKPoint<double> const& b);

class CKQTopicDrawing : public CQKDDrawing, public virtual IKQTopicDrawing, public CQKInplaceEditBaseData {
    QK_DECLARE_RTTI(CKQTopicDrawing);

public:
    // The buttons and the text zone, by ActivateActiveZone's index.
    enum EZone { kNoteZone = 0, kTaskInfoZone = 1, kHyperlinkZone = 2, kShowHideZone = 3, kTextZone = 4 };
    static constexpr unsigned kDirtyText = 1;
    static constexpr double kMinTextWidth = 30.0;
    static constexpr double kRepaintMargin = 3.0;
    static constexpr QKULong kTextCursor = 6;
    // The handles a topic has: its width follows the drag of either side.
    static constexpr unsigned kSideHandles = kResizeLeft | kResizeRight;

    explicit CKQTopicDrawing(Context* context);
    ~CKQTopicDrawing() override;
    static CQKObjectT<ClassID const*>* Create(Context* context) { return new CKQTopicDrawing(context); }

    // --- Object -------------------------------------------------------------------
    void Init() override;
    CQKStateUndoObjectData* CreateDataPrototype() const override { return new CKQTopicDrawingProp; }
    using CQKDDrawing::Serialize;
    void Serialize(CQKArch* archive) override;
    void RestoreSerializedData(CQKDStateManager* stateManager) override;
    unsigned ResizeMaskOnRestore() const override { return kSideHandles; }
    // Undo may restore the lines before or after the topic: the links
    // between them are made again from whichever side comes back last.
    void OnUndoRedo(EQKUndoObjectEventType type) override;
    QKLong OnNotify(CQKBroadcaster const* source, CQKNotification* n) override;
    void SetOwner(CQKDObject* owner) override;
    void Delete() override;
    using CQKDDrawing::assign;
    CQKDDrawing& assign(CQKDDrawing const& other) override;
    CQKDDrawing* Clone() override;
    // The topic's own fields as they stand.
    CKQTopicDrawingFields const& TopicProps() const { return Read<CKQTopicDrawingProp>().m_topic.Get(); }

    // --- Painting (CKQTopicShapes.cpp) --------------------------------------------------
    // In the drawing's own space: (0, 0) is its top-left corner. The shape,
    // then the feedback frame, then the clickable zones.
    void DrawSelf(IGYGraphics* graphics) override;
    // The shape or callout, then the automatic number.
    virtual void DrawShape(IGYGraphics* graphics, TQKRect<double> const& rect);
    // The outline of the topic's shape fitted into rect, by the outline
    // table, without pointer.
    virtual void DrawConcreteShape(IGYGraphics* graphics, TQKRect<double> const& rect);
    void DrawTopicOrCallout(TQKRect<double> const& rect, IGYGraphics* graphics);
    void DrawCalloutRect(TQKRect<double> const& rect, IGYGraphics* graphics, bool lineOnly);
    void DrawCalloutRoundRect(TQKRect<double> const& rect, IGYGraphics* graphics, bool thickBorder);
    void DrawCalloutEllipse(TQKRect<double> const& rect, IGYGraphics* graphics);
    void DrawCalloutBubble(TQKRect<double> const& rect, IGYGraphics* graphics);
    void DrawCalloutCloud(TQKRect<double> const& rect, IGYGraphics* graphics);
    // Add figures to the open path and nothing else.
    static void AddRoundRect(TQKRect<double> const& rect, TQKPoint<double> const& radius, IGYGraphics* graphics);
    static void AddCloud(TQKRect<double> const& rect, IGYGraphics* graphics);
    // The shape outline a topic shape is drawn with; 0 outside the shapes.
    static int ShapeOutlineOf(int shape);

    // --- Binding ------------------------------------------------------------------
    void InitTopicDrawing(IKQTopicSizeCalculator* calculator) { m_pSizeCalculator = calculator; }
    IKQTopicSizeCalculator* GetSizeCalculator() const { return m_pSizeCalculator; }
    void InitTopicParams();
    CKQTopicTail* GetTopicTail() const;
    CKQTopicImageDrawing* GetImageDrawing() const;
    CKQVozuDevDrawManager* GetVozuDevDrawManager() const;

    // --- Branch lines and relations -----------------------------------------------------
    void AddTopicTail(CKQTopicTail* tail);
    void RemoveTopicTail(CKQTopicTail* tail);
    // Drops a line from the subtopics' lines and nothing else (a preview
    // copy's line, which never belonged there).
    void ForgetChildTail(CKQTopicTail* tail);
    std::set<CKQTopicTailRef> const& GetChildTails() const { return TopicProps().m_setChildTails; }
    void AddTopicRelation(CKQRelationDrawing* relation);
    bool RemoveTopicRelation(CKQRelationDrawing* relation);
    int GetNumberOfRelations() const { return static_cast<int>(TopicProps().m_vRelations.size()); }
    CKQRelationDrawing* GetRelationDrawing(int index) const;
    virtual void SetRelationsVisible(bool visible);

    // --- Layout the topic data manager writes -----------------------------------------
    TQKSize<double> GetEmbImageSize() const { return TopicProps().m_szEmbImage; }
    void SetEmbImageSize(TQKSize<double> const& size);
    void SetImageID(int id);
    void SetANumSize(TQKSize<double> const& size);
    void SetIconsSize(TQKSize<double> const& size);
    void SetTextSize(TQKSize<double> const& size);
    void SetANumOrigin(TQKPoint<double> const& origin);
    void SetIconsOrigin(TQKPoint<double> const& origin);
    void SetImageOrigin(TQKPoint<double> const& origin);
    void SetTextOrigin(TQKPoint<double> const& origin);
    void SetInnerBound(TQKRect<double> const& rect);
    void SetAutoNumber(std::wstring const& number);
    TQKPoint<double> GetIconsOrigin() const { return TopicProps().m_ptIcons; }
    TQKPoint<double> GetTextOrigin() const { return TopicProps().m_ptText; }
    TQKRect<double> GetRCInnerBound() const { return TopicProps().m_rcInner; }
    TQKRect<double> GetTopicMargins() const;
    void SetIcons(std::vector<QKLong> const& icons);
    std::vector<QKLong> const& GetIcons() const { return TopicProps().m_vIcons; }
    std::map<QKLong, QKLong> const& GetIconZones() const { return TopicProps().m_mapIconZones; }
    void SetCallout(bool callout);
    bool IsCallout() const { return TopicProps().m_bCallout != 0; }
    QKLong GetCalloutPointer() const { return TopicProps().m_nCalloutPointer; }
    void SetCalloutPointer(QKLong kind);
    QKLong GetCalloutStyle() const { return TopicProps().m_nCalloutStyle; }
    void SetCalloutStyle(QKLong style);

    // --- Text ----------------------------------------------------------------------------
    double GetPreferredTextAZWidth() override { return TopicProps().m_dPreferredTextWidth; }
    void OnChangePreferredTextWidth(double width);
    virtual void OnSetPreferredTextAZWidth(double width);
    void SetText(wchar_t const* text) override;
    wchar_t const* GetText() const override { return TopicProps().m_sText.c_str(); }
    void SetText(std::wstring text) override { SetText(text.c_str()); }
    std::wstring GetText() override { return TopicProps().m_sText; }
    // Reading a text written on another platform: a text that is not the
    // Mac dialect and ends "\par", CR, LF, "}", CR, LF ends at the brace.
    static void NormaliseReadText(std::wstring& text);
    unsigned GetDirty() const { return m_nDirty; }

    // --- Selection of the picture ---------------------------------------------------
    bool GetImageSelected() const { return m_bImageSelected; }
    void SetImageSelected(bool on) { m_bImageSelected = on; }
    void RecalcImageSelected();
    void Deselect() override;
    bool HasAnyoneCustomStyle() const;
    int GetHighlightArea() const { return m_nHighlightArea; }
    void SetHighlightArea(int area) { m_nHighlightArea = area; }

    // --- Geometry (CKQTopicGeometry.cpp) ------------------------------------------------
    void CalcTextDim(TQKSize<double>& size, double width);
    TQKSize<double> CalcTopicBounds();
    void ResizeToContent();
    void OnResizeLeft(double dx, bool proportional) override;
    void OnResizeRight(double dx, bool proportional) override;
    void SetSize(TQKSize<double> const& size) override;
    void mSetSize(TQKPoint<double> const& size) override;
    bool GetSrcConnectPoint(TQKPoint<double>& point) const;
    bool GetDstConnectPoint(CKQTopicDrawing const* child, EConnectionStyle& style, TQKPoint<double>& point) const;
    double GetSpreadPosK(TQKPoint<double> const& from, TQKPoint<double> const& to) const;
    // Within a page refresh the extents wait for its end (CKQBranchLineBatch).
    void RecalcSubBounds();
    // True when the extents changed.
    bool RecalcSubBoundsNow();
    // The branch lines of the subtopics brought up to date at once: their
    // ends, the extents once, then their begin points.
    void UpdateChildTails();
    std::vector<CKQTopicTail*> GetLiveChildTails() const;
    // Whether the sub-topics' lines begin spread along the side, by the extents.
    bool IsSpreadingLines() const;
    KQSubBounds const& GetSubExtent() const { return TopicProps().m_dSubExtent; }
    KQSubBounds const& GetSubOffset() const { return TopicProps().m_dSubOffset; }
    int GetHighlitedArea(TQKPoint<double> const& point) const;
    void AdjustInvalidateRect(TQKRect<double>& rect) override;
    TQKPoint<double> GetCentre() const;
    // The topic's parent drawing, or null.
    CKQTopicDrawing* GetParentTopic() const;
    // The open branch-line batch's own marks, kept on the drawing so that
    // noting it and counting its depth are no look-ups: its place among the
    // batch's parents counted from 1, and its depth below the top once the
    // batch's end counted it; 0 when the batch holds nothing of it.
    int GetLineBatchSlot() const { return m_lineBatchSlot; }
    void SetLineBatchSlot(int slot) { m_lineBatchSlot = slot; }
    int GetLineBatchDepth() const { return m_lineBatchDepth; }
    void SetLineBatchDepth(int depth) { m_lineBatchDepth = depth; }
    // The effective style's integer attribute (the default when no style
    // answers).
    int StyleInteger(EKQMapStyleAttrib id, int fallback) const;

    // --- Zones, icons and buttons (CKQTopicZones.cpp) ----------------------------------
    // Icon zones are addressed by ActivateActiveZone as icon ID + 5.
    static constexpr int kFirstIconZone = 5;
    static constexpr double kButtonSide = 16.0;
    static constexpr QKULong kLinkCursor = KQCursorCode("link");
    static constexpr QKULong kCollapseCursor = KQCursorCode("colp");
    static constexpr QKULong kExpandCursor = KQCursorCode("xpnd");
    static constexpr QKULong kIconCursor = KQCursorCode("main");
    // The zone of the index, made when it is missing and wanted active
    // (an icon's zone whatever `active` says); null when there is none.
    CQKDActiveZone* ActivateActiveZone(int index, bool active, bool setUp);
    CQKDActiveZone* GetZone(int index) const;
    void DeleteAllAZIcons();
    void AddAZIcon(int iconID);
    TQKPoint<double> GetIconOrigin(int iconID) const;
    int GetIconIDByAZID(QKLong zoneID) const;
    CQKDActiveZone* GetAZByIconID(int iconID) const;
    bool IsAZNowTextNote(CQKDActiveZone const* zone) const { return IsZoneAt(zone, kNoteZone); }
    bool IsAZNowTaskInfo(CQKDActiveZone const* zone) const { return IsZoneAt(zone, kTaskInfoZone); }
    bool IsAZNowHyperlink(CQKDActiveZone const* zone) const { return IsZoneAt(zone, kHyperlinkZone); }
    bool IsAZNowShowHide(CQKDActiveZone const* zone) const { return IsZoneAt(zone, kShowHideZone); }
    bool IsAZNowIcon(CQKDActiveZone const* zone) const;
    void SetUpClicableZone(CQKDActiveZone* zone) override;
    virtual void DrawClicableZone(IGYGraphics* graphics, CQKDActiveZone* zone);
    // Every active clickable zone in zone order, as the topic's painting
    // ends.
    void DrawClicableZones(IGYGraphics* graphics);
    void OnZoneClick(CQKDActiveZone* zone) override;
    bool azQueryCanOffset(CQKDActiveZone* zone) override;
    CQKCustomInplaceEdit* GetInplaceEditForActiveZone(CQKDActiveZone* zone) override;
    // Hidden, the topic's zones give up their tool tips.
    void Hide() override;
    // Tool tips are registered only while zones are painted: those of a
    // deleted or hidden topic and of inactive zones go here.
    void DropStaleZoneToolTips();

    // --- IKQTopicDrawing ------------------------------------------------------------------
    CKQTopicDrawing* AsTopicDrawing() override { return this; }
    void iSetInplaceEditData(CQKInplaceEditBaseData* data) override { m_pInplaceEditData = data; }
    // The draw manager hands it to the text editor it opens on the text zone.
    CQKInplaceEditBaseData* GetInplaceEditData() override { return m_pInplaceEditData; }
    void iUpdate() override;
    void iUpdateIcons() override;
    void iUpdateImage() override;
    void iSetNote(bool on) override { ActivateActiveZone(kNoteZone, on, true); }
    void iSetTaskInfo(bool on) override { ActivateActiveZone(kTaskInfoZone, on, true); }
    void iSetHyperlink(bool on) override { ActivateActiveZone(kHyperlinkZone, on, true); }
    void iSetNoteHint(std::wstring const& hint) override { SetZoneHint(kNoteZone, hint); }
    void iSetTaskInfoHint(std::wstring const& hint) override { SetZoneHint(kTaskInfoZone, hint); }
    void iSetHyperlinkHint(std::wstring const& hint) override { SetZoneHint(kHyperlinkZone, hint); }
    void iSetShowHide(bool on) override { ActivateActiveZone(kShowHideZone, on, true); }
    void iSetShowHideState(bool state) override;
    bool iGetShowHideState() const override;
    void iSetImageID(int id) override { SetImageID(id); }
    int iGetImageID() const override { return TopicProps().m_nImageID; }
    void iSetBGImageID(int id) override;
    int iGetBGImageID() const override { return TopicProps().m_nBGImageID; }
    void iSetParent(IQKDDrawing* parent) override;
    IQKDDrawing* iGetParent() const override;
    void iSetRelationsVisible(bool visible) override { SetRelationsVisible(visible); }
    void iShow() override;
    void iHide() override;
    void iDelete() override { Delete(); }
    void iDeselect() override { Deselect(); }

private:
    // Whether CQKDDrawing::SetSize will change the size, and so place the zones.
    bool WillPlaceZones(TQKSize<double> const& size) const;
    struct SCalloutGeometry;
    // The body of a callout drawn without its pointer.
    enum class ECalloutBody { kRectangle, kRoundedRectangle, kEllipse, kCloud };
    // The pen and brush of the shape from the effective style, half
    // transparent in WYSIWYG mode; the brush spans the box.
    CGYPen MakeShapePen() const;
    CGYBrush MakeShapeBrush(TQKRect<double> const& box) const;
    void DrawFeedback(IGYGraphics* graphics);
    void DrawDropAreas(IGYGraphics* graphics, IQKViewService* service);
    // The parent's tip and the callout's foot; false without a pointer to
    // draw (WYSIWYG mode, no parent, or a geometry without a direction).
    bool GetCalloutGeometry(TQKRect<double> const& rect, SCalloutGeometry& geometry) const;
    void DrawPlainCallout(TQKRect<double> const& rect, IGYGraphics* graphics, ECalloutBody body, CGYPen const& pen);
    void DrawCalloutPointer(TQKRect<double> const& rect, IGYGraphics* graphics, bool rounded);
    void DrawCalloutTrail(TQKRect<double> const& rect, IGYGraphics* graphics, bool clouds);

    // Every write of the topic's own fields: a block an older version
    // still holds is copied first, so that version keeps its fields.
    template <class Edit>
    void Change(Edit&& change)
    {
        if (auto* data = Write<CKQTopicDrawingProp>())
            change(data->m_topic.Change());
    }
    void SetZoneHint(int index, std::wstring const& hint);
    CQKDActiveZone* CreateButtonZone(int index);
    CQKDActiveZone* ActivateIconZone(int iconID);
    bool IsZoneAt(CQKDActiveZone const* zone, int index) const;
    bool IsFixedZone(CQKDActiveZone const* zone) const;
    // The icon a zone of this topic shows, or -1.
    int IconOfZone(CQKDActiveZone const* zone) const;
    // Whether the icon map names a shown icon that the list no longer holds.
    bool MapsIconsOffTheList(std::vector<QKLong> const& icons) const;
    void DeactivateZone(CQKDActiveZone* zone);
    void DropZoneToolTip(CQKDActiveZone* zone);
    void DropZoneToolTips(bool all);
    void KeepZoneToolTip(CQKDActiveZone* zone);
    CQKDActiveZoneRef CKQTopicDrawingFields::*ZoneField(int index) const;
    bool IsObjectManagerReading() const;
    // Keeps the branch line in the layer that holds the topic.
    void KeepTailWithTopic(CQKDObject* owner);
    // A preview copy's line leaves the page, its parent's lines and undo,
    // and is destroyed with the copy.
    void ReleaseTailForPreview();

    IKQTopicSizeCalculator* m_pSizeCalculator = nullptr;
    int m_nHighlightArea = 0;
    unsigned m_nDirty = 0;
    // The two flags side by side: no hole after each (16 bytes a topic).
    bool m_bImageSelected = false;
    // The icon zone keys were just read and still name the stream's zones.
    bool m_bIconZonesOfStream = false;
    CQKInplaceEditBaseData* m_pInplaceEditData = nullptr;
    CKQTopicTail* m_previewTail = nullptr;
    int m_lineBatchSlot = 0;
    int m_lineBatchDepth = 0;
    // The view's tool tips this topic's zones hold, by zone object ID: a
    // deleted topic lists no zones, and its tips must still go.
    std::map<QKLong, QKLong> m_zoneTips;
};
