#pragma once
// Native-document item 420: the pages' own records (their map and outline
// stores and view state), written and read by the page view manager.
// Reading also gives every other page the document holds its views, so a
// page read from a file is shown like one made in this session.

#include "IQKSerializationItem.h"

class CKQViewManager;
class IQKKernel;

class CKQPageViewsItem : public IQKSerializationItem {
public:
    static constexpr QKLong kCode = 420;

    CKQPageViewsItem(CKQViewManager* views, IQKKernel* kernel) : m_pViews(views), m_pKernel(kernel) {}

    QKLong GetCode() const override { return kCode; }
    void Serialize(CQKArch* archive) override;
    void AfterSerialize(CQKArch* archive) override;

private:
    CKQViewManager* m_pViews;
    IQKKernel* m_pKernel;
};
