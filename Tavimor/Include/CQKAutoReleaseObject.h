#pragma once
// Objects that nobody may own outright (the application object among them)
// derive from this: every live instance is known to one process-wide set,
// and whatever is still in it when the process exits is deleted then.

class CQKAutoReleaseObject {
public:
    CQKAutoReleaseObject();
    CQKAutoReleaseObject(CQKAutoReleaseObject const&);
    CQKAutoReleaseObject& operator=(CQKAutoReleaseObject const&) = default;
    virtual ~CQKAutoReleaseObject();

    // Deletes the remaining instances, one at a time, until none is left;
    // an instance deleted by another's destructor is not deleted twice.
    static void ReleaseAll();
    static bool IsRegistered(CQKAutoReleaseObject const* object);
};
