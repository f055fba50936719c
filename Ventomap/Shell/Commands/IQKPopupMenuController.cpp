/*
 * Holds the process-wide controller pointer in a function-local static, so it starts null and the
 * setter and getter share it without taking ownership.
 */
#include "IQKPopupMenuController.h"

namespace kq_popup_menu_controller {

IQKPopupMenuController*& Current()
{
    static IQKPopupMenuController* controller = nullptr;
    return controller;
}

}  // namespace kq_popup_menu_controller

IQKPopupMenuController* IQKPopupMenuController::GetPopupMenuController()
{
    return kq_popup_menu_controller::Current();
}

void IQKPopupMenuController::SetPopupMenuController(IQKPopupMenuController* controller)
{
    kq_popup_menu_controller::Current() = controller;
}
