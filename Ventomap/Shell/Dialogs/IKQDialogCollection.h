#pragma once
// A document window's dialogs by dialog ID, asked by the window's factory
// when it makes a controller.

class CQKDialog;

class IKQDialogCollection {
public:
    // The window's dialog for the ID; null when it has none.
    virtual CQKDialog* GetDialog(int id) = 0;

protected:
    ~IKQDialogCollection() = default;
};
