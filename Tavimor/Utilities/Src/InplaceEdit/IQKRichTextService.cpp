/*
 * Creates rich-text services through one process-wide factory pointer, which starts null, so
 * Create returns null until SetFactory has installed a factory. A later SetFactory replaces the
 * earlier one.
 */
#include "IQKRichTextService.h"

#include "CQKRichTextNotificationMessage.h"

QK_IMPLEMENT_RTTI(IQKRichTextService, CQKBroadcaster)
QK_IMPLEMENT_RTTI(CQKRichTextNotificationMessage, CQKNotificationMessage)

namespace {

IQKRichTextService::Factory& InstalledFactory()
{
    static IQKRichTextService::Factory factory = nullptr;
    return factory;
}

}  // namespace

IQKRichTextService* IQKRichTextService::Create(CQKView* view, bool createEditor, bool transparent, bool readOnly)
{
    IQKRichTextService::Factory const factory = InstalledFactory();
    return factory != nullptr ? factory(view, createEditor, transparent, readOnly) : nullptr;
}

void IQKRichTextService::SetFactory(Factory factory)
{
    InstalledFactory() = factory;
}

void IQKRichTextService::KillFontAndColorInfo(FontInfoList& list)
{
    // The list owns its entries; clearing it after the deletes leaves no dangling pointers behind.
    for (QKRTFTextBlockFontInfo* info : list)
        delete info;
    list.clear();
}
