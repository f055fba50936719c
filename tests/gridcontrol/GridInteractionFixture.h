/*
 * Mouse gestures go straight to the grid's handlers, and what comes of them is read back as log
 * lines, the state ID, the ranges and the focus cell. LoggingGrid turns each logged message into a
 * line of text before the base class handles it, so tests can compare plain strings. The fixture
 * builds the kernel, makes the grid a listener of the parent view, fills in columns and rows and
 * then empties the log, which leaves a test with the messages of its own gestures. Answers and the
 * onMessage hook apply to messages that arrive after they are set.
 */
#pragma once
// Scripted mouse and key gestures against a tree grid whose owner answers
// grid messages from a table and logs every message with its payload; a
// host that records the cursor and a test editor that records how it was
// opened.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "CQKCustomInplaceEdit.h"
#include "CQKInplaceEditBaseData.h"
#include "CQKGridControlState.h"
#include "SQKGridMessageCellClick.h"
#include "SQKGridMessageDragInit.h"
#include "SQKGridMessageDropRows.h"
#include "TreeGridFixture.h"

namespace gridinteraction {

class CursorHost : public viewtest::StandInHost {
public:
    QKULong GetCursor() const override { return cursor; }
    void SetCursor(QKULong value) override
    {
        // GetCursor answers with the last value, while the list also keeps repeats, so a test can
        // tell how often the cursor was set.
        cursor = value;
        cursors.push_back(value);
    }
    QKULong cursor = 0;
    std::vector<QKULong> cursors;
};

// All calls that log share one list, so their order can be checked, for example that "write" comes
// before "hide". The editor itself moves no data between cell and control.
class TestEditor : public CQKCustomInplaceEdit {
public:
    void ShowEditor(TQKRect<double>& rect, unsigned character) override
    {
        shown = rect;
        // The character is logged as its number: 'A' gives "char 65".
        log.push_back("char " + std::to_string(character));
    }
    void ShowEditor(TQKRect<double>& rect, TQKPoint<double> caret) override
    {
        shown = rect;
        // A stream drops trailing zeros, so 110.0 and 30.0 give "caret 110,30"; std::to_string
        // would write "110.000000".
        std::ostringstream text;
        text << "caret " << caret.x << "," << caret.y;
        log.push_back(text.str());
    }
    void HideEditor() override { log.push_back("hide"); }
    void DataToControl() override {}
    void ControlToData() override { log.push_back("write"); }
    void SetPreferredWidth(double width) override { preferredWidth = width; }
    void SetFont_(CGYFont* font) override { this->font = font; }

    std::vector<std::string> log;
    TQKRect<double> shown;
    // Stays at -1 until a width is set, which keeps "never called" apart from a width of 0.
    double preferredWidth = -1.0;
    CGYFont* font = nullptr;
};

inline std::string CellText(QKLong row, QKLong column)
{
    return "(" + std::to_string(row) + "," + std::to_string(column) + ")";
}

inline std::string PointText(TQKPoint<double> point)
{
    std::ostringstream text;
    text << "@" << point.x << "," << point.y;
    return text.str();
}

// A tree grid whose owner answers from a table (code to lParam) and logs
// the messages; codes 6 to 8 (repaint and drawing questions) are left out.
class LoggingGrid : public CQKGridControl {
public:
    using CQKGridControl::CQKGridControl;

    // The order counts: the table's answer is stored first, the log line is made from the message
    // with that answer in it, and onMessage runs last, so what it changes reaches the base class
    // but not the log. Notifications of other kinds go straight to the base class.
    QKLong OnNotify(CQKBroadcaster const* source, CQKNotification* n) override
    {
        if (auto* message = QKRttiCast<CQKGridNotificationMessage>(n)) {
            int const code = static_cast<int>(message->GetID());
            // For codes 18 and 20 Describe reads the second parameter as the address of a point,
            // so an answer for them must be such an address and not a plain number.
            if (auto answer = answers.find(code); answer != answers.end())
                message->SetSecond(answer->second);
            // Only the log leaves out 6 to 8; the answers and onMessage still work for them.
            if (code < 6 || code > 8)
                log.push_back(Describe(code, *message));
            if (onMessage)
                onMessage(code, *message);
        }
        return CQKGridControl::OnNotify(source, n);
    }

    // The code alone decides what type the first parameter is cast to, so a code put under the
    // wrong case would read foreign memory. Payloads are turned into text here, while the message
    // is being handled, and no pointer to them is kept.
    std::string Describe(int code, CQKGridNotificationMessage const& message) const
    {
        std::string text = std::to_string(code);
        QKParam const first = message.GetFirst();
        QKParam const second = message.GetSecond();
        switch (code) {
        case 9:
        case 10:
        case 26:
        case 27: {
            // Code 9 on row 2, column 1 without modifiers at 110,50 reads "9 (2,1) f0 @110,50".
            auto const* click = reinterpret_cast<SQKGridMessageCellClick const*>(first);
            return text + " " + CellText(click->row, click->column) + " f" + std::to_string(click->modifiers) + " " +
                   PointText(click->point);
        }
        case 11:
        case 28: {
            auto const* cell = reinterpret_cast<CQKGridCellID const*>(first);
            // Only code 11 shows the second parameter, so an answer of 1 from the table ends the
            // line with " =1".
            return text + " " + CellText(cell->row, cell->column) + (code == 11 ? " =" + std::to_string(second) : "");
        }
        case 12:
        case 13: return text + " " + std::to_string(first);
        case 17: {
            auto const* init = reinterpret_cast<SQKGridMessageDragInit const*>(first);
            return text + " " + CellText(init->row, init->column) + " " + PointText(init->point);
        }
        case 18:
        case 20: {
            auto const* cell = reinterpret_cast<CQKGridCellID const*>(first);
            return text + " " + CellText(cell->row, cell->column) + " " +
                   PointText(*reinterpret_cast<TQKPoint<double> const*>(second));
        }
        case 21:
        case 22: {
            auto const* drop = reinterpret_cast<SQKGridMessageDropRows const*>(first);
            // Gives the number of dropped rows, not which ones: "21 node3 at 1 rows 2".
            return text + " node" + std::to_string(drop->targetNode) + " at " + std::to_string(drop->index) + " rows " +
                   std::to_string(drop->rows->size());
        }
        // A message that names another grid or none at all logs "none".
        case 29: return text + (message.GetGrid() == this ? " grid" : " none");
        case 1:
        // Here row and column are the parameters themselves, not an address.
        case 2: return text + " " + CellText(first, second);
        default: return text;
        }
    }

    // Swapping leaves the log empty, so each call returns just the messages since the last one.
    std::vector<std::string> TakeLog()
    {
        std::vector<std::string> taken;
        taken.swap(log);
        return taken;
    }

    std::vector<std::string> log;
    // A code without an entry keeps the second parameter its sender gave it.
    std::map<int, QKParam> answers;
    std::function<void(int, CQKGridNotificationMessage&)> onMessage;
};

class LoggingGridKernel : public TQKTreeGridKernel<LoggingGrid> {
public:
    using TQKTreeGridKernel::TQKTreeGridKernel;
    LoggingGrid* Grid() const { return Grid_(); }
};

// Three columns A (0-100), B (100-150), C (150-180) and five top-level
// rows of height 20 under the header row: row n spans 20n to 20n + 20.
class GridInteractionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        kernel = MakeKernel<LoggingGridKernel>();
        parent.AddListener(Grid());
        Grid()->InitDefValues();
        Grid()->SetShowHeader(true);
        Grid()->AppendColumn(100.0, L"A");
        Grid()->AppendColumn(50.0, L"B");
        Grid()->AppendColumn(30.0, L"C");
        for (int n = 1; n <= 5; ++n)
            nodes.push_back(Add(Grid()->GetRoot(), std::to_wstring(n)));
        // Drops whatever the set-up above has logged.
        Grid()->TakeLog();
    }
    void TearDown() override
    {
        // Without a kernel there is no grid to take off the parent's list, and Grid() would follow
        // a null pointer.
        if (kernel != nullptr)
            parent.RemoveListener(Grid());
    }

    LoggingGrid* Grid() const { return kernel->Grid(); }
    CQKGridControlNode* Add(CQKGridControlNode* under, std::wstring const& text)
    {
        CQKGridControlNode* node = Grid()->AddSubItem(under, -1);
        Grid()->BeginUpdate();
        node->GetRow()->GetCell(0)->SetText(text);
        // All rows share the one editData, so the item data cannot tell rows apart.
        node->GetRow()->SetItemData(static_cast<CQKInplaceEditBaseData*>(&editData));
        Grid()->EndUpdate();
        return node;
    }
    // Column B gets the test editor.
    void MakeEditable()
    {
        Grid()->BeginUpdate();
        // Covers the rows made by SetUp; a node that a test adds through Add is not in the list
        // unless the test puts it there.
        for (CQKGridControlNode* node : nodes)
            node->GetRow()->GetCell(1)->SetParam(CQKGridControlCell::kReadOnly, false);
        Grid()->GetColumnHeader(1)->SetInplaceEdit(&editor);
        Grid()->EndUpdate();
    }
    int State() { return Grid()->GetState()->GetID(); }
    std::vector<CQKGridCellRange> Ranges() const { return Grid()->GetRanges(); }
    CQKGridCellID Focus() const { return Grid()->GetFocusCellID(); }

    void Move(double x, double y, unsigned flags = 0) { Grid()->OnMouseMove(TQKPoint<double>(x, y), flags, 0); }
    // Movement with the button held has its own handler, so Move does not stand in for it.
    // Down(10, 30), Drag(10, 70), Up(10, 70) goes from row 1 to row 3 in column A.
    void Drag(double x, double y, unsigned flags = 0) { Grid()->OnMouseLBDragged(TQKPoint<double>(x, y), flags, 1); }
    void Down(double x, double y, unsigned flags = 0) { Grid()->OnMouseLBDown(TQKPoint<double>(x, y), flags, 1); }
    void Up(double x, double y, unsigned flags = 0) { Grid()->OnMouseLBUp(TQKPoint<double>(x, y), flags, 1); }
    // Sends no move first; a test that needs the pointer to arrive beforehand calls Move itself.
    void Click(double x, double y, unsigned flags = 0)
    {
        Down(x, y, flags);
        Up(x, y, flags);
    }

    // Members are destroyed from the last to the first, so the kernel goes before the parent,
    // host, edit data and editor that its grid may still point to. Keep it declared after them.
    TestEditor editor;
    CQKInplaceEditBaseData editData;
    CursorHost host;
    CQKView parent{&host};
    std::unique_ptr<LoggingGridKernel> kernel;
    std::vector<CQKGridControlNode*> nodes;
};

// The cell count is passed on as given and not worked out from the corners.
inline CQKGridCellRange CellRange(QKLong r1, QKLong c1, QKLong r2, QKLong c2, QKLong cells = 1)
{
    return CQKGridCellRange{r1, c1, r2, c2, cells};
}

}  // namespace gridinteraction
