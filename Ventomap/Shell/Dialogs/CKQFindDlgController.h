#pragma once
// Dialog 1: find and replace over one page. The page controller asks it to
// prepare a search over its page and shows it only when that succeeded.
// The dialog's own search comes with its window; until then the base
// prepares nothing.

#include "CQKDialogController.h"

class CKQVozuDevViewController;
class IKJProject;
class IKQPageDocument;

class CKQFindDlgController : public CQKDialogController {
public:
    static constexpr int kDialogID = 1;

    // Readies a search over the page; false when there is nothing to
    // search there.
    virtual bool PrepareFindReplace(CKQVozuDevViewController* /*page*/, IKQPageDocument* /*document*/,
                                    IKJProject* /*project*/)
    {
        return false;
    }
    CQKDlgData* MakeDlgData() const override;
};
