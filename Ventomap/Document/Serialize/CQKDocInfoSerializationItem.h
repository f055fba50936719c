#pragma once
// Item 1 of the native document: the document information. It comes first
// in every file, so a reader that wants only the document's properties or
// its preview picture can stop after it.

#include "CQKSerializeDocInfo.h"
#include "IQKSerializationItem.h"
#include "QKSITypes.h"

class CQKDocInfoSerializationItem : public IQKSerializationItem {
public:
    static constexpr QKLong kCode = qksiDocumentInfo;

    QKLong GetCode() const override { return kCode; }
    void Serialize(CQKArch* archive) override { m_info.Serialize(archive); }

    CQKSerializeDocInfo& GetDocInfo() { return m_info; }
    CQKSerializeDocInfo const& GetDocInfo() const { return m_info; }

private:
    CQKSerializeDocInfo m_info;
};
