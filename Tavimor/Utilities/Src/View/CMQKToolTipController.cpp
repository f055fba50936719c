#include "IQKToolTipController.h"

#include "CQKView.h"
#include "IQKViewController.h"

namespace {

// Tips go to the view's own controller: a view without one (not shown
// anywhere) shows nothing.
class CMQKToolTipController : public IQKToolTipController {
public:
    void SetToolTip(std::wstring text, CQKView* view) override
    {
        if (IQKViewController* controller = view != nullptr ? view->GetController() : nullptr)
            controller->SetToolTip(text.empty() ? nullptr : text.c_str());
    }
    void RemoveToolTip(CQKView* view) override
    {
        if (IQKViewController* controller = view != nullptr ? view->GetController() : nullptr)
            controller->SetToolTip(nullptr);
    }
};

}  // namespace

IQKToolTipController* IQKToolTipController::GetToolTipController()
{
    static CMQKToolTipController controller;
    return &controller;
}
