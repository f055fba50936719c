#pragma once
// The printing callbacks a view calls on its print delegate.

#include "QKTypes.h"

class IGYGraphics;

class IQKPrintingDelegate {
public:
    IQKPrintingDelegate() = default;
    IQKPrintingDelegate(const IQKPrintingDelegate&) = default;
    IQKPrintingDelegate& operator=(const IQKPrintingDelegate&) = default;
    virtual ~IQKPrintingDelegate() = default;

    virtual void OnGetMaxPages(int& count) { count = 1; }
    virtual void OnGetPreviewStartPage(int& page) { page = 1; }
    virtual void OnBeginPrintDocument() {}
    virtual void OnEndPrintDocument() {}
    virtual void OnBeginPrintPage(QKLong /*page*/, IGYGraphics* /*graphics*/) {}
    virtual void OnEndPrintPage(QKLong /*page*/, IGYGraphics* /*graphics*/) {}
    virtual void OnPrint(QKLong /*page*/, IGYGraphics* /*graphics*/) {}
};
