// The object-pointer instantiations the headers declare extern, made in one
// translation unit of their own: in a unity batch a definition ahead of a
// later source's extern declaration is an error.

#include "CQKGridControlCell.h"
#include "CQKGridControlCellProp.h"
#include "CQKGridControl.h"
#include "CQKGridControlColumnHeader.h"
#include "CQKGridControlHeaderManagerProp.h"
#include "CQKGridControlNode.h"
#include "CQKGridControlNodeProp.h"
#include "CQKGridControlObject.h"
#include "CQKGridControlObjectProp.h"
#include "CQKGridControlRow.h"
#include "CQKGridControlRowContainer.h"
#include "CQKGridControlRowProp.h"
#include "CQKGridControlStyle.h"
#include "CQKGridControlStyleAttrib.h"
#include "CQKGridControlStyleManagerProp.h"
#include "CQKGridControlStyleProp.h"

template class CQKObjectPtrT<CQKGridControlNode, ClassID const*>;
template class CQKObjectPtrT<CQKGridControlObject, ClassID const*>;
template class CQKObjectPtrT<CQKGridControlCell, ClassID const*>;
template class CQKObjectPtrT<CQKGridControlRow, ClassID const*>;
template class CQKObjectPtrT<CQKGridControlStyle, ClassID const*>;
template class CQKObjectPtrT<CQKGridControlStyleAttrib, ClassID const*>;
template class CQKObjectPtrT<CQKGridControlColumnHeader, ClassID const*>;
template class CQKObjectPtrT<CQKGridControlRoot, ClassID const*>;
