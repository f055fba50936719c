#pragma once
// The drawing library's style attribute identifiers. The framework declares
// the type opaquely; this completes it with the same underlying type. The
// application's identifiers (285 and up) are its own numbers, converted with
// static_cast.

#include "EQKDStyleAttribID.h"

enum EQKDStyleAttribID : std::int32_t {
    kQKDAttrLineColor = 1,
    kQKDAttrSecondLineColor = 2,
    kQKDAttrLineWidth = 3,
    kQKDAttrLinePattern = 4,
    kQKDAttrFillForeColor = 5,
    kQKDAttrFillBackColor = 6,
    kQKDAttrFillPattern = 7,
    kQKDAttrShadowForeColor = 8,
    kQKDAttrShadowBackColor = 9,
    kQKDAttrShadowPattern = 10,
    kQKDAttrShadowSize = 11,
    kQKDAttrShadowAngle = 12,
    kQKDAttrFontFace = 13,
    kQKDAttrFontSize = 14,
    kQKDAttrFontStyle = 15,
    kQKDAttrFontFourth = 16,
    kQKDAttrTextFlags = 17,
    kQKDAttrTextColor = 18,
    kQKDAttrTextBackColor = 19,
    kQKDAttrAlignment = 20,
    kQKDAttrArrowBegin = 21,
    kQKDAttrArrowEnd = 22,
};

inline constexpr EQKDStyleAttribID kQKDFirstLibraryAttrib = kQKDAttrLineColor;
inline constexpr EQKDStyleAttribID kQKDLastLibraryAttrib = kQKDAttrArrowEnd;
