/*
 * Carries the background values both ways between a property store and the dialog's data. Binding
 * a store runs Load, which fills the data; a later change of a field arrives in OnChangeValueState
 * and is written under that field's key. Both directions do nothing while data or store is
 * missing.
 */
#include "CKQBackgroundDlgController.h"

#include "CKQBackgroundDlgData.h"
#include "CQKVariant.h"
#include "IQKKernel.h"
#include "IQKKernelProperty.h"

CQKDlgData* CKQBackgroundDlgController::MakeDlgData() const
{
    auto* data = new CKQBackgroundDlgData;
    data->SetListener(const_cast<CKQBackgroundDlgController*>(this));
    return data;
}

CKQBackgroundDlgData* CKQBackgroundDlgController::GetBackgroundData() const
{
    return static_cast<CKQBackgroundDlgData*>(GetDlgData());
}

void CKQBackgroundDlgController::SetKernel(IQKKernel* kernel)
{
    m_pKernel = kernel;
    // A null kernel drops the store too, so Load returns at once: the fields keep their last
    // values and later changes are written nowhere.
    m_pStore = kernel != nullptr ? kernel->GetObjectManager()->GetManager<IQKKernelProperty>() : nullptr;
    Load();
}

void CKQBackgroundDlgController::SetPropertyStore(IQKKernelProperty* store)
{
    m_pStore = store;
    Load();
}

void CKQBackgroundDlgController::Load()
{
    CKQBackgroundDlgData* data = GetBackgroundData();
    if (data == nullptr || m_pStore == nullptr) return;
    constexpr EValueState keep = eValueStateKeep;
    // Loading writes nothing back: the listener is off while the fields
    // take the kernel's values.
    SetEnabled(false);
    CQKVariant* id = m_pStore->GetProperty(kImageIDKey);
    // A missing key sets the default instead of skipping the field, so a value from the store
    // bound before does not linger.
    data->SetImageID(id != nullptr ? id->AsInteger() : CKQBackgroundDlgData::kNoImage, keep);
    CQKVariant* path = m_pStore->GetProperty(kImagePathKey);
    const wchar_t* text = path != nullptr ? path->AsText() : nullptr;
    // A missing property and a null text both become an empty path, since a wstring cannot be
    // built from null.
    data->SetImagePath(text != nullptr ? std::wstring(text) : std::wstring(), keep);
    CQKVariant* color = m_pStore->GetProperty(kColorKey);
    data->SetColor(color != nullptr ? static_cast<QKULong>(color->AsInteger()) : CKQBackgroundDlgData::kNoColor, keep);
    SetEnabled(true);
}

void CKQBackgroundDlgController::OnChangeValueState(CQKBaseValueState*, QKLong fieldID)
{
    const CKQBackgroundDlgData* data = GetBackgroundData();
    if (data == nullptr || m_pStore == nullptr) return;
    switch (fieldID) {
    case CKQBackgroundDlgData::kImagePath: m_pStore->SetPropertyValue(kImagePathKey, data->m_ImagePath.GetValue()); break;
    case CKQBackgroundDlgData::kColor:
        m_pStore->SetPropertyValue(kColorKey, static_cast<int>(data->m_Color.GetValue()));
        break;
    case CKQBackgroundDlgData::kImageID: m_pStore->SetPropertyValue(kImageIDKey, data->m_ImageID.GetValue()); break;
    default: break;
    }
}
