#pragma once
// A page laid out by hand for the layout's moves: the central topic at the
// origin (100 x 40, spacings 50 and 20) and topics placed with their size,
// growth and spacings (20 and 10 unless given).

#include "MindMapFixture.h"

#include <map>
#include <string>

namespace kernel_test {

class LayoutMoves : public MindMap {
protected:
    LayoutMoves()
    {
        m_pCentralTask = NewMap(&m_pPage);
        m_pCentral = Pos(m_pCentralTask);
        Shape(m_pCentral, 0.0, 0.0, 100.0, 40.0, 0, 50.0, 20.0);
    }

    CKQBranchPos* Topic(CKQBranchPos* pParent, std::wstring const& sName, double dX, double dY, double dW,
                        double dH, int nGrowth = 1)
    {
        CKJTask* pTask = NewTask(pParent->GetBranchIn()->GetTaskIn(), sName);
        CKQBranchPos* pPos = Pos(pTask);
        Shape(pPos, dX, dY, dW, dH, nGrowth, 20.0, 10.0);
        return pPos;
    }

    void Shape(CKQBranchPos* pPos, double dX, double dY, double dW, double dH, int nGrowth, double dSpacingH,
               double dSpacingV)
    {
        m_kernel.Edit([&] {
            pPos->Data()->m_ptPos = TQKPoint<double>(dX, dY);
            CKQBranchProp* pData = pPos->GetBranchIn()->Data();
            pData->m_szSize = TQKSize<double>(dW, dH);
            pData->m_nGrowthDirection = nGrowth;
            pData->m_dSubtopicSpacingH = dSpacingH;
            pData->m_dSubtopicSpacingV = dSpacingV;
        });
    }

    static TQKPoint<double> At(CKQBranchPos* pPos) { return pPos->GetModPos(); }
    static int Growth(CKQBranchPos* pPos) { return pPos->GetBranchIn()->GetGrowthDirection(); }

    // Every appearance of the page with its position.
    std::map<CKQBranchPos*, std::pair<double, double>> Positions()
    {
        std::map<CKQBranchPos*, std::pair<double, double>> positions;
        for (CKQBranchPos* pPos : Branches()->GetAllPageBranches(m_pPage))
            positions[pPos] = {pPos->GetModPos().x, pPos->GetModPos().y};
        return positions;
    }

    // The user's drag.
    void Drag(CKQBranchPos* pPos, double dX, double dY) { pPos->SetPos(TQKPoint<double>(dX, dY), true, false, false); }

    CKJProject* m_pPage = nullptr;
    CKJTask* m_pCentralTask = nullptr;
    CKQBranchPos* m_pCentral = nullptr;
};

}  // namespace kernel_test
