#pragma once
// A compiled cell formula: its entries in prefix order, owned.

#include "CArray.h"
#include "tagSTACK_ITEM.h"

class tagFUNCTION_STACK : public CTypedPtrArray<tagSTACK_ITEM*> {
public:
    tagFUNCTION_STACK() = default;
    ~tagFUNCTION_STACK() override;
    tagFUNCTION_STACK(tagFUNCTION_STACK const&) = delete;
    tagFUNCTION_STACK& operator=(tagFUNCTION_STACK const&) = delete;
};
