#pragma once
// Scrolling questions and reports a view answers.

#include "CQKNotificationScroll.h"

class IQKScrollDelegate {
public:
    virtual ~IQKScrollDelegate() = default;

    virtual bool OnAdjustAutoscroll() { return true; }
    virtual double OnAdjustHScroll(EQKScrollingCode /*code*/, double position) { return position; }
    virtual double OnAdjustVScroll(EQKScrollingCode /*code*/, double position) { return position; }
    virtual void OnHScroll(EQKScrollingCode /*code*/, double /*position*/) {}
    virtual void OnVScroll(EQKScrollingCode /*code*/, double /*position*/) {}
};
