/*
 * Turns the library's drawing kernel into one for mind-map pages. Construction registers the class
 * records first, RegisterDrawManager then names the map's draw manager together with its factory,
 * and FillDefaultStyle lays the map's own attributes over the library's. Those attributes come
 * from the KQMapStyleDefaults table, whose kind field decides both the class of attribute created
 * and the value written into it.
 */
#include "CKQVozuDevDrawKernel.h"

#include "CKQVozuDevDrawManager.h"
#include "KQMapStyleAttribs.h"
#include "QKDStyle.h"
#include "QKDStyleAttribColor.h"
#include "QKDStyleAttribRect.h"
#include "QKDStyleAttribVariant.h"
#include "QKDStyleDefaults.h"
#include "QKDStyleManager.h"
#include "QKUsualCast.h"

namespace {

CQKStateUndoManager* WithMapClasses(CQKStateUndoManager* undoManager)
{
    // Runs while the base constructor's argument is being evaluated, so the records are registered
    // before any code of CQKDrawKernel's constructor.
    CKQVozuDevDrawKernel::RegisterClassRecords();
    return undoManager;
}

ClassID const* RecordOfMapDefault(SKQMapStyleDefault const& entry)
{
    // An integer entry leaves the switch and shares the variant record with any kind not listed
    // here.
    switch (entry.kind) {
    case SKQMapStyleDefault::kRect: return &class_CQKDStyleAttribRect;
    case SKQMapStyleDefault::kColour: return &class_CQKDStyleAttribColor;
    case SKQMapStyleDefault::kInteger: break;
    }
    return &class_CQKDStyleAttribVariant;
}

}  // namespace

CKQVozuDevDrawKernel::CKQVozuDevDrawKernel(CQKStateUndoManager* undoManager)
    : CQKDrawKernel(WithMapClasses(undoManager))
{
}

CKQVozuDevDrawKernel::~CKQVozuDevDrawKernel() = default;

void CKQVozuDevDrawKernel::RegisterClassRecords()
{
    RegisterFrameworkClassRecords();
}

void CKQVozuDevDrawKernel::RegisterDrawManager()
{
    GetObjectManager()->RegisterManagerT(&class_CKQVozuDevDrawManager, &CKQVozuDevDrawManager::Create);
}

CKQVozuDevDrawManager* CKQVozuDevDrawKernel::GetVozuDevDrawManager() const
{
    return QKUsualCast<CKQVozuDevDrawManager, CKQVozuDevDrawManager>(GetDrawManager());
}

void CKQVozuDevDrawKernel::InitDrawKernel()
{
    CQKDrawKernel::InitDrawKernel();
}

void CKQVozuDevDrawKernel::FillDefaultStyle()
{
    CQKDrawKernel::FillDefaultStyle();
    // Comes after the library's own filling, so that the fill pattern written at the end is not
    // overwritten by it.
    AddApplicationAttributes();
}

void CKQVozuDevDrawKernel::AddApplicationAttributes()
{
    m_styleManager = GetStyleManager();
    CQKDStyle* defaultStyle = m_styleManager != nullptr ? m_styleManager->GetDefaultStyle() : nullptr;
    if (defaultStyle == nullptr)
        return;
    for (SKQMapStyleDefault const& entry : KQMapStyleDefaults::Table()) {
        IQKStyleAttrib* attrib = defaultStyle->AddAttrib(KQAttrib(entry.id), RecordOfMapDefault(entry));
        // An attribute that could not be added is skipped and the rest of the table is still
        // entered; the casts below likewise pass over one of another class.
        if (attrib == nullptr)
            continue;
        switch (entry.kind) {
        case SKQMapStyleDefault::kInteger:
            if (auto* variant = dynamic_cast<CQKDStyleAttribVariant*>(attrib))
                variant->SetValue(entry.integer);
            break;
        case SKQMapStyleDefault::kRect:
            if (auto* rect = dynamic_cast<CQKDStyleAttribRect*>(attrib))
                rect->SetValue(entry.rect);
            break;
        case SKQMapStyleDefault::kColour:
            if (auto* colour = dynamic_cast<CQKDStyleAttribColor*>(attrib))
                colour->SetValue(QKDStyleDefaults::ColourFromWord(entry.colour));
            break;
        }
    }
    if (auto* fill = dynamic_cast<CQKDStyleAttribVariant*>(defaultStyle->GetAttribIn(kQKDAttrFillPattern, true, false)))
        fill->SetValue(0);
}
