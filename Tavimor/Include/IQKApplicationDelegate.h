#pragma once
// What the platform's application calls on the framework's application at
// the turning points of its life.

#include "RTTIObject.h"

class IQKApplicationDelegate : public virtual RTTIObject {
    QK_DECLARE_RTTI(IQKApplicationDelegate);

public:
    ~IQKApplicationDelegate() override = default;

    virtual bool OnInitInstance() = 0;
    virtual bool OnExitInstance() = 0;
    virtual void OnLaunch() = 0;
    virtual void OnAppAbout() = 0;

    // The same object as IQKApplication::GetApplication().
    static IQKApplicationDelegate* GetDelegate();
};
