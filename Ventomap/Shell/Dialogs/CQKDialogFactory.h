#pragma once
// The dialog controllers by dialog ID. Until the dialogs exist no
// controller is registered, and every question is answered with null, which
// every caller takes as "that dialog is not open".

class CQKDialogController;

class CQKDialogFactory {
public:
    CQKDialogFactory() = default;
    CQKDialogFactory(const CQKDialogFactory&) = delete;
    CQKDialogFactory& operator=(const CQKDialogFactory&) = delete;

    CQKDialogController* GetDlgController(int id) const;
};
