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

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "CQKEventEnum.h"
#include "CQKEventListenerT.h"
#include "CQKListener.h"
#include "CQKStateUndoObject.h"
#include "GYBMContext.h"
#include "IKQViewDataListener.h"
#include "IQKSerializationItem.h"

class CKQGridKernel;
class CKQViewData;
class CQKArch;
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
                       public CQKListener,
                       public IQKSerializationItem {
public:
    static constexpr QKLong kItemCode = 420;
    static constexpr QKLong kProjectAdd = 0x10601;
    static constexpr QKLong kProjectDel = 0x10602;

    // Hears the document kernel's events and the undo manager's reports.
    explicit CKQViewManager(IKQPageDocument* document);
    ~CKQViewManager() override;

    QKLong GetCode() const override { return kItemCode; }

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

    // --- Item 420 and the preview (CKQViewManagerStore.cpp) -------------------------------
    // Writes every page (ascending ID: its project ID, its grid kernel's
    // and draw kernel's objects, its controller's record), or reads them in
    // place of the pages there are. A failed read sets the archive's error
    // and keeps only the pages read whole.
    void Serialize(CQKArch& ar) override;
    void Serialize(CQKArch* archive) override;
    // After a load: completes every page read, then repairs the topic
    // texts older writers stored. Nothing after a save.
    void AfterSerialize(CQKArch* archive) override;
    // The document's preview, drawn from the first page; null without a
    // page. The manager keeps it and hands it out again while no object
    // state has changed since it was drawn (an autosave then a save, two
    // saves in a row); any change has it drawn anew at the next call.
    GYBMContext* GetPrivewImage();
    // Runs a write of the document (its information, then the store). A
    // write reads properties and every object through writable records
    // (one Serialize both reads and writes), which counts as a change of
    // state though nothing drawn changes: a preview current when the write
    // starts, or drawn during it, is current when it ends.
    bool WriteKeepingPreview(std::function<bool()> const& write);
    static constexpr int kPreviewWidth = 640;
    static constexpr int kPreviewHeight = 480;
    static constexpr int kPreviewStrip = 15;

private:
    void WritePages(CQKArch& ar);
    void ReadPages(CQKArch& ar);
    void MeasureTopicNamesAhead();
    bool ReadPage(CQKArch& ar, int pagesLeft);
    void DestroyPages();
    void RepairTopicTexts();
    // Which bitmap each ID of the document's picture lists names: the
    // lists are no undo objects, and a page draws its pictures by ID.
    using PictureIDs = std::vector<std::pair<int, GYBMContext const*>>;
    PictureIDs PicturesByID() const;
    bool IsPreviewCurrent() const;
    GYBMContext* DrawPreview(CKQVozuDevViewController* controller, CKQVozuDevDrawKernel* drawKernel);
    std::unique_ptr<GYBMContext> m_pPreview;
    // What the kept preview was drawn from: the first page's draw kernel,
    // and the state generation once it was drawn.
    CKQVozuDevDrawKernel const* m_pPreviewSource = nullptr;
    std::uint64_t m_nPreviewGeneration = 0;
    PictureIDs m_previewPictures;
    // While a write runs: whether the preview it stores is current.
    bool m_bWriting = false;
    bool m_bPreviewHeldForWrite = false;
    std::vector<int> m_loadedPages;

private:
    struct Triple {
        CKQVozuDevViewController* controller;
        CKQVozuDevDrawKernel* drawKernel;
        CKQGridKernel* gridKernel;
    };
    // A page's controller and kernels, set up and joined, before the
    // controller's own Initialize; the caller takes ownership.
    Triple NewTriple() const;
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
