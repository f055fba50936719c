#pragma once
// The drawing kernel of a map page (and the document's own): the library's
// kernel whose draw manager is the mind-map draw manager and whose default
// style also holds the application's attributes 285 to 297, with no fill.

#include "QKDrawKernel.h"

class CQKDStyleManager;
class CKQVozuDevDrawManager;

class CKQVozuDevDrawKernel : public CQKDrawKernel {
public:
    explicit CKQVozuDevDrawKernel(CQKStateUndoManager* undoManager);
    ~CKQVozuDevDrawKernel() override;

    void InitDrawKernel() override;
    void RegisterDrawManager() override;

    // The style manager the default style was filled through; null before
    // InitDrawKernel.
    CQKDStyleManager* GetKernelStyleManager() const { return m_styleManager; }
    CKQVozuDevDrawManager* GetVozuDevDrawManager() const;

    // Enters the class records of the map's drawings; every kernel's
    // constructor calls it, and so may start-up.
    static void RegisterClassRecords();

protected:
    void FillDefaultStyle() override;

private:
    // Adds 285 to 297 and turns the fill off; quietly nothing without a
    // default style.
    void AddApplicationAttributes();

    CQKDStyleManager* m_styleManager = nullptr;
};
