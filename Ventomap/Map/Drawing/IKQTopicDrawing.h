#pragma once
// How the page controller, the style presets, the importers and the
// exporters drive the drawing of one topic: its text, icons, picture,
// buttons and parent, beside the library's drawing operations.

#include <string>

#include "IQKDDrawing.h"
#include "TQKPoint.h"

class CKQTopicDrawing;
class CQKInplaceEditBaseData;

class IKQTopicDrawing : public virtual IQKDDrawing {
public:
    ~IKQTopicDrawing() override = default;

    void iKQSetOrigin(TQKPoint<double> const& origin) { iSetOrigin(origin.x, origin.y); }
    // The map's own drawing behind the interface, or null. The interface is a
    // virtual base, so only a dynamic_cast reaches the class otherwise, and a
    // load asks once per topic and per pass.
    virtual CKQTopicDrawing* AsTopicDrawing() { return nullptr; }
    virtual void SetText(std::wstring text) = 0;
    virtual std::wstring GetText() = 0;
    virtual void iSetInplaceEditData(CQKInplaceEditBaseData* data) = 0;
    virtual void iUpdate() = 0;
    virtual void iUpdateIcons() = 0;
    virtual void iUpdateImage() = 0;
    virtual void iSetNote(bool on) = 0;
    virtual void iSetTaskInfo(bool on) = 0;
    virtual void iSetHyperlink(bool on) = 0;
    virtual void iSetNoteHint(std::wstring const& hint) = 0;
    virtual void iSetTaskInfoHint(std::wstring const& hint) = 0;
    virtual void iSetHyperlinkHint(std::wstring const& hint) = 0;
    virtual void iSetShowHide(bool on) = 0;
    virtual void iSetShowHideState(bool state) = 0;
    virtual bool iGetShowHideState() const = 0;
    virtual void iSetImageID(int id) = 0;
    virtual int iGetImageID() const = 0;
    virtual void iSetBGImageID(int id) = 0;
    virtual int iGetBGImageID() const = 0;
    virtual void iSetParent(IQKDDrawing* parent) = 0;
    virtual void iSetRelationsVisible(bool visible) = 0;
};
