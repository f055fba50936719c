#pragma once
// Mouse events, each with the point in content coordinates, the modifier
// flags (1 shift, 2 control, 4 option, 8 command) and a count.

#include "TQKPoint.h"

class IQKMouseDelegate {
public:
    virtual ~IQKMouseDelegate() = default;

    virtual int OnMouseEnter(TQKPoint<double> /*point*/, unsigned /*flags*/, int /*count*/) { return 0; }
    virtual int OnMouseExit(TQKPoint<double> /*point*/, unsigned /*flags*/, int /*count*/) { return 0; }
    virtual int OnMouseMove(TQKPoint<double> /*point*/, unsigned /*flags*/, int /*count*/) { return 0; }
    virtual int OnMouseDblClick(TQKPoint<double> /*point*/, unsigned /*flags*/, int /*count*/) { return 0; }
    virtual int OnMouseLBDown(TQKPoint<double> /*point*/, unsigned /*flags*/, int /*count*/) { return 0; }
    virtual int OnMouseLBDragged(TQKPoint<double> /*point*/, unsigned /*flags*/, int /*count*/) { return 0; }
    virtual int OnMouseLBUp(TQKPoint<double> /*point*/, unsigned /*flags*/, int /*count*/) { return 0; }
    virtual int OnMouseRBDown(TQKPoint<double> /*point*/, unsigned /*flags*/, int /*count*/) { return 0; }
    virtual int OnMouseRBDragged(TQKPoint<double> /*point*/, unsigned /*flags*/, int /*count*/) { return 0; }
    virtual int OnMouseRBUp(TQKPoint<double> /*point*/, unsigned /*flags*/, int /*count*/) { return 0; }
    virtual int OnMouseMBDown(TQKPoint<double> /*point*/, unsigned /*flags*/, int /*count*/) { return 0; }
    virtual int OnMouseMBDragged(TQKPoint<double> /*point*/, unsigned /*flags*/, int /*count*/) { return 0; }
    virtual int OnMouseMBUp(TQKPoint<double> /*point*/, unsigned /*flags*/, int /*count*/) { return 0; }
    virtual int OnMouseWheel(TQKPoint<double> /*point*/, unsigned /*flags*/, int /*count*/) { return 0; }
};
