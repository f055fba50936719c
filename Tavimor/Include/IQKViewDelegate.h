/*
 * Joins the separate drawing, printing, scrolling, mouse, keyboard and drag callbacks into one
 * type, so a host can deliver its events through a single pointer. It adds attachment, sizing,
 * focus loss and the edit commands.
 */
#pragma once
// Everything a host view's events reach on a framework view.

#include "IQKDragNDropDelegate.h"
#include "IQKDrawingDelegate.h"
#include "IQKKeyboardDelegate.h"
#include "IQKMouseDelegate.h"
#include "IQKPrintingDelegate.h"
#include "IQKScrollDelegate.h"
#include "RTTIObject.h"
#include "TQKSize.h"

class IQKView;

class IQKViewDelegate : public IQKDrawingDelegate,
                        public IQKPrintingDelegate,
                        public IQKScrollDelegate,
                        public IQKMouseDelegate,
                        public IQKKeyboardDelegate,
                        public IQKDragNDropDelegate,
                        public virtual RTTIObject {
    QK_DECLARE_RTTI(IQKViewDelegate);

public:
    ~IQKViewDelegate() override = default;

    virtual IQKView* GetView() { return nullptr; }
    // Attach and detach are pure, unlike the event handlers below, whose empty defaults let a view
    // override just those it reacts to.
    virtual void OnAttach() = 0;
    virtual void OnDetach() = 0;
    // Menu validation; the host enables the item whatever the answer.
    virtual bool OnUpdateMenuItem(unsigned /*argument*/) { return true; }
    virtual void OnSize(TQKSize<double> /*size*/) {}
    virtual void OnKillFocus() {}
    virtual void OnSelectAll() {}
    virtual void OnDeselectAll() {}
    virtual void OnCopy() {}
    virtual void OnCut() {}
    virtual void OnPaste() {}
    virtual void OnDelete() {}
};
