#pragma once
// The dialog controllers by dialog ID, owned here and initialised when
// added. An ID without a controller is answered with null, which every
// caller takes as "that dialog is not there".

#include <map>
#include <memory>

class CQKDialogController;

class CQKDialogFactory {
public:
    CQKDialogFactory();
    CQKDialogFactory(const CQKDialogFactory&) = delete;
    CQKDialogFactory& operator=(const CQKDialogFactory&) = delete;
    virtual ~CQKDialogFactory();

    virtual CQKDialogController* GetDlgController(int id);
    // Takes the controller and calls its Init; a controller registered
    // under the ID before is deleted (its dialog is unbound).
    virtual void AddDlgController(int id, CQKDialogController* controller);
    // Every controller's DestroyDlgData, in ascending ID order.
    virtual void DestroyDlgData();
    // Clears every controller's target flag and refreshes its dialog.
    virtual void DisableDialogs();

private:
    std::map<int, std::unique_ptr<CQKDialogController>> m_controllers;
};
