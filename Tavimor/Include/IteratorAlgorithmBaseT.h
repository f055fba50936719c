#pragma once
// One algorithm over implementation objects (C*) that also serves as an
// algorithm over their public interfaces (I*): a manager builds one concrete
// algorithm and wraps it in an IteratorT over either side. The concrete
// class implements the C* side and one Next, Prev and IsEnd for both; this
// adapter answers the I* side of the other three.

#include "IteratorAlgorithmT.h"

template <class C, class I>
class IteratorAlgorithmBaseT : public IteratorAlgorithmT<C*>, public IteratorAlgorithmT<I*> {
public:
    using ImplAlgorithm = IteratorAlgorithmT<C*>;
    using InterfaceAlgorithm = IteratorAlgorithmT<I*>;

    using ImplAlgorithm::Duplicate;
    using ImplAlgorithm::GetData;
    using ImplAlgorithm::IsEqual;

    void Duplicate(InterfaceAlgorithm*& copy) override
    {
        ImplAlgorithm* implCopy = nullptr;
        Duplicate(implCopy);
        copy = dynamic_cast<InterfaceAlgorithm*>(implCopy);
        if (copy == nullptr)
            delete implCopy;
    }

    void GetData(I*& element) override
    {
        C* implElement = nullptr;
        GetData(implElement);
        element = implElement;
    }

    bool IsEqual(InterfaceAlgorithm* other) override
    {
        return IsEqual(dynamic_cast<ImplAlgorithm*>(other));
    }
};
