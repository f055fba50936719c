#pragma once
// The base of every manager of an object system. A manager is also an object
// of the system (its class derives from CQKObjectT of the same class-ID type
// as well), one per manager class, and the object manager calls these hooks
// around its reads, copies and pastes.

#include <map>
#include <vector>

template <class TClassID>
class CQKObjectT;
template <class TClassID>
class CQKContextT;
template <class TClassID>
class CQKPreCopyObjectList;

template <class TClassID>
class CQKManagerT {
public:
    // Builds a new object of one class on the heap with the context (which
    // registers it) and answers its object part.
    using Factory = CQKObjectT<TClassID>* (*)(CQKContextT<TClassID>* context);
    using FactoryMap = std::map<TClassID, Factory>;

    virtual ~CQKManagerT() = default;

    // Adds the factory of every class of object this manager creates.
    virtual void GetObjectCreatePtrList(FactoryMap& /*factories*/) {}
    // Once, after registration and after the factories were merged.
    virtual void InitManager() {}
    // At the start of every read of an object stream (load or paste).
    virtual void BeforeLoading() {}
    // At the end of every read, after the references were rebound (also
    // after a failed read, once its objects were discarded).
    virtual void AfterLoading() {}
    // Before a copy writes its objects: may add objects that must travel along.
    virtual void PreCopy(CQKPreCopyObjectList<TClassID>& /*list*/) {}
    // After a paste read and rebound its objects: their new IDs in reading
    // order, and the caller's parameters.
    virtual void AfterPaste(std::vector<int>& /*newIDs*/, std::map<int, int> /*parameters*/) {}
};
