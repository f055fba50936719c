#pragma once
// Base of a page's controller: a listener of the document kernel's queued
// events and of synchronous notifications, bound to its document.

#include "CQKEventEnum.h"
#include "CQKEventListenerT.h"
#include "CQKListener.h"

class IKQPageDocument;
class CQKStateUndoManager;

class CKQViewController : public CQKEventListenerT<CQKEventEnum>, public virtual CQKListener {
public:
    CKQViewController(IKQPageDocument* document, CQKStateUndoManager* undoManager);
    ~CKQViewController() override = default;

    // Registers with the document kernel's external event manager.
    virtual void Initialize(bool loading);
    virtual IKQPageDocument* GetKQDoc() const { return m_pDocument; }

private:
    IKQPageDocument* m_pDocument;
};
