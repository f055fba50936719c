#pragma once
// What a view (or the delegate it names) answers during drag and drop.
// Points are content coordinates; formats are clipboard format numbers.

#include <string>
#include <vector>

#include "QKTypes.h"
#include "TQKPoint.h"

class CQKView;
class GYBMContext;

class IQKDragNDropDelegate {
public:
    virtual ~IQKDragNDropDelegate() = default;

    virtual void EnumAcceptedDragTypes(std::vector<unsigned>& /*formats*/, CQKView* /*view*/) {}
    virtual unsigned OnQueryAcceptedDDTypes(unsigned const* /*formats*/, unsigned /*count*/, CQKView* /*view*/)
    {
        return 0;
    }
    virtual QKLong OnDragEnter(unsigned const* /*formats*/, unsigned /*count*/, TQKPoint<double> const& /*point*/,
                               CQKView* /*view*/)
    {
        return 0;
    }
    virtual QKLong OnDragOver(TQKPoint<double> const& /*point*/, CQKView* /*view*/) { return 0; }
    virtual void OnDragLeave() {}
    virtual QKLong OnDrop(unsigned const* /*formats*/, unsigned /*count*/, TQKPoint<double> const& /*point*/,
                          CQKView* /*view*/)
    {
        return 0;
    }
    virtual QKLong DoDropText(std::wstring const& /*text*/, TQKPoint<double> const& /*point*/, CQKView* /*view*/,
                              bool /*textFlag*/)
    {
        return 0;
    }
    virtual QKLong DoDropImage(GYBMContext const* /*bitmap*/, TQKPoint<double> const& /*point*/, CQKView* /*view*/)
    {
        return 0;
    }
    virtual QKLong DoDropOurFmt(void const* /*data*/, QKULong /*size*/, unsigned /*format*/,
                                TQKPoint<double> const& /*point*/, CQKView* /*view*/)
    {
        return 0;
    }
    virtual QKLong OnStartDrag() { return 0; }
    virtual QKLong OnDragText(std::wstring& /*text*/) { return 0; }
    virtual GYBMContext* OnDragImage() { return nullptr; }
    virtual void* OnDragOurFmt(QKULong& /*size*/) { return nullptr; }
    virtual QKLong QueryStopDragOnreturn2Src() { return 0; }
};
