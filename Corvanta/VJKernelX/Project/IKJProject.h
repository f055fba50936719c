/*
 * Holds no data and no logic: callers reach a page through these pure virtual calls, which pass
 * texts by value and dates as plain doubles, and hand back its tree and its task as pointers to
 * other interfaces.
 */
#pragma once
// One page of the document as a project: its tree, dates and texts.

#include "IQKObject.h"

#include <string>

class IKJTreeItemManager;
class IKJTask;

class IKJProject : public virtual IQKObject {
public:
    virtual IKJTreeItemManager* GetTreeItemManager() = 0;
    virtual void SetStartDate(double dDate) = 0;
    virtual double GetStartDate() = 0;
    virtual void SetFinishDate(double dDate) = 0;
    virtual double GetFinishDate() = 0;
    virtual void SetProjectName(std::wstring sName) = 0;
    virtual std::wstring GetProjectName() = 0;
    virtual void SetProjectAutor(std::wstring sAutor) = 0;
    virtual std::wstring GetProjectAutor() = 0;
    virtual void SetProjectCompany(std::wstring sCompany) = 0;
    virtual std::wstring GetProjectCompany() = 0;
    virtual IKJTask* AsTask() = 0;
    virtual int GetIndex() = 0;
};
