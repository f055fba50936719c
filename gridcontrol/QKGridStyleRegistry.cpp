/*
 * Picks out the known styles that a given object manager holds, leaving the registry itself
 * unchanged.
 */
#include "QKGridStyleRegistry.h"

#include <algorithm>

#include "CQKGridControlStyle.h"
#include "CQKObjectManagerT.h"

std::vector<CQKGridControlStyle*> QKGridStyleRegistry::HeldBy(CQKObjectManagerT<ClassID const*> const& objects) const
{
    std::vector<CQKGridControlStyle*> held;
    held.reserve(m_styles.size());
    for (CQKGridControlStyle* style : m_styles) {
        if (objects.IsMyObject(style))
            held.push_back(style);
    }
    // The set iterates in no fixed order, so the sort is what makes the result repeatable.
    std::sort(held.begin(), held.end(),
              [](CQKGridControlStyle const* a, CQKGridControlStyle const* b) { return a->GetID() < b->GetID(); });
    return held;
}
