/*
 * Sets up an object with a context typed on ClassID pointers and assigns both its bases in turn.
 */
#include "CQKObject_RTTIObject.h"

QK_IMPLEMENT_RTTI(CQKObject_RTTIObject, RTTIObject)

CQKObject_RTTIObject::CQKObject_RTTIObject(CQKContextT<ClassID const*>* context)
{
    SetContext(context);
}

CQKObject_RTTIObject& CQKObject_RTTIObject::operator=(CQKObject_RTTIObject const& other)
{
    RTTIObject::operator=(other);
    CQKObjectT::operator=(other);
    return *this;
}
