#pragma once
// A framework view: its delegate operations and, through its controller
// part, the screen operations it forwards.

#include "IQKViewController.h"
#include "IQKViewDelegate.h"

class IQKView : public IQKViewDelegate, public IQKViewController {
    QK_DECLARE_RTTI(IQKView);

public:
    ~IQKView() override = default;

    IQKView* GetView() override { return this; }
    void AfterCreate() override {}
    void BeforeDestroy() override {}

    virtual void Initialize() = 0;
    virtual void Cleanup() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};
