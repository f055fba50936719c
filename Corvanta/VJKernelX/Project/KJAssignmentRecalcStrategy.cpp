#include "KJAssignmentRecalcStrategy.h"

#include "KJAssert.h"
#include "KJAssignRecalcDecorCheckLink.h"
#include "KJAssignRecalcDecorGeneral.h"
#include "KJAssignRecalcDecorSetSFD.h"

namespace {

std::unique_ptr<CKJAssignRecalcDecorBase> MakeDecorator(EKJAssignRecalcDecorType eType, CQKKernelContext* pContext)
{
    switch (eType) {
    case eKJAssignRecalcDecorGeneral: return std::make_unique<CKJAssignRecalcDecorGeneral>(pContext);
    case eKJAssignRecalcDecorSetSFD: return std::make_unique<CKJAssignRecalcDecorSetSFD>(pContext);
    case eKJAssignRecalcDecorCheckLink: return std::make_unique<CKJAssignRecalcDecorCheckLink>(pContext);
    }
    KJ_ASSERT(false);
    return nullptr;
}

}  // namespace

CKJAssignmentRecalcStrategy::CKJAssignmentRecalcStrategy(CQKKernelContext* pContext) : m_pContext(pContext) {}

CKJAssignmentRecalcStrategy::~CKJAssignmentRecalcStrategy() = default;

void CKJAssignmentRecalcStrategy::Reset()
{
    m_bNotify = false;
    for (auto& [eType, pDecorator] : m_mapDecorators)
        pDecorator->Reset();
}

CKJAssignRecalcDecorBase* CKJAssignmentRecalcStrategy::GetRecalcDecorator(EKJAssignRecalcDecorType eType)
{
    auto& pDecorator = m_mapDecorators[eType];
    if (pDecorator == nullptr)
        pDecorator = MakeDecorator(eType, m_pContext);
    return pDecorator.get();
}

void CKJAssignmentRecalcStrategy::SetSF(bool bS, bool bF, double dS, double dF)
{
    auto* pDecorator = static_cast<CKJAssignRecalcDecorSetSFD*>(GetRecalcDecorator(eKJAssignRecalcDecorSetSFD));
    pDecorator->SetUse();
    if (bS)
        pDecorator->SetStart(dS);
    if (bF)
        pDecorator->SetFinish(dF);
}

void CKJAssignmentRecalcStrategy::SetCheckLink(bool bS, bool bF, double dS, double dF)
{
    auto* pDecorator = static_cast<CKJAssignRecalcDecorCheckLink*>(GetRecalcDecorator(eKJAssignRecalcDecorCheckLink));
    pDecorator->SetUse();
    if (bS)
        pDecorator->SetBorderStart(dS);
    if (bF)
        pDecorator->SetBorderFinish(dF);
}

void CKJAssignmentRecalcStrategy::SetGeneral(bool bGeneral)
{
    auto* pDecorator = static_cast<CKJAssignRecalcDecorGeneral*>(GetRecalcDecorator(eKJAssignRecalcDecorGeneral));
    pDecorator->SetGeneral(bGeneral);
    pDecorator->SetUse();
}
