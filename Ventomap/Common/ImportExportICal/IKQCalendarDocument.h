#pragma once
// What the calendar export reads of a document: its pages (as the outline
// writers read them), the mind-map topics that carry the task flags, and
// the progress interface handed to the export.

#include "IKQOutlineDocument.h"

class IKQBranchManager;

class IKQCalendarDocument : public IKQOutlineDocument {
public:
    virtual IKQBranchManager* GetBranchManager() = 0;
    virtual void* GetProgressIFace() { return nullptr; }
};
