#pragma once
// The handler pair of a registered element: called with the element's
// qualified name at its start and at its end.

class CMM5TagDelegateVoid {
public:
    virtual void OnStartElement(char const* name) = 0;
    virtual void OnEndElement(char const* name) = 0;
    // The item that owns the delegate destroys it through this.
    virtual ~CMM5TagDelegateVoid() = default;
};
