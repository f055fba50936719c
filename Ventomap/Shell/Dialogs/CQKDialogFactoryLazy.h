#pragma once
// A factory that makes a controller the first time its ID is asked for.

#include "CQKDialogFactory.h"

class CQKDialogFactoryLazy : public CQKDialogFactory {
public:
    // A registered controller, or one made now and added (initialised);
    // null when none can be made, and then nothing is registered.
    CQKDialogController* GetDlgController(int id) override;
    // The controller of a document dialog (31 to 34) once those dialogs
    // exist; null for every other ID.
    virtual CQKDialogController* CreateDlgController(int id);
};
