#pragma once
// The tool-tip rectangles of one host view (view coordinates), each under
// the smallest free id: with 1, 2 and 4 in use the next is 3. The host
// view shows the tip of the rectangle under the pointer.

#include <map>
#include <optional>
#include <string>

#include "TQKPoint.h"
#include "TQKRect.h"

class KQToolTipRegions {
public:
    struct SRegion {
        TQKRect<double> rect;
        std::optional<std::wstring> text;
        bool operator==(SRegion const&) const = default;
    };

    int Add(TQKRect<double> const& rect, wchar_t const* text);
    // False when the id is unknown or nothing changed.
    bool Update(int id, TQKRect<double> const& rect, wchar_t const* text);
    bool Remove(int id);
    void RemoveAll() { m_regions.clear(); }
    bool Empty() const { return m_regions.empty(); }

    // The text of the first region (by id) under the point that has one.
    std::optional<std::wstring> TextAt(TQKPoint<double> const& point) const;

private:
    static std::optional<std::wstring> Text(wchar_t const* text);

    std::map<int, SRegion> m_regions;
};
