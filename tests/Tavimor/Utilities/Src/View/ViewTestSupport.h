#pragma once
// A host stand-in (the view's controller) and a view that records which
// delegate operation each notification reached, with what.

#include "CQKCustomInplaceEdit.h"
#include "CQKView.h"
#include "IGYGraphics.h"

#include <optional>
#include <string>
#include <vector>

namespace viewtest {

// Records the scales a view applies; every other operation does nothing.
class RecordingGraphics : public IGYGraphics {
public:
    void Scale(double sx, double sy) override { scales.push_back({sx, sy}); }
    std::vector<TQKPoint<double>> scales;

    void SetAntialias(bool) override {}
    // A fixed resolution keeps results independent of the machine that runs the tests.
    int GetDevicePixInch() override { return 72; }
    void BeginPath() override {}
    void EndPath(bool) override {}
    bool IsPathOpen() override { return false; }
    bool GetPathBound(TQKRect<double>*) override { return false; }
    void DrawPath(CGYPen const&) override {}
    void FillPath(CGYBrush const&) override {}
    void DrawFillPath(CGYPen const&, CGYBrush const&) override {}
    void GetLastPoint(TQKPoint<double>&) override {}
    void AddLine(TQKPoint<double> const&, TQKPoint<double> const&) override {}
    void AddLine(double, double, double, double) override {}
    void AddLines(TQKPoint<double> const*, QKLong) override {}
    void AddRectangle(TQKRect<double>&) override {}
    void AddRectangle(TQKPoint<double> const&, TQKPoint<double> const&) override {}
    void AddRectangle(double, double, double, double) override {}
    void AddEllipse(double, double, double, double) override {}
    void AddArc(TQKRect<double> const&, double, double) override {}
    void AddArc(double, double, double, double, double, double) override {}
    void AddBezier(TQKPoint<double>, TQKPoint<double>, TQKPoint<double>, TQKPoint<double>) override {}
    void BeginFigure() override {}
    void EndFigure(bool) override {}
    void Translate(double, double) override {}
    void Rotate(double) override {}
    void RotateAt(double, TQKPoint<double>) override {}
    void DropShadow(TQKSize<double> const&, float, GY_COLOR const&) override {}
    void PushTransform() override {}
    void PopTransform() override {}
    void DrawImage(double, double, GYImage*, TQKRect<double> const*) override {}
    void DrawImage(double, double, GYBMContext*, TQKRect<double> const*) override {}
    void StretchImage(double, double, double, double, GYImage*, TQKRect<double> const*) override {}
    void StretchImage(double, double, double, double, GYBMContext*, TQKRect<double> const*, float) override {}
    void DrawString(double, double, wchar_t const*, int, CGYFont const*, CGYBrush const*, double*) override {}
    void DrawString(double, double, double, double, wchar_t const*, int, CGYFont const*, CGYBrush const*,
                    int) override {}
    int GetCharsWidth(wchar_t const*, int, CGYFont*, double*, int) override { return 0; }
    void FillFontInfo(CGYFont const*, GYFontInfo&) override {}
    void DrawVectorFormat(GYVectorFormat*, TQKPoint<double>, TQKSize<double>, CGYPen*, CGYBrush*) override {}
    void SetClipRect(double, double, double, double) override {}
    void RestoreClip() override {}
};

// The pointers it holds are borrowed: the test owns the graphics, the delegate and the view, and
// nothing is freed here. Operations with an empty body leave no trace, so a test cannot tell
// whether they were called.
class StandInHost : public IQKViewController {
public:
    IQKDocument* GetDocument() const override { return nullptr; }
    IQKViewService* GetViewService() const override { return nullptr; }
    // Null until a test supplies a device, and a view with a null device skips its drawing
    // operation.
    IGYGraphics* GetGraphics() const override { return graphics; }
    bool IsVisible() const override { return visible; }
    void SetVisible(bool v) override { visible = v; }
    void SetFocus() override { ++focusCalls; }
    TQKRect<double> GetFrame() const override { return frame; }
    void SetFrame(TQKRect<double> f) override { frame = f; }
    TQKRect<double> GetContentFrame() const override { return contentFrame; }
    void SetContentFrame(TQKRect<double> f) override { contentFrame = f; }
    void SetVisibleScrollbars(bool first, bool second) override
    {
        scrollbars = {first, second};
        ++scrollbarCalls;
    }
    // Takes the position as given, without limiting it to a range. A test therefore sees exactly
    // what the view computed.
    void ScrollTo(TQKPoint<double> position, bool, bool) override { scroll = position; }
    TQKPoint<double> GetScrollPos() const override { return scroll; }
    void SetScrollRangeH(QKLong, QKLong) override {}
    void SetScrollRangeV(QKLong, QKLong) override {}
    void SetScrollPageSizeH(QKLong) override {}
    void SetScrollPageSizeV(QKLong) override {}
    void MoveCursorTo(TQKPoint<double>) override {}
    // Any value but 1 will do, since 1 is what a view without a controller answers. The 7 for a
    // new tool tip differs from the default -1 in the same way.
    QKULong GetCursor() const override { return 0x61727277; }
    void SetCursor(QKULong) override {}
    // Shown texts in order; a hidden tip as none.
    void SetToolTip(wchar_t const* text) override
    {
        // Building a wstring from a null pointer is undefined, so null becomes an empty optional.
        // That also keeps a hidden tip apart from one shown with an empty text.
        tips.push_back(text != nullptr ? std::optional<std::wstring>(text) : std::nullopt);
    }
    int AddToolTip(TQKRect<double> const&, wchar_t const*) override { return 7; }
    void UpdateToolTip(int, TQKRect<double> const&, wchar_t const*) override {}
    void RemoveToolTip(int) override {}
    void RemoveAllToolTips() override {}
    void Invalidate() override {}
    void Invalidate(TQKRect<double> const& rect) override { invalidated.push_back(rect); }
    void Redraw() override {}
    void Redraw(TQKRect<double> const&) override {}
    bool CanDraw() const override { return true; }
    // Always answers true, which is also the answer of a view without a controller. Whether the
    // view asked at all, and in which coordinates, shows only in the stored argument.
    bool IsInUpdate(TQKRect<double> const& rect) const override
    {
        askedRect = rect;
        return true;
    }
    bool IsInUpdate(TQKPoint<double> const& point) const override
    {
        askedPoint = point;
        return true;
    }
    int DoStartDrag(unsigned const*, unsigned, TQKPoint<double>&) override { return 0; }
    void SetDragNDropDelegate(IQKDragNDropDelegate* delegate, CQKView* view) override
    {
        dragDelegate = delegate;
        dragView = view;
    }

    IGYGraphics* graphics = nullptr;
    bool visible = true;
    int focusCalls = 0;
    // The autoscroll tests depend on this size: their bands lie within 20 units of the edges, so
    // the right one begins at 380 and the lower one at 280.
    TQKRect<double> frame{0, 0, 400, 300};
    TQKRect<double> contentFrame;
    std::pair<bool, bool> scrollbars{true, true};
    int scrollbarCalls = 0;
    TQKPoint<double> scroll;
    // In view coordinates and in order of arrival, because the view converts content rectangles
    // before it calls the host.
    std::vector<TQKRect<double>> invalidated;
    // Mutable because the questions that fill them are const in the interface.
    mutable TQKRect<double> askedRect;
    mutable TQKPoint<double> askedPoint;
    IQKDragNDropDelegate* dragDelegate = nullptr;
    CQKView* dragView = nullptr;
    std::vector<std::optional<std::wstring>> tips;
};

// One shape for all operations, so that a table can compare them field by field. An argument that
// an operation lacks keeps its default, and -1 is used because 0 is a real value, for example for
// no modifier keys.
struct Call {
    std::string name;
    TQKPoint<double> point;
    long flags = -1;   // modifier flags, or -1 when the operation has none
    long value = -1;   // key code, page, count, argument, ...
};

class RecordingView : public CQKView {
public:
    using CQKView::CQKView;

    std::vector<Call> calls;
    // The answer of the three DoDrop operations. With 0 the notification goes on to the listeners,
    // while a drop of text answered with 1 stops there.
    QKLong dropAnswer = 0;

    // Every override reports through here, naming itself. Arguments left out take the same
    // defaults as in Call.
    void Record(std::string name, TQKPoint<double> point = {}, long flags = -1, long value = -1)
    {
        calls.push_back({std::move(name), point, flags, value});
    }

    // An entry has room for a point only, so it gets the top left corner, and the whole rectangle
    // is kept in drawn.
    void OnDraw(IGYGraphics*, TQKRect<double> const& rect) override { Record("OnDraw", rect.LeftTop()); drawn = rect; }
    TQKRect<double> drawn;

    void OnBeginPrintDocument() override { Record("OnBeginPrintDocument"); }
    void OnEndPrintDocument() override { Record("OnEndPrintDocument"); }
    void OnBeginPrintPage(QKLong page, IGYGraphics*) override { Record("OnBeginPrintPage", {}, -1, page); }
    void OnEndPrintPage(QKLong page, IGYGraphics*) override { Record("OnEndPrintPage", {}, -1, page); }
    void OnPrint(QKLong page, IGYGraphics*) override { Record("OnPrint", {}, -1, page); }
    // The page is recorded before it is overwritten, so the entry shows what came in and the
    // notification shows the answer 3.
    void OnGetPreviewStartPage(int& page) override
    {
        Record("OnGetPreviewStartPage", {}, -1, page);
        page = 3;
    }

    int OnKeyDown(QKLong key, unsigned flags) override { Record("OnKeyDown", {}, flags, key); return 0; }
    int OnKeyUp(QKLong key, unsigned flags) override { Record("OnKeyUp", {}, flags, key); return 0; }
    int OnChar(QKLong key, unsigned flags) override { Record("OnChar", {}, flags, key); return 0; }
    void OnMoveLeft(unsigned flags) override { Record("OnMoveLeft", {}, flags); }
    void OnMoveRight(unsigned flags) override { Record("OnMoveRight", {}, flags); }
    void OnMoveUp(unsigned flags) override { Record("OnMoveUp", {}, flags); }
    void OnMoveDown(unsigned flags) override { Record("OnMoveDown", {}, flags); }

// Defines an override that records its arguments and returns 0. The #Name turns the method's name
// into the recorded text, so the two cannot drift apart.
#define RECORD_MOUSE(Name) \
    int Name(TQKPoint<double> p, unsigned flags, int count) override \
    { \
        Record(#Name, p, flags, count); \
        return 0; \
    }
    // These overrides do not call the base class, so whatever it does for them is switched off in
    // this view.
    RECORD_MOUSE(OnMouseEnter)
    RECORD_MOUSE(OnMouseMove)
    RECORD_MOUSE(OnMouseDblClick)
    RECORD_MOUSE(OnMouseLBDown)
    RECORD_MOUSE(OnMouseRBDown)
    RECORD_MOUSE(OnMouseRBDragged)
    RECORD_MOUSE(OnMouseRBUp)
    RECORD_MOUSE(OnMouseMBDown)
    RECORD_MOUSE(OnMouseMBDragged)
    RECORD_MOUSE(OnMouseMBUp)
    RECORD_MOUSE(OnMouseWheel)
#undef RECORD_MOUSE
    // These three keep the view's autoscroll behaviour.
    int OnMouseExit(TQKPoint<double> p, unsigned flags, int count) override
    {
        Record("OnMouseExit", p, flags, count);
        return CQKView::OnMouseExit(p, flags, count);
    }
    // Records before calling the base class, which may ask OnAdjustAutoscroll. The drag therefore
    // always stands ahead of that question in the list.
    int OnMouseLBDragged(TQKPoint<double> p, unsigned flags, int count) override
    {
        Record("OnMouseLBDragged", p, flags, count);
        return CQKView::OnMouseLBDragged(p, flags, count);
    }
    int OnMouseLBUp(TQKPoint<double> p, unsigned flags, int count) override
    {
        Record("OnMouseLBUp", p, flags, count);
        return CQKView::OnMouseLBUp(p, flags, count);
    }

    // The question is recorded whatever the answer, so a test can also count the refused ones.
    bool OnAdjustAutoscroll() override { Record("OnAdjustAutoscroll"); return adjustAutoscroll; }
    bool adjustAutoscroll = true;
    // Adds 1 where the vertical version adds 2, so an answer taken from the wrong axis shows: 30
    // becomes 31 here and 32 there. The position is stored in x here and in y there for the same
    // reason.
    double OnAdjustHScroll(EQKScrollingCode code, double position) override
    {
        Record("OnAdjustHScroll", {position, 0}, -1, code);
        return position + 1;
    }
    double OnAdjustVScroll(EQKScrollingCode code, double position) override
    {
        Record("OnAdjustVScroll", {0, position}, -1, code);
        return position + 2;
    }
    void OnHScroll(EQKScrollingCode code, double position) override { Record("OnHScroll", {position, 0}, -1, code); }
    void OnVScroll(EQKScrollingCode code, double position) override { Record("OnVScroll", {0, position}, -1, code); }

    // Initialize and Cleanup only leave an entry, which lets a test check that they follow
    // OnAttach and OnDetach.
    void Initialize() override { Record("Initialize"); }
    void Cleanup() override { Record("Cleanup"); }
    // The base class still does its attaching work. Recording first keeps OnAttach ahead of
    // anything the base class calls in turn.
    void OnAttach() override
    {
        Record("OnAttach");
        CQKView::OnAttach();
    }
    void OnDetach() override
    {
        Record("OnDetach");
        CQKView::OnDetach();
    }
    void OnSelectAll() override { Record("OnSelectAll"); }
    void OnDeselectAll() override { Record("OnDeselectAll"); }
    void OnCopy() override { Record("OnCopy"); }
    void OnCut() override { Record("OnCut"); }
    void OnPaste() override { Record("OnPaste"); }
    void OnDelete() override { Record("OnDelete"); }
    void OnKillFocus() override { Record("OnKillFocus"); }
    bool OnUpdateMenuItem(unsigned argument) override
    {
        Record("OnUpdateMenuItem", {}, -1, argument);
        return false;
    }
    // A size has no field of its own in an entry, so width and height travel in the point.
    void OnSize(TQKSize<double> size) override { Record("OnSize", {size.x, size.y}); }

    // The answers of the drag operations, 42 here and 5, 6 and 7 below, all differ. A result taken
    // from the wrong operation cannot pass unnoticed.
    unsigned OnQueryAcceptedDDTypes(unsigned const*, unsigned count, CQKView*) override
    {
        Record("OnQueryAcceptedDDTypes", {}, -1, count);
        return 42;
    }
    QKLong OnDragEnter(unsigned const*, unsigned count, TQKPoint<double> const& p, CQKView*) override
    {
        Record("OnDragEnter", p, -1, count);
        return 5;
    }
    QKLong OnDragOver(TQKPoint<double> const& p, CQKView*) override
    {
        Record("OnDragOver", p);
        return 6;
    }
    void OnDragLeave() override { Record("OnDragLeave"); }
    QKLong OnDrop(unsigned const*, unsigned count, TQKPoint<double> const& p, CQKView*) override
    {
        Record("OnDrop", p, -1, count);
        return 7;
    }
    // Only the length of the text is kept, so "abc" is recorded as 3.
    QKLong DoDropText(std::wstring const& text, TQKPoint<double> const& p, CQKView*, bool) override
    {
        Record("DoDropText", p, -1, static_cast<long>(text.size()));
        return dropAnswer;
    }
    QKLong DoDropImage(GYBMContext const*, TQKPoint<double> const& p, CQKView*) override
    {
        Record("DoDropImage", p);
        return dropAnswer;
    }
    // Records the size of the data and ignores both the format and the data itself, so a null or
    // short buffer does no harm here.
    QKLong DoDropOurFmt(void const*, QKULong size, unsigned, TQKPoint<double> const& p, CQKView*) override
    {
        Record("DoDropOurFmt", p, -1, size);
        return dropAnswer;
    }
    QKLong OnDragText(std::wstring& text) override
    {
        Record("OnDragText");
        text = L"dragged";
        return 1;
    }
    // Stands for a view with no image to drag, which the notification reports as result 0.
    GYBMContext* OnDragImage() override
    {
        Record("OnDragImage");
        return nullptr;
    }
    // Returns the address of a member, so nothing is allocated, and the pointer is valid only as
    // long as this view. The size is a fixed 4 that a test can look for.
    void* OnDragOurFmt(QKULong& size) override
    {
        Record("OnDragOurFmt");
        size = 4;
        return &payload;
    }
    QKLong QueryStopDragOnreturn2Src() override
    {
        Record("QueryStopDragOnreturn2Src");
        return 1;
    }
    // Adds to the list it is given and keeps what is there, so a list holding 1 becomes 1, 3.
    void EnumAcceptedDragTypes(std::vector<unsigned>& formats, CQKView*) override
    {
        Record("EnumAcceptedDragTypes");
        formats.push_back(3);
    }
    int payload = 0;
};

// A listener that counts what reaches it after the view.
class CountingListener : public CQKListener {
public:
    // Returns 0 and leaves the notification untouched, so counting does not influence what happens
    // next.
    QKLong OnNotify(CQKBroadcaster const*, CQKNotification*) override
    {
        ++received;
        return 0;
    }
    int received = 0;
};

// An in-place editor that opens nothing on screen: a view only needs an
// editor to be active.
class SilentEditor : public CQKCustomInplaceEdit {
public:
    void ShowEditor(TQKRect<double>&, unsigned) override {}
    void ShowEditor(TQKRect<double>&, TQKPoint<double>) override {}
    void HideEditor() override {}
    // No data passes in either direction, so an edit session with this editor leaves its data as
    // it was.
    void DataToControl() override {}
    void ControlToData() override {}
};

}  // namespace viewtest
