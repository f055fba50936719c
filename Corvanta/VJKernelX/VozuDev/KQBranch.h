#pragma once
// A topic (class 0x2001): what the mind map adds to one task, whatever the
// number of pages that show it. Its fields live in its undo record; the
// setters forward to the branch manager, which opens the update, posts the
// event and writes the record.

#include "CQKKernelObjectFactory.h"
#include "CQKKernelObject.h"
#include "CQKObjectPtrT.h"
#include "CQKStateUndoObjectData.h"
#include "IKQBranch.h"
#include "KJTask.h"
#include "KQClassID.h"

#include <set>
#include <string>
#include <tuple>
#include <vector>

class CKJTask;
class CKJTreeItem;
class CKQBranchManager;
class CKQBranchPos;

class CKQBranchProp : public CQKStateUndoObjectDataT<CKQBranchProp> {
public:
    // Declared wide fields first and the narrow ones together, so that a
    // record (one a topic) has no holes: 224 bytes rather than 240.
    CQKObjectPtrT<CKJTask, vj_ClassID> m_pTask;
    std::set<int> m_setDataContain;
    TQKSize<double> m_szSize{0.0, 0.0};
    std::vector<int> m_vecSymbols;
    TQKSize<double> m_szImageSize{0.0, 0.0};
    double m_dPadding = 0.0;
    double m_dSubtopicSpacingH = 2.0;
    double m_dSubtopicSpacingV = 1.4;
    std::wstring m_strAutoNumber;
    int m_nTaskFlags = 0;
    int m_nImageID = -1;
    int m_nSubtopicAlignment = 0;
    int m_nGrowthDirection = 0;
    int m_nSubtopicOrder = 0;
    int m_nIconsState = 0;
    bool m_bCallout = false;

    // The data-contain set and the icons state follow other changes and make
    // no undo step of their own.
    auto Fields() const
    {
        return std::tie(m_pTask, m_nTaskFlags, m_szSize, m_vecSymbols, m_nImageID, m_szImageSize, m_dPadding,
                        m_nSubtopicAlignment, m_dSubtopicSpacingH, m_dSubtopicSpacingV, m_nGrowthDirection,
                        m_nSubtopicOrder, m_bCallout, m_strAutoNumber);
    }
};

class CKQBranch : public IKQBranch, public CQKKernelObject {
public:
    explicit CKQBranch(CQKKernelContext* pContext) : CQKKernelObject(pContext) {}
    static CQKObjectT<vj_ClassID>* Create(CQKContextT<vj_ClassID>* pContext)
    {
        return QKCreateInKernel<CKQBranch>(pContext);
    }

    // IKQBranch.
    QKLong GetID() const override { return CQKKernelObject::GetID(); }
    bool IsDelete() const override { return CQKKernelObject::IsDelete(); }
    IKJTask* GetTask() override;
    void SetDataContain(int nType, bool bOn) override;
    IKQBranchPos* FindBranchPosByPage(IKJProject* pPage) override;
    bool IsDataContain(int nType) override { return Fields().m_setDataContain.count(nType) != 0; }
    bool IsCallout() override { return Fields().m_bCallout; }
    void SetCallout(bool bOn) override;
    void SetSize(TQKSize<double> const& szSize) override;
    TQKSize<double> GetSize() override { return Fields().m_szSize; }
    TQKSize<double> GetModSize() override { return Fields().m_szSize; }
    void SetPadding(double dValue) override;
    double GetPadding() override { return Fields().m_dPadding; }
    void SetSubtopicAlignment(int nValue) override;
    int GetSubtopicAlignment() override { return Fields().m_nSubtopicAlignment; }
    void SetSubtopicSpacingH(double dValue) override;
    double GetSubtopicSpacingH() override { return Fields().m_dSubtopicSpacingH; }
    void SetSubtopicSpacingV(double dValue) override;
    double GetSubtopicSpacingV() override { return Fields().m_dSubtopicSpacingV; }
    void SetGrowthDirection(int nValue) override;
    int GetGrowthDirection() override { return Fields().m_nGrowthDirection; }
    void SetSubtopicOrder(int nValue) override;
    int GetSubtopicOrder() override { return Fields().m_nSubtopicOrder; }
    void InsertSymbol(int nSymbol, int nIndex) override;
    void DeleteSymbol(int nSymbol) override;
    void DeleteSymbolByIndex(int nIndex) override;
    int GetSymbolCount() override { return static_cast<int>(Fields().m_vecSymbols.size()); }
    int GetSymbol(int nIndex) override { return Fields().m_vecSymbols[static_cast<std::size_t>(nIndex)]; }
    void SetImageID(int nID, bool bDirect) override;
    int GetImageID() override { return Fields().m_nImageID; }
    void SetImageSize(TQKSize<double> const& szSize, bool bDirect) override;
    TQKSize<double> GetImageSize() override { return Fields().m_szImageSize; }
    std::wstring GetAutoNumber() override;
    int GetTaskFlags() override { return Fields().m_nTaskFlags; }
    void SetTaskFlags(int nFlag, bool bOn) override;
    void EmptyComplete() override;
    void DoForTaskComplete(double dFraction) override;
    double GetIconSize() override { return 16.0; }
    void SetIconsState(int nState) override;
    int GetIconsState() override { return Fields().m_nIconsState; }

    // Kernel object.
    vj_ClassID GetClassID() const override { return KQClassID::Branch; }
    bool IsKindOf(vj_ClassID nClassID) const override { return nClassID == KQClassID::Branch; }
    CQKStateUndoObjectData* CreateDataPrototype() const override { return new CKQBranchProp; }
    // Counts read from the archive are checked against the bytes left.
    void Serialize(CQKArch* pArchive) override;

    CKJTask* GetTaskIn() const { return Fields().m_pTask.Get(); }
    // The appearance of the task's master tree item.
    CKQBranchPos* GetMasterBranchPos() const;
    // The outline number of the task's master tree item; empty for a callout
    // when bCallout is set.
    std::wstring OutlineNumber(bool bCallout) const;

    CKQBranchProp* Data() { return static_cast<CKQBranchProp*>(data_x()); }
    // For getters: a read does not join the topic to the open transaction.
    CKQBranchProp const* ReadData() const { return static_cast<CKQBranchProp const*>(data_x()); }
    // What the record holds; an empty record for a deleted topic.
    CKQBranchProp const& Fields() const;

private:
    CKQBranchManager* Manager() const;
};

// The outline number of a tree item ("2.3" for the third child of the
// second main topic), empty at levels below 1.
std::wstring KQOutlineNumber(CKJTreeItem* pItem);
