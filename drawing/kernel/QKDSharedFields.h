#pragma once
// Fields of an undo record that record copies share until one of them is
// written. A layout moves every topic already on a side of the page for
// each main topic added, and each move copies the moved drawing's record
// into the undo step; what a move writes (the origin) lies in the record's
// bases, while a drawing's own fields (texts, sizes, lists of lines and
// zones) stay as they were. Kept here, a copy takes one pointer for them,
// and the version before and after a move hold the same block.
//
// A block is never changed while another record holds it: Change() copies
// it first (copy on first write). An empty holder stands for the default
// fields and takes no block. The fields class names what it compares in
// Own(), as the records do.
//
// A reference the object manager registers for rebinding while a record is
// read points into the block Change() answered; a read makes its records
// afresh and copies none of them before the references are bound, so that
// block is still the record's own when they are.

#include "TQKSharedValue.h"

template <class Fields>
class TQKDSharedFields : public TQKSharedValue<Fields> {
public:
    bool operator==(TQKDSharedFields const& other) const
    {
        return this->SharesWith(other) || this->Get().Own() == other.Get().Own();
    }
};
