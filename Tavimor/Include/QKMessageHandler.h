#pragma once
// One record of a responder's message map: the kind of entry, the inclusive
// range of notification IDs it answers, and the member to call. A record made
// from a kind alone (kQKMessageEnd) ends the table.

#include <span>
#include <variant>

#include "CQKCmdUI.h"
#include "CQKNotificationMessage.h"
#include "QKTypes.h"

enum EQKMessageKind : QKLong {
    kQKMessagePlain = 1,    // handler()
    kQKMessageRange = 2,    // handler(notification ID)
    kQKMessageCmdUI = 3,    // handler(CQKCmdUI*)
    kQKMessageMessage = 4,  // handler(first word, second word)
    kQKMessageEnd = 5,
};

template <class T>
struct QKMessageHandler {
    using Plain = void (T::*)();
    using Range = void (T::*)(QKULong id);
    using CmdUI = void (T::*)(CQKCmdUI* cmd);
    using Message = void (T::*)(QKParam first, QKParam second);
    using Handler = std::variant<std::monostate, Plain, Range, CmdUI, Message>;

    constexpr explicit QKMessageHandler(QKLong k) : kind(k) {}
    constexpr QKMessageHandler(QKLong k, QKULong firstID, QKULong lastID, Handler h)
        : kind(k), first(firstID), last(lastID), handler(h)
    {
    }

    bool IsEntry() const { return kind >= kQKMessagePlain && kind <= kQKMessageMessage; }

    QKLong kind;
    QKULong first = 0;
    QKULong last = 0;
    Handler handler;
};

// Visits the table in order until its end entry and calls the first entry
// whose ID range holds n's ID and whose kind fits n; true when one was called.
template <class T>
bool QKDispatchMessage(T* self, std::span<QKMessageHandler<T> const> map, CQKNotification* n)
{
    if (n == nullptr)
        return false;
    QKULong const id = static_cast<QKULong>(n->GetID());
    auto* cmd = QKRttiCast<CQKCmdUI>(n);
    auto* message = QKRttiCast<CQKNotificationMessage>(n);
    for (QKMessageHandler<T> const& entry : map) {
        if (!entry.IsEntry())
            break;
        if (id < entry.first || id > entry.last)
            continue;
        bool const plain = cmd == nullptr && message == nullptr;
        if (entry.kind == kQKMessagePlain && plain) {
            (self->*std::get<typename QKMessageHandler<T>::Plain>(entry.handler))();
            return true;
        }
        if (entry.kind == kQKMessageRange && plain) {
            (self->*std::get<typename QKMessageHandler<T>::Range>(entry.handler))(id);
            return true;
        }
        if (entry.kind == kQKMessageCmdUI && cmd != nullptr && message == nullptr) {
            (self->*std::get<typename QKMessageHandler<T>::CmdUI>(entry.handler))(cmd);
            return true;
        }
        if (entry.kind == kQKMessageMessage && message != nullptr && cmd == nullptr) {
            (self->*std::get<typename QKMessageHandler<T>::Message>(entry.handler))(message->GetFirst(), message->GetSecond());
            return true;
        }
    }
    return false;
}

// Calls visit(id) for every ID of every entry of the table.
template <class T, class Visit>
void QKForEachMessageID(std::span<QKMessageHandler<T> const> map, Visit&& visit)
{
    for (QKMessageHandler<T> const& entry : map) {
        if (!entry.IsEntry())
            break;
        for (QKULong id = entry.first;; ++id) {
            visit(id);
            if (id == entry.last)
                break;
        }
    }
}
