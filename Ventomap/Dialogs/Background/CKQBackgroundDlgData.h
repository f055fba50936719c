#pragma once
// The background dialog's copy of a document's map background: a picture
// (by clipart ID, or by file) and a colour word.

#include <string>

#include "CQKDlgData.h"
#include "QKTypes.h"

class CKQBackgroundDlgData : public CQKDlgData {
public:
    enum EField : QKLong { kImageID = 0, kImagePath = 1, kColor = 2 };
    static constexpr int kNoImage = -1;
    static constexpr QKULong kNoColor = 0xFFFFFFFFu;

    CKQBackgroundDlgData()
    {
        m_ImageID.Init(kNoImage);
        m_Color.Init(kNoColor);
    }

    void SetImageID(int value, EValueState state) { m_ImageID.Set(value, state); }
    void SetImagePath(const std::wstring& value, EValueState state) { m_ImagePath.Set(value, state); }
    void SetColor(QKULong value, EValueState state) { m_Color.Set(value, state); }

    CQKValueStateT<int, kImageID> m_ImageID;
    CQKValueStateT<std::wstring, kImagePath> m_ImagePath;
    CQKValueStateT<QKULong, kColor> m_Color;
};
