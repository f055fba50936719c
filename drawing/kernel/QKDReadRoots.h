#pragma once
// The top-level drawings a repair after a read keeps, with the layer each
// names and whether a layer list placed it yet. A layer list's entry is
// matched by the ID its reference holds, confirmed by the address, so that
// placing a page of thousands of drawings in their layers visits none of
// them again.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "QKDDrawing.h"

class CQKDReadRoots {
public:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    // Room for the IDs below idBound; higher ones grow it.
    explicit CQKDReadRoots(std::size_t idBound) : m_byID(idBound, 0) {}

    // Adds the drawing, known by the store under `id`.
    void Add(CQKDDrawing* drawing, QKLong id)
    {
        std::size_t const position = m_drawings.size();
        m_drawings.push_back(drawing);
        m_layers.push_back(nullptr);
        m_placed.push_back(false);
        if (id >= 0 && static_cast<std::size_t>(id) >= m_byID.size())
            m_byID.resize(static_cast<std::size_t>(id) + 1, 0);
        // A damaged store may give two drawings one ID.
        if (id >= 0 && m_byID[static_cast<std::size_t>(id)] == 0)
            m_byID[static_cast<std::size_t>(id)] = static_cast<std::uint32_t>(position + 1);
        else
            m_others.emplace(drawing, position);
    }
    // The position of `drawing` when it is one of them, looked up under
    // `id` (any ID: a wrong one only makes the search longer); kNone
    // otherwise.
    std::size_t Find(CQKDDrawing const* drawing, QKLong id) const
    {
        if (drawing == nullptr)
            return kNone;
        if (id >= 0 && static_cast<std::size_t>(id) < m_byID.size()) {
            std::uint32_t const slot = m_byID[static_cast<std::size_t>(id)];
            if (slot != 0 && m_drawings[slot - 1] == drawing)
                return slot - 1;
        }
        if (m_others.empty())
            return kNone;
        auto const found = m_others.find(drawing);
        return found != m_others.end() ? found->second : kNone;
    }

    std::vector<CQKDDrawing*> const& Drawings() const { return m_drawings; }
    std::size_t Size() const { return m_drawings.size(); }
    // The layer the drawing names, taken once it is ours (GetLayer follows
    // the owner).
    void TakeLayer(std::size_t position, CQKDLayer* layer) { m_layers[position] = layer; }
    CQKDLayer* LayerOf(std::size_t position) const { return m_layers[position]; }
    bool IsPlaced(std::size_t position) const { return m_placed[position]; }
    // True when the drawing was not placed yet.
    bool Place(std::size_t position) { return !m_placed[position] && (m_placed[position] = true); }

private:
    std::vector<CQKDDrawing*> m_drawings;
    std::vector<CQKDLayer*> m_layers;
    std::vector<bool> m_placed;
    // Position + 1 by ID, 0 for none.
    std::vector<std::uint32_t> m_byID;
    std::unordered_map<CQKDDrawing const*, std::size_t> m_others;
};
