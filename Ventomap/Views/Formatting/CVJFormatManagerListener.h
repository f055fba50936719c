#pragma once
// Hears of changes to a document's currency settings.

#include "CObserverListener.h"

struct _FormatManager_;

class CVJFormatManagerListener : public CObserverListener<_FormatManager_> {
public:
    CVJFormatManagerListener() = default;
    ~CVJFormatManagerListener() override = default;

    virtual void OnCurrencyFormatChanged() = 0;
};
