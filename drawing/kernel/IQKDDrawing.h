/*
 * Declares an abstract interface: apart from the destructor, each method is pure virtual and the
 * class holds no data, so state and behaviour come from the implementing class. Callers navigate
 * with iGetParent, iGetDrawing and the find methods, which hand back this same interface, and
 * change a drawing through the setters.
 */
#pragma once
// The application's view of a drawing of the drawing kernel: identity,
// selection, visibility, geometry, style, z-order and the child list,
// through interface pointers only.

#include "QKTypes.h"
#include "TQKPoint.h"
#include "TQKSize.h"

// Named only through pointers here, so declarations are enough.
class ClassID;
class IQKStyle;

class IQKDDrawing {
public:
    virtual ~IQKDDrawing() = default;

    virtual ClassID const* iGetClassID() const = 0;
    virtual bool iIsKindOf(ClassID const* record) const = 0;
    virtual QKLong iGetID() const = 0;
    virtual QKULong iGetCursor() const = 0;
    virtual IQKDDrawing* iClone() = 0;
    virtual void iDelete() = 0;
    virtual bool iIsSelected() const = 0;
    virtual void iSelect() = 0;
    virtual void iDeselect() = 0;
    virtual bool iIsVisible() const = 0;
    virtual void iShow() = 0;
    virtual void iHide() = 0;
    virtual bool iIsActive() const = 0;
    virtual void iSetActive(bool active) = 0;
    virtual void iEnable() = 0;
    virtual void iDisable() = 0;
    virtual void iEnableResizing(unsigned mask) = 0;
    virtual void iDisableResizing() = 0;
    virtual void iSetSize(TQKSize<double> const& size) = 0;
    virtual void iSetOrigin(double x, double y) = 0;
    virtual void iOffset(TQKPoint<double> const& delta) = 0;
    virtual void iSetAngle(double radians) = 0;
    virtual TQKPoint<double> iGetOrigin() const = 0;
    virtual TQKSize<double> iGetSize() const = 0;
    virtual double iGetAngle() const = 0;
    // Has no setter of its own; callers place a drawing with iSetOrigin or iOffset.
    virtual TQKPoint<double> iGetGlobalOrigin() const = 0;
    virtual IQKStyle* iGetStyle(bool customOnly) const = 0;
    // Not const, unlike iGetStyle, so it can't be called through a pointer to a const drawing.
    virtual IQKStyle* iGetCustomStyle() = 0;
    virtual void iRemoveCustomStyle() = 0;
    virtual void iSendToForeground() = 0;
    virtual void iSendToBackground() = 0;
    virtual void iInvalidate() = 0;
    virtual unsigned iCountDrawings() const = 0;
    virtual bool iHasDrawings() const = 0;
    virtual void iClearDrawings() = 0;
    virtual IQKDDrawing* iGetDrawing(unsigned position) const = 0;
    virtual IQKDDrawing* iFindDrawingByClassID(ClassID const* record) const = 0;
    // Signed, while iGetDrawing takes an unsigned position: test the answer before passing it on,
    // as a negative one would turn into a huge position.
    virtual int iFindDrawing(IQKDDrawing const* drawing) const = 0;
    virtual void iAddDrawing(IQKDDrawing* drawing) = 0;
    virtual void iRemoveDrawing(IQKDDrawing* drawing) = 0;
    virtual void iDeleteDrawing(IQKDDrawing* drawing) = 0;
    virtual IQKDDrawing* iGetParent() const = 0;
};
