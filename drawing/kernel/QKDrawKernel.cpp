/*
 * Sets up a drawing space in two stages. The constructor ties undo manager, context and object
 * store together and registers the selection, WYSIWYG and style managers. InitDrawKernel then adds
 * the draw manager through a virtual call, which reaches a subclass's override because
 * construction is over by then. The undo group opened in the first stage stays open until the
 * second ends it, so each construction needs exactly one InitDrawKernel.
 */
#include "QKDrawKernel.h"

#include "CQKStateUndoManager.h"
#include "QKDContext.h"
#include "QKDDrawManager.h"
#include "QKDSelectionManager.h"
#include "QKDStyleAttribColor.h"
#include "QKDStyleAttribVariant.h"
#include "QKDStyleDefaults.h"
#include "QKDStyleManager.h"
#include "QKDWYSIWYGManager.h"

CQKDrawKernel::CQKDrawKernel(CQKStateUndoManager* undoManager)
{
    // A caller's manager is borrowed: m_ownedUndoManager stays empty, and the caller must keep its
    // manager alive until this object is gone.
    if (undoManager == nullptr) {
        m_ownedUndoManager = std::make_unique<CQKStateUndoManager>();
        undoManager = m_ownedUndoManager.get();
    }
    m_undoManager = undoManager;
    m_context = std::make_unique<CQKDContext>(m_undoManager);
    m_objects = std::make_unique<CQKObjectManager_RTTIObject>();
    m_objects->SetContextT(m_context.get());
    m_objects->SetWriteVersion(kWriteVersion);
    // The whole set-up is one undo group, closed by InitDrawKernel.
    m_undoManager->BeginGroup(nullptr);
    m_objects->RegisterManagerT(&class_CQKDSelectionManager, &CQKDSelectionManager::Create);
    m_objects->RegisterManagerT(&class_CQKDWYSIWYGManager, &CQKDWYSIWYGManager::Create);
    m_objects->RegisterManagerT(&class_CQKDStyleManager, &CQKDStyleManager::Create);
}

CQKDrawKernel::~CQKDrawKernel()
{
    // The objects go first, while the context and the undo manager they
    // registered with still exist.
    m_objects.reset();
    // The context was built on the undo manager, so it goes before an owned one; with a borrowed
    // manager the last reset does nothing.
    m_context.reset();
    m_ownedUndoManager.reset();
}

void CQKDrawKernel::RegisterDrawManager()
{
    m_objects->RegisterManagerT(&class_CQKDDrawManager, &CQKDDrawManager::Create);
}

CQKDDrawManager* CQKDrawKernel::GetDrawManager() const
{
    return m_context->GetDrawManager();
}

CQKDStyleManager* CQKDrawKernel::GetStyleManager() const
{
    return dynamic_cast<CQKDStyleManager*>(m_objects->GetManagerT(&class_CQKDStyleManager));
}

void CQKDrawKernel::InitDrawKernel()
{
    RegisterDrawManager();
    CQKDDrawManager* drawManager = GetDrawManager();
    // Without a draw manager the default style stays unfilled too, but the undo group below is
    // still closed.
    if (drawManager != nullptr) {
        CQKUpdaterBase* bracket = drawManager;
        bracket->BeginUpdate();
        drawManager->EnableSelection();
        drawManager->EnableWYSIWYG();
        FillDefaultStyle();
        bracket->EndUpdate();
    }
    m_undoManager->EndGroup();
}

void CQKDrawKernel::FillDefaultStyle()
{
    CQKDStyleManager* styles = GetStyleManager();
    CQKDStyle* defaultStyle = styles != nullptr ? styles->GetDefaultStyle() : nullptr;
    if (defaultStyle == nullptr)
        return;
    for (SQKDStyleDefault const& entry : QKDStyleDefaults::Table()) {
        IQKStyleAttrib* attrib = defaultStyle->AddAttrib(entry.id, QKDStyleDefaults::RecordOf(entry));
        // The attribute's own class decides how the entry is read; `kind` counts only for
        // variants. A null attribute fails both casts and is skipped.
        if (auto* colour = dynamic_cast<CQKDStyleAttribColor*>(attrib)) {
            colour->SetValue(QKDStyleDefaults::ColourFromWord(entry.colour));
            continue;
        }
        auto* variant = dynamic_cast<CQKDStyleAttribVariant*>(attrib);
        if (variant == nullptr)
            continue;
        switch (entry.kind) {
        case SQKDStyleDefault::kReal: variant->SetValue(entry.real); break;
        case SQKDStyleDefault::kInteger: variant->SetValue(entry.integer); break;
        case SQKDStyleDefault::kText: variant->SetValue(entry.text); break;
        case SQKDStyleDefault::kColour: break;
        }
    }
}
