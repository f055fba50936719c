#pragma once
// One way of walking a collection: the kernels' managers implement it for
// each collection and order they offer, and an IteratorT owns one instance.

template <class E>
class IteratorAlgorithmT {
public:
    virtual ~IteratorAlgorithmT() = default;

    // A new algorithm of the same kind at the same position; the caller owns it.
    virtual void Duplicate(IteratorAlgorithmT*& copy) = 0;
    virtual void Next() = 0;
    virtual void Prev() = 0;
    // Past the last element (or before the first, after Prev).
    virtual bool IsEnd() = 0;
    virtual void GetData(E& element) = 0;
    // Same position of the same walk.
    virtual bool IsEqual(IteratorAlgorithmT* other) = 0;

protected:
    IteratorAlgorithmT() = default;
    IteratorAlgorithmT(IteratorAlgorithmT const&) = default;
    IteratorAlgorithmT& operator=(IteratorAlgorithmT const&) = default;
};
