#pragma once
// Dialog 15, the About box: the application's About command takes it from
// the application's dialog factory and runs the bound window.

#include "CQKDialogController.h"
#include "CQKDlgData.h"
#include "CQKValueStateListener.h"

class CKQAboutDlgData : public CQKDlgData {};

class CKQAboutDlgController : public CQKDialogController, public CQKValueStateListener {
public:
    static constexpr int kDialogID = 15;
    // The project's page the box's link opens.
    static constexpr const char* kProjectPage = "https://ventomap.org";

    CQKDlgData* MakeDlgData() const override
    {
        auto* data = new CKQAboutDlgData;
        data->SetListener(const_cast<CKQAboutDlgController*>(this));
        return data;
    }
};
