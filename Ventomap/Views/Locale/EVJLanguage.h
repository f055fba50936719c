#pragma once
// The three user-interface languages.

#include "QKTypes.h"

enum EVJLanguage : QKLong {
    eVJLanguageEnglish = 1,
    eVJLanguageGerman = 2,
    eVJLanguageFrench = 3,
};
