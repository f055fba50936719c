#pragma once
// Keys (platform virtual key codes) and arrow-key moves.

#include "QKTypes.h"

class IQKKeyboardDelegate {
public:
    virtual ~IQKKeyboardDelegate() = default;

    virtual int OnKeyDown(QKLong /*key*/, unsigned /*flags*/) { return 0; }
    virtual int OnKeyUp(QKLong /*key*/, unsigned /*flags*/) { return 0; }
    virtual int OnChar(QKLong /*key*/, unsigned /*flags*/) { return 0; }
    virtual void OnMoveLeft(unsigned /*flags*/) {}
    virtual void OnMoveRight(unsigned /*flags*/) {}
    virtual void OnMoveUp(unsigned /*flags*/) {}
    virtual void OnMoveDown(unsigned /*flags*/) {}
};
