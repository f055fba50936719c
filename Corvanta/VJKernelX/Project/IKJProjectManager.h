/*
 * Pages are reached by walking an iterator in either direction, while deletion takes an index or a
 * pointer.
 */
#pragma once
// The pages of the document, in page order.

#include "IQKObject.h"
#include "IteratorT.h"

class IKJProject;

class IKJProjectManager : public virtual IQKObject {
public:
    virtual IKJProject* NewProject() = 0;
    virtual void DeleteProject(int nIndex) = 0;
    // A literal 0 picks the index overload; a null page has to be nullptr or a typed pointer.
    virtual void DeleteProject(IKJProject* pProject) = 0;
    virtual int GetProjectsCount() = 0;
    virtual IteratorT<IKJProject*> CreateIterator() = 0;
    virtual IteratorT<IKJProject*> CreateRIterator() = 0;
};
