/*
 * Declares a purely abstract interface, so callers can work on a topic without seeing the class
 * that implements it. Most attributes come as a setter and a getter under the same name. A caller
 * holding a topic reaches its task directly, and its appearance on a given page by passing that
 * page. The other types appear as pointers alone, so code that calls through them must include
 * their own headers.
 */
#pragma once
// A topic as the views and the other kernels see it: the mind-map data
// beside one task. Setters forward to the branch manager, which makes each
// change undoable and announces it.

#include "IQKObject.h"
#include "TQKSize.h"

#include <string>

class IKJTask;
class IKJProject;
class IKQBranchPos;

// The base is virtual so that an implementing class which also reaches IQKObject through another
// interface holds a single copy of it. Going down from IQKObject to this type therefore needs
// dynamic_cast.
class IKQBranch : public virtual IQKObject {
public:
    virtual IKJTask* GetTask() = 0;
    virtual void SetDataContain(int nType, bool bOn) = 0;
    virtual IKQBranchPos* FindBranchPosByPage(IKJProject* pPage) = 0;
    virtual bool IsDataContain(int nType) = 0;
    virtual bool IsCallout() = 0;
    virtual void SetCallout(bool bOn) = 0;
    virtual void SetSize(TQKSize<double> const& szSize) = 0;
    virtual TQKSize<double> GetSize() = 0;
    virtual TQKSize<double> GetModSize() = 0;
    virtual void SetPadding(double dValue) = 0;
    virtual double GetPadding() = 0;
    virtual void SetSubtopicAlignment(int nValue) = 0;
    virtual int GetSubtopicAlignment() = 0;
    virtual void SetSubtopicSpacingH(double dValue) = 0;
    virtual double GetSubtopicSpacingH() = 0;
    virtual void SetSubtopicSpacingV(double dValue) = 0;
    virtual double GetSubtopicSpacingV() = 0;
    virtual void SetGrowthDirection(int nValue) = 0;
    virtual int GetGrowthDirection() = 0;
    virtual void SetSubtopicOrder(int nValue) = 0;
    virtual int GetSubtopicOrder() = 0;
    virtual void InsertSymbol(int nSymbol, int nIndex) = 0;
    virtual void DeleteSymbol(int nSymbol) = 0;
    // Has its own name because both deletions take a single int and could not be overloads of each
    // other.
    virtual void DeleteSymbolByIndex(int nIndex) = 0;
    virtual int GetSymbolCount() = 0;
    virtual int GetSymbol(int nIndex) = 0;
    virtual void SetImageID(int nID, bool bDirect) = 0;
    virtual int GetImageID() = 0;
    virtual void SetImageSize(TQKSize<double> const& szSize, bool bDirect) = 0;
    virtual TQKSize<double> GetImageSize() = 0;
    virtual std::wstring GetAutoNumber() = 0;
    virtual int GetTaskFlags() = 0;
    virtual void SetTaskFlags(int nFlag, bool bOn) = 0;
    virtual void EmptyComplete() = 0;
    virtual void DoForTaskComplete(double dFraction) = 0;
    virtual double GetIconSize() = 0;
    virtual void SetIconsState(int nState) = 0;
    virtual int GetIconsState() = 0;
};
