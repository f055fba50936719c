#pragma once
// The live styles of one grid kernel. The repair after a read visits every
// style the object manager holds; a page holds a cell per topic and column
// and only a handful of styles, so walking the styles known here spares a
// pass over every object of the kernel (a cache miss each).

#include <unordered_set>
#include <vector>

class ClassID;
class CQKGridControlStyle;
template <class TClassID>
class CQKObjectManagerT;

class QKGridStyleRegistry {
public:
    void Add(CQKGridControlStyle* style) { m_styles.insert(style); }
    void Remove(CQKGridControlStyle* style) { m_styles.erase(style); }

    // Those the object manager holds under their IDs, by ascending ID: what a
    // walk over its objects would meet, in the same order.
    std::vector<CQKGridControlStyle*> HeldBy(CQKObjectManagerT<ClassID const*> const& objects) const;

private:
    std::unordered_set<CQKGridControlStyle*> m_styles;
};
