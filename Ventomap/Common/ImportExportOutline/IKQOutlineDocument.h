#pragma once
// What the outline writers read of a document: its pages in page order.
// Each page brings its topic tree through the kernel (tree items, their
// tasks with titles, notes and hyperlinks); the document object answers
// with its kernel's pages, tests with a kernel of their own.

#include "IteratorT.h"

class IKJProject;

class IKQOutlineDocument {
public:
    virtual ~IKQOutlineDocument() = default;
    virtual IteratorT<IKJProject*> CreatePageIterator() = 0;
};
