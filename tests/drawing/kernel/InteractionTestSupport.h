/*
 * Drives a draw manager with scripted input and turns its reactions into lines of text. Play
 * passes each Input to the matching handler of the manager; questions and state changes then reach
 * ScriptListener, draw-kernel events reach EventLog, and cursor changes reach CursorHost. All
 * three append to the one Log of the Page, so the order of its entries is the order in which they
 * were heard. Names supplies fixed labels in place of addresses, which would differ between runs.
 * A test sets the listener's answers before it plays the input that leads to the question.
 */
#pragma once
// Scripted pointer and key input for the interaction tests: a draw manager
// over two boxes in a small store, listeners that answer the pointer
// states' questions as a test tells them, and one log of what happened
// (questions asked, events with their payloads, states entered, cursors
// shown) to compare with a table of expected logs.

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CQKCustomInplaceEdit.h"
#include "CQKEventListenerT.h"
#include "DrawManagerTestSupport.h"
#include "QKDEditTextActiveZone.h"
#include "QKDStateManager.h"
#include "QKDStateManagerNotification.h"
#include "QKDrawKernelNotificationMessage.h"

namespace interaction {

using namespace kerneltest;

using Log = std::vector<std::string>;

// Uses the stream's default number format, so whole numbers show no decimals, as in (10,10), and
// others are rounded to six significant digits. Expected logs have to be written the same way.
inline std::string At(TQKPoint<double> const& p)
{
    std::ostringstream text;
    text << "(" << p.x << "," << p.y << ")";
    return text.str();
}

// The host: logs each cursor the view shows when it changes.
class CursorHost : public dmtest::ServiceHost {
public:
    void SetCursor(QKULong cursor) override
    {
        // Repeats of the shown cursor are counted in calls but not logged. The shown value is kept
        // up to date even without a log, so the first entry after connecting one is a real change.
        if (log != nullptr && cursor != shown)
            log->push_back("cursor " + std::to_string(cursor));
        shown = cursor;
        ++calls;
    }
    // Not owned. While it is null, cursor changes go unlogged.
    Log* log = nullptr;
    // The arrow, until a state shows another.
    QKULong shown = 1;
    int calls = 0;
};

// Names the drawings and zones of a scene in the log.
class Names {
public:
    // The key is the exact address, so an object that is also reached through a base class at
    // another address needs an entry for each. Adding an address again replaces its name.
    void Add(void const* object, std::string name) { m_names[object] = std::move(name); }
    // Gives "none" for null and "?" for an address that was never added, so an unexpected object
    // shows up in the log instead of stopping the test.
    std::string Of(void const* object) const
    {
        if (object == nullptr)
            return "none";
        auto const found = m_names.find(object);
        return found != m_names.end() ? found->second : "?";
    }

private:
    std::map<void const*, std::string> m_names;
};

// Hears the draw manager's questions (answering those codes it is told
// to) and the state manager's changes.
class ScriptListener : public CQKListener {
public:
    // Keeps references only, so the log and the names must outlive the listener.
    ScriptListener(Log& log, Names const& names) : m_log(log), m_names(names) {}

    QKLong OnNotify(CQKBroadcaster const* /*source*/, CQKNotification* n) override
    {
        if (auto* change = dynamic_cast<CQKDStateManagerNotification*>(n)) {
            // Only the notification sent after a change is logged, so each change gives one entry.
            // The state object is turned into its number through stateManager, and without that
            // nothing is logged.
            if (change->GetKind() == CQKDStateManagerNotification::kAfterChange && stateManager != nullptr)
                m_log.push_back("state " + std::to_string(stateManager->GetStateID(change->GetState())));
            return 0;
        }
        if (n->GetID() == CQKDDrawManager::kShowToolTip || n->GetID() == CQKDDrawManager::kHideToolTip) {
            // The conditional picks one of the two counters and the increment applies to it.
            // Tooltips are counted and kept out of the log.
            ++(n->GetID() == CQKDDrawManager::kShowToolTip ? tipsShown : tipsHidden);
            return 0;
        }
        auto* message = dynamic_cast<CQKDrawKernelNotificationMessage*>(n);
        if (message == nullptr || !IsQuestion(message->GetID()))
            return 0;
        QKLong const code = message->GetID();
        // Code 4 carries the address of a point and is logged like "ask 4 (70,20)", or as plain
        // "ask 4" when that is null. The other codes carry an object, logged by name, like "ask 2
        // A".
        std::string entry = "ask " + std::to_string(code);
        if (code == 4 && message->GetFirst() != 0)
            entry += " " + At(*reinterpret_cast<TQKPoint<double> const*>(message->GetFirst()));
        else if (code != 4)
            entry += " " + m_names.Of(reinterpret_cast<void const*>(message->GetFirst()));
        m_log.push_back(entry);
        // A second value of 1 is the accepting answer; otherwise the message is left as it came.
        // The question is already logged by now, so refused ones appear too. With code 4 the
        // lookup sees a point's address, so the name of a drawing in refused has no effect on it.
        if (answers.count(code) != 0 && refused.count(m_names.Of(reinterpret_cast<void const*>(message->GetFirst()))) == 0)
            message->SetSecond(1);
        return 0;
    }

    // 1 and 5 come from the relation and drawing-tool states.
    static bool IsQuestion(QKLong code) { return code >= 1 && code <= 6; }

    // Codes to accept. While it is empty, questions are logged but none is answered.
    std::set<QKLong> answers;
    // Drawings (by name) no answer accepts.
    std::set<std::string> refused;
    CQKDStateManager* stateManager = nullptr;
    int tipsShown = 0;
    int tipsHidden = 0;

private:
    Log& m_log;
    Names const& m_names;
};

// Logs the draw-kernel events with their payloads.
class EventLog : public CQKEventListenerT<CQKDDrawKernelEventEnum> {
public:
    EventLog(Log& log, Names const& names) : m_log(log), m_names(names) {}

    // Writes one entry per event: its code, then a payload chosen by the event's dynamic type. An
    // event of another type leaves just the code. A relation's style is logged only as present
    // ("style") or not ("0").
    QKLong OnEventHandler(Event* event) override
    {
        std::string entry = "event " + std::to_string(event->GetClassID());
        if (auto* up = dynamic_cast<CQKDDrawKernelEventMouseRightUp*>(event))
            entry += " " + At(up->m_point) + " " + m_names.Of(CQKDDrawing::FromInterface(up->m_drawing));
        else if (auto* click = dynamic_cast<CQKDDrawKernelEventClickOnFreeSpace*>(event))
            entry += " " + At(click->m_point) + " " + std::to_string(click->m_flags);
        else if (auto* resize = dynamic_cast<CQKDDrawKernelEventResizeDrawing*>(event))
            entry += " " + m_names.Of(CQKDDrawing::FromInterface(resize->m_drawing)) + " " + At(resize->m_size);
        else if (auto* relation = dynamic_cast<CQKDDrawKernelEventAddRelation*>(event))
            entry += " " + m_names.Of(CQKDDrawing::FromInterface(relation->m_source)) + " " +
                     m_names.Of(CQKDDrawing::FromInterface(relation->m_destination)) + " " +
                     std::to_string(relation->m_flag) + " " + (relation->m_style != nullptr ? "style" : "0");
        // Tested apart from the chain above. Each moved drawing adds its name and point with no
        // space between them, so two of them read like " A(5,0) B(5,0)".
        if (auto* moves = dynamic_cast<CDrawKernelDataEventArray*>(event)) {
            for (std::size_t i = 0; i < moves->size(); ++i)
                entry += " " + m_names.Of(CQKDDrawing::FromInterface(moves->get_at(i).first)) + At(moves->get_at(i).second);
        }
        m_log.push_back(entry);
        return 0;
    }

private:
    Log& m_log;
    Names const& m_names;
};

// One input of a script.
struct Input {
    enum Kind { Move, LDown, LUp, RDown, RUp, Double, Exit, KeyUp, Char } kind;
    // For KeyUp and Char, x carries the key or character code and y is unused. Play casts it back,
    // and a double holds whole numbers of that size exactly.
    double x = 0.0;
    double y = 0.0;
    unsigned flags = 0;
};

inline Input MoveTo(double x, double y, unsigned flags = 0) { return {Input::Move, x, y, flags}; }
inline Input Press(double x, double y, unsigned flags = 0) { return {Input::LDown, x, y, flags}; }
inline Input Release(double x, double y, unsigned flags = 0) { return {Input::LUp, x, y, flags}; }
inline Input RightPress(double x, double y, unsigned flags = 0) { return {Input::RDown, x, y, flags}; }
inline Input RightRelease(double x, double y, unsigned flags = 0) { return {Input::RUp, x, y, flags}; }
inline Input DoubleClick(double x, double y, unsigned flags = 0) { return {Input::Double, x, y, flags}; }
// The point lies above and to the left of both boxes, so it hits neither.
inline Input LeaveView() { return {Input::Exit, -1.0, -1.0, 0}; }
// Plays the release of the key alone; there is no input for pressing one.
inline Input Key(QKLong key) { return {Input::KeyUp, static_cast<double>(key), 0.0, 0}; }
inline Input Type(QKLong character) { return {Input::Char, static_cast<double>(character), 0.0, 0}; }

// A draw manager with box A at (10, 10)-(60, 60) and box B at
// (100, 10)-(150, 60); box A has a text area in its upper half. Each page
// has a store, a view and listeners of its own.
class Page {
public:
    // The loggers are connected last, so building the boxes and the text zone leaves no entries
    // and the log starts with the test's own input.
    Page() : manager(kernel.Manager()), root(&host), listener(log, names), events(log, names)
    {
        manager->EnableSelection();
        root.AddListener(manager);
        a = Box({10, 10, 60, 60});
        b = Box({100, 10, 150, 60});
        // The zone's origin is relative to box A, so it covers (10, 10)-(60, 30) of the page, and
        // the rest of the box can be hit without touching text.
        Step([&] {
            text = a->CreateActiveZone(6, &class_CQKDEditTextActiveZone);
            text->SetOrigin({0, 0});
            text->SetSize({50, 20});
        });
        names.Add(a, "A");
        names.Add(b, "B");
        // The interface part of a drawing may have another address than the drawing itself, so
        // both are registered under one name.
        names.Add(static_cast<IQKDDrawing*>(a), "A");
        names.Add(static_cast<IQKDDrawing*>(b), "B");
        names.Add(text, "A.text");
        manager->AddListener(&listener);
        manager->AddListener(&events);
        // The same listener hears the draw manager and its state manager, and needs this pointer
        // to number the states.
        listener.stateManager = manager->GetStateManager();
        manager->GetStateManager()->AddListener(&listener);
        host.log = &log;
        selection = manager->GetSelectionManager();
    }

    // Creation, size and origin share one update bracket, so a box is a single undo step. The
    // rectangle gives left, top, right and bottom: {100, 10, 150, 60} is a 50 by 50 box at (100,
    // 10).
    PaintedBox* Box(TQKRect<double> const& area)
    {
        PaintedBox* box = nullptr;
        Step([&] {
            box = dynamic_cast<PaintedBox*>(manager->CreateDrawing(&class_CPaintedBox));
            box->SetSize(area.Size());
            box->SetOrigin(area.LeftTop());
        });
        return box;
    }
    template <class Change>
    void Step(Change&& change)
    {
        kernel.Step(std::forward<Change>(change));
    }

    // Sends the inputs in order, with no update bracket of its own. State stays in the manager
    // between calls, so a test may press in one script, check, and release in the next. A Double
    // calls only the double-click handler, so any presses and releases around it must be in the
    // script.
    void Play(std::vector<Input> const& script)
    {
        for (Input const& input : script) {
            TQKPoint<double> const point(input.x, input.y);
            switch (input.kind) {
            case Input::Move: manager->OnMouseMove(point, input.flags, 0); break;
            case Input::LDown: manager->OnMouseLBDown(point, input.flags, 1); break;
            case Input::LUp: manager->OnMouseLBUp(point, input.flags, 1); break;
            case Input::RDown: manager->OnMouseRBDown(point, input.flags, 1); break;
            case Input::RUp: manager->OnMouseRBUp(point, input.flags, 1); break;
            case Input::Double: manager->OnMouseDblClick(point, input.flags, 2); break;
            case Input::Exit: manager->OnMouseExit(point, input.flags, 0); break;
            case Input::KeyUp: manager->OnKeyUp(static_cast<QKLong>(input.x), input.flags); break;
            case Input::Char: manager->OnChar(static_cast<QKLong>(input.x), input.flags); break;
            }
        }
    }
    TQKDState State() const { return manager->GetStateManager()->GetStateNumber(); }
    CQKDActiveZone* ActiveZone() const { return manager->GetStateManager()->GetActiveZone(); }
    // Returns a copy, which later changes of the selection don't alter.
    std::vector<CQKDDrawing*> Selected() const
    {
        return std::vector<CQKDDrawing*>(selection->drBegin(), selection->drEnd());
    }

    // The order of the members matters: manager is taken from kernel, root points to host, and
    // both listeners hold references to log and names, so each is declared after what it uses.
    TestKernel kernel;
    RecordingDrawManager* manager;
    // Grows over all calls of Play until the test clears it.
    Log log;
    Names names;
    CursorHost host;
    CQKView root;
    ScriptListener listener;
    EventLog events;
    PaintedBox* a = nullptr;
    PaintedBox* b = nullptr;
    CQKDActiveZone* text = nullptr;
    CQKDSelectionManager* selection = nullptr;
};

// Googletest makes a new fixture for each test, so every test starts with a fresh page. Page
// stands apart from the fixture so that a test can also create further pages.
class InteractionFixture : public ::testing::Test, public Page {};

}  // namespace interaction
