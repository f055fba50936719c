#pragma once
// A hyperlink list that turns a task's hyperlink text into the form a
// document stores, and back. The document layer supplies it.

#include <string>

class CKQHyperLink;

class IVJMultiHyperLink {
public:
    virtual ~IVJMultiHyperLink() = default;
    virtual int Count() = 0;
    virtual CKQHyperLink* GetByIdx(int nIndex) = 0;
    virtual void SetByIdx(int nIndex, CKQHyperLink const& link) = 0;
    virtual void Add(CKQHyperLink const& link) = 0;
    virtual void Delete(int nIndex) = 0;
    virtual bool LoadString(std::wstring sText) = 0;
    virtual std::wstring MakeString() const = 0;
    virtual void LoadFromSave(std::wstring const& sText) = 0;
    virtual std::wstring MakeForSave() const = 0;
};
