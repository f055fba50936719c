#pragma once
// The document's views of its pages: for every page (a project of the
// kernel) the triple of controller, map draw kernel and outline grid
// kernel. A page's triple is made as soon as the kernel reports the page
// and dropped after the flush that reported its deletion; which pages have
// a triple is undoable, and after an undo or redo the document learns
// which pages came back or went.
//
// The manager owns every triple it made, live or kept for undo, and
// destroys those still there when it goes.

#include <map>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "CQKEventEnum.h"
#include "CQKEventListenerT.h"
#include "CQKListener.h"
#include "CQKStateUndoObject.h"
#include "IKQViewDataListener.h"

class CKQGridKernel;
class CKQViewData;
class CKQVozuDevDrawKernel;
class CKQVozuDevViewController;
class IKQPageDocument;

class CKQViewManagerProp : public CQKStateUndoObjectDataT<CKQViewManagerProp> {
public:
    std::map<int, CKQViewData*> m_pages;
    auto Fields() const { return std::tie(m_pages); }
};

class CKQViewManager : public CQKEventListenerT<CQKEventEnum>,
                       public CQKStateUndoObject,
                       public IKQViewDataListener,
                       public CQKListener {
public:
    static constexpr QKLong kItemCode = 420;
    static constexpr QKLong kProjectAdd = 0x10601;
    static constexpr QKLong kProjectDel = 0x10602;

    // Hears the document kernel's events and the undo manager's reports.
    explicit CKQViewManager(IKQPageDocument* document);
    ~CKQViewManager() override;

    QKLong GetCode() const { return kItemCode; }

    // 1 when the page's triple was made (or dropped), 0 when it had one
    // already (or none).
    int AddMap(int page);
    int DeleteMap(int page);
    // The page's member of its triple, null for a page without one; page
    // -1 is the first page by ID.
    CKQVozuDevViewController* GetController(int page) const;
    CKQGridKernel* GetGridKernel(int page) const;
    CKQVozuDevDrawKernel* GetDrawKernel(int page) const;
    // Pages with a triple, by ascending ID.
    std::vector<int> GetPages() const;

    QKLong OnEventHandler(CQKEventT<CQKEventEnum>* event) override;
    QKLong OnEndFlushEvents() override;
    QKLong OnNotify(CQKBroadcaster const* source, CQKNotification* n) override;

    CQKStateUndoObjectData* CreateDataPrototype() const override { return new CKQViewManagerProp; }
    void OnUndoRedo(EQKUndoObjectEventType type) override;
    void OnAddDelViewData(CKQViewData* data, EQKUndoObjectEventType type) override;
    void OnViewDataGone(CKQViewData* data) override;

private:
    CKQViewData* Find(int page) const;

    IKQPageDocument* m_pDocument;
    bool m_bRecordChanged = false;
    int m_nLastPage = -1;
    EQKUndoObjectEventType m_nLastType = static_cast<EQKUndoObjectEventType>(0);
    std::vector<std::pair<int, EQKUndoObjectEventType>> m_pending;
    // Every deletion of the flush in progress, in order: a flush may
    // report more than one page deleted.
    std::vector<int> m_pagesToDelete;
    std::set<CKQViewData*> m_owned;
    bool m_bDestroying = false;
};
