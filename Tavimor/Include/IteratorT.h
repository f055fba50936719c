#pragma once
// The iterator value that the managers hand out: the caller owns it, and it
// owns its algorithm. Copies (and postfix steps) duplicate the algorithm on
// the heap; prefix steps do not.

#include <memory>
#include <utility>

#include "IteratorAlgorithmT.h"

template <class E>
class IteratorT {
public:
    using Algorithm = IteratorAlgorithmT<E>;

    // An iterator without an algorithm: at its end, moving nowhere.
    IteratorT() = default;
    // Takes ownership; the algorithm must not be null.
    explicit IteratorT(Algorithm* algorithm) : m_algorithm(algorithm) {}

    IteratorT(IteratorT const& other) { *this = other; }
    IteratorT(IteratorT&& other) noexcept = default;
    IteratorT& operator=(IteratorT const& other)
    {
        if (this != &other)
            m_algorithm.reset(DuplicateOf(other.m_algorithm.get()));
        return *this;
    }
    IteratorT& operator=(IteratorT&& other) noexcept = default;
    virtual ~IteratorT() = default;

    bool IsEnd() const { return m_algorithm == nullptr || m_algorithm->IsEnd(); }

    // The element at the position; a value-initialised E without an algorithm.
    E operator*() const
    {
        E element{};
        if (m_algorithm)
            m_algorithm->GetData(element);
        return element;
    }

    IteratorT& operator++()
    {
        if (m_algorithm)
            m_algorithm->Next();
        return *this;
    }
    IteratorT& operator--()
    {
        if (m_algorithm)
            m_algorithm->Prev();
        return *this;
    }
    // A copy at the old position; the iterator itself moves.
    IteratorT operator++(int)
    {
        IteratorT old(*this);
        ++*this;
        return old;
    }
    IteratorT operator--(int)
    {
        IteratorT old(*this);
        --*this;
        return old;
    }

    Algorithm* GetAlgorithm() const { return m_algorithm.get(); }

private:
    static Algorithm* DuplicateOf(Algorithm* source)
    {
        Algorithm* copy = nullptr;
        if (source)
            source->Duplicate(copy);
        return copy;
    }

    std::unique_ptr<Algorithm> m_algorithm;
};
