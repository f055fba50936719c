#pragma once
// The cursors made for identifiers: a drawn cursor is made once and kept
// for the run; the system cursors are asked for each time; an identifier
// without a cursor gives none and is not remembered. The cursor type and
// how a drawn one is made are the caller's (the toolkit's cursor, or a
// stand-in in tests).

#include <cstdint>
#include <functional>
#include <map>
#include <optional>

#include "CursorTable.h"

namespace platform::gtk {

template <class Cursor>
class CursorCache {
public:
    using Maker = std::function<Cursor(SCursorShape const&)>;

    explicit CursorCache(Maker make) : m_make(std::move(make)) {}

    std::optional<Cursor> Get(std::uint32_t id)
    {
        if (auto const found = m_cursors.find(id); found != m_cursors.end())
            return found->second;
        std::optional<SCursorShape> const shape = CursorShapeOf(id);
        if (!shape)
            return std::nullopt;
        Cursor cursor = m_make(*shape);
        if (shape->kind == SCursorShape::EKind::Drawn)
            m_cursors.emplace(id, cursor);
        return cursor;
    }

private:
    Maker m_make;
    std::map<std::uint32_t, Cursor> m_cursors;
};

// The cursor a view shows: a new identifier without a cursor keeps the
// cursor (and the identifier) shown before.
template <class Cursor>
class CursorSelection {
public:
    // True when the shown cursor changed.
    bool Select(CursorCache<Cursor>& cache, std::uint32_t id)
    {
        if (m_id && *m_id == id)
            return false;
        std::optional<Cursor> cursor = cache.Get(id);
        if (!cursor)
            return false;
        m_id = id;
        m_cursor = std::move(cursor);
        return true;
    }
    std::optional<std::uint32_t> Id() const { return m_id; }
    std::optional<Cursor> const& Current() const { return m_cursor; }

private:
    std::optional<std::uint32_t> m_id;
    std::optional<Cursor> m_cursor;
};

}  // namespace platform::gtk
