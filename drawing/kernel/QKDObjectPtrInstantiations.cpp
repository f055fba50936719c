// The object-pointer instantiations the headers declare extern, made in one
// translation unit of their own: in a unity batch a definition ahead of a
// later source's extern declaration is an error.

#include "IQKDDrawingStorage.h"
#include "QKDActiveZone.h"
#include "QKDDefaultStyle.h"
#include "QKDDrawing.h"
#include "QKDLayer.h"
#include "QKDLayerManager.h"
#include "QKDObject.h"
#include "QKDShape.h"
#include "QKDShapeFigure.h"
#include "QKDStyle.h"
#include "QKDStyleAttrib.h"
#include "QKDStyleManager.h"

template class CQKObjectPtrT<CQKDActiveZone, ClassID const*>;
template class CQKObjectPtrT<CQKDDefaultStyle, ClassID const*>;
template class CQKObjectPtrT<CQKDDrawing, ClassID const*>;
template class CQKObjectPtrT<CQKDLayer, ClassID const*>;
template class CQKObjectPtrT<CQKDObject, ClassID const*>;
template class CQKObjectPtrT<CQKDShape, ClassID const*>;
template class CQKObjectPtrT<CQKDShapeFigure, ClassID const*>;
template class CQKObjectPtrT<CQKDStyle, ClassID const*>;
template class CQKObjectPtrT<CQKDStyleAttrib, ClassID const*>;
