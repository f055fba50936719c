// The object-pointer instantiations the map's drawing headers declare
// extern, in a translation unit of their own (see the library's).

#include "CKQRelationDrawing.h"
#include "CKQTopicDrawing.h"
#include "CKQTopicImageDrawing.h"
#include "CKQTopicTail.h"

template class CQKObjectPtrT<CKQTopicTail, ClassID const*>;
template class CQKObjectPtrT<CKQTopicImageDrawing, ClassID const*>;
template class CQKObjectPtrT<CKQRelationDrawing, ClassID const*>;
