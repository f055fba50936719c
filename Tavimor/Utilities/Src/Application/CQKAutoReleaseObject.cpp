#include "CQKAutoReleaseObject.h"

#include <cstdlib>
#include <set>

namespace {

// The set is made before the exit handler is registered, so at exit the
// handler empties it first and the set itself is destroyed after.
std::set<CQKAutoReleaseObject*>& Objects()
{
    static std::set<CQKAutoReleaseObject*> objects;
    static bool const registered = [] {
        std::atexit(&CQKAutoReleaseObject::ReleaseAll);
        return true;
    }();
    static_cast<void>(registered);
    return objects;
}

}  // namespace

CQKAutoReleaseObject::CQKAutoReleaseObject()
{
    Objects().insert(this);
}

CQKAutoReleaseObject::CQKAutoReleaseObject(CQKAutoReleaseObject const&) : CQKAutoReleaseObject() {}

CQKAutoReleaseObject::~CQKAutoReleaseObject()
{
    Objects().erase(this);
}

void CQKAutoReleaseObject::ReleaseAll()
{
    auto& objects = Objects();
    while (!objects.empty())
        delete *objects.begin();
}

bool CQKAutoReleaseObject::IsRegistered(CQKAutoReleaseObject const* object)
{
    return Objects().count(const_cast<CQKAutoReleaseObject*>(object)) != 0;
}
