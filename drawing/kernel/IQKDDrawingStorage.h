#pragma once
// An ordered list of drawings: a drawing's children, a layer, the draw
// manager's top-level drawings, a working set. The first drawing is painted
// first (at the back); hit tests go from the last to the first.

#include <cstddef>
#include <iterator>

#include "CQKObjectPtrT.h"

class CQKDDrawing;
class ClassID;

using CQKDDrawingRef = CQKObjectPtrT<CQKDDrawing, ClassID const*>;
// Bound only to objects of the class, checked where the class is complete.
extern template class CQKObjectPtrT<CQKDDrawing, ClassID const*>;

class IQKDDrawingStorage {
public:
    // A position in a list; yields the drawing there. It reads the list
    // through drGet, so it stays valid while the position is in range.
    class Iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = CQKDDrawing*;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = CQKDDrawing*;

        Iterator() = default;
        Iterator(IQKDDrawingStorage const* list, unsigned position) : m_list(list), m_position(position) {}

        CQKDDrawing* operator*() const { return m_list->drGet(m_position); }
        Iterator& operator++() { return ++m_position, *this; }
        Iterator operator++(int) { return Iterator(m_list, m_position++); }
        Iterator& operator--() { return --m_position, *this; }
        Iterator operator--(int) { return Iterator(m_list, m_position--); }
        Iterator& operator+=(difference_type d) { return m_position = static_cast<unsigned>(m_position + d), *this; }
        Iterator& operator-=(difference_type d) { return *this += -d; }
        friend Iterator operator+(Iterator it, difference_type d) { return it += d; }
        friend Iterator operator-(Iterator it, difference_type d) { return it -= d; }
        friend difference_type operator-(Iterator const& a, Iterator const& b)
        {
            return static_cast<difference_type>(a.m_position) - static_cast<difference_type>(b.m_position);
        }
        CQKDDrawing* operator[](difference_type d) const { return *(*this + d); }
        friend bool operator==(Iterator const& a, Iterator const& b) { return a.m_position == b.m_position; }
        friend auto operator<=>(Iterator const& a, Iterator const& b) { return a.m_position <=> b.m_position; }

    private:
        IQKDDrawingStorage const* m_list = nullptr;
        unsigned m_position = 0;
    };
    using ReverseIterator = std::reverse_iterator<Iterator>;

    virtual ~IQKDDrawingStorage() = default;

    Iterator drBegin() const { return Iterator(this, 0); }
    Iterator drEnd() const { return Iterator(this, drSize()); }
    ReverseIterator drRBegin() const { return ReverseIterator(drEnd()); }
    ReverseIterator drREnd() const { return ReverseIterator(drBegin()); }

    virtual unsigned drSize() const = 0;
    virtual bool drEmpty() const = 0;
    // Null when the position is not below drSize().
    virtual CQKDDrawing* drGet(unsigned position) const = 0;
    // The position of the drawing, -1 when it is not listed (or null).
    virtual int drFind(CQKDDrawing const* drawing) const = 0;
    // Forgets every drawing; the drawings themselves stay as they are.
    virtual void drClear() = 0;
    // Appends, unless null or listed already.
    virtual void drAdd(CQKDDrawing* drawing) = 0;
    // False when the drawing is not listed.
    virtual bool drRemove(CQKDDrawing* drawing) = 0;
    // Lists that own their drawings delete them as well.
    virtual bool drDelete(CQKDDrawing* drawing) = 0;
};
