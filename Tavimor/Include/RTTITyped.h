#pragma once
// The lighter run-time type form: a family of objects identifies itself by
// a value of an enumeration or integer class-ID type instead of a record
// (kernel objects by vj_ClassID, kernel events by CQKEventEnum, draw-kernel
// events by CQKDDrawKernelEventEnum).

template <class T>
class RTTITyped {
public:
    RTTITyped() = default;
    RTTITyped(RTTITyped const&) = default;
    RTTITyped& operator=(RTTITyped const&) = default;
    virtual ~RTTITyped() = default;

    virtual T GetClassID() const = 0;
    // Each concrete class answers true for its own value and the values of
    // the families it belongs to.
    virtual bool IsKindOf(T /*type*/) const { return false; }
};
