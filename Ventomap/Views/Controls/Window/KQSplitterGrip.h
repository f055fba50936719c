#pragma once
// A grip that drags the divider of a split view: the left pane follows
// the pointer (less where on the grip it was taken), no narrower than the
// minimum left width and no wider than the split's container. Drawn with
// its picture ("splitterGrip"), or grey without one; the pointer shows
// the left-right resize shape over it.

#include <gtkmm/gesturedrag.h>
#include <gtkmm/widget.h>

#include "KQSplitRule.h"

class KQSplitView;

class KQSplitterGrip : public Gtk::Widget {
public:
    KQSplitterGrip();

    void SetImage(std::string const& name);
    void SetSplitView(KQSplitView* split) { m_split = split; }
    void SetMinLeftWidth(double width) { m_minLeftWidth = width; }
    double MinLeftWidth() const { return m_minLeftWidth; }

protected:
    void measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural, int& minimumBaseline,
                       int& naturalBaseline) const override;
    void snapshot_vfunc(Glib::RefPtr<Gtk::Snapshot> const& snapshot) override;

private:
    void Dragged();

    Glib::RefPtr<Gtk::GestureDrag> m_drag;
    std::string m_image;
    KQSplitView* m_split = nullptr;
    KQSplitRule m_rule;
    double m_offset = 0;
    double m_minLeftWidth = 0;
};
