#pragma once
// Maps the class IDs of older streams to the classes that read them now.
// The owner supplies it to the object manager, which never deletes it.

template <class TClassID>
class CQKClassIDDecoderT {
public:
    // The class under which an object that a stream of `version` wrote as
    // `classID` is created now.
    virtual TClassID DecodeClassID(TClassID classID, int version) = 0;

protected:
    ~CQKClassIDDecoderT() = default;
};
