#pragma once
// A kernel event seen as its family (the group class that holds the
// event's object, or any other class it derives from without a virtual
// base), for handlers that take thousands of events of a few classes: a
// bracket that makes 16,000 topics asked the cast across the events' bases
// some hundred thousand times, at a few hundred instructions each. Whether
// an event's class is of the family is asked once per class and thread
// (the cast answers it); the events of a class that is are reached by a
// static cast, which the answer makes valid, and the others are null, as
// the cast would make them.

#include "QKClassMemo.h"

template <class Family, class Event>
Family* QKEventFamilyCast(Event* event)
{
    if (event == nullptr)
        return nullptr;
    thread_local TQKClassMemo<1> kinds;
    if (!kinds.Answer(TQKClassMemo<1>::KeyOf(*event), [event] { return dynamic_cast<Family*>(event) != nullptr; }))
        return nullptr;
    return static_cast<Family*>(event);
}
