#pragma once
// A page's grid kernel with its outline pane, measured by the fixed-metric
// rich-text service (7 units a character, 14 a line unless a test asks
// for others) or, for tests of drawn text, by the real one; shown in a stand-in host 600 wide, and set up as the page
// controller sets up a new page: six columns (the last hidden), the header
// shown 25 high, the outline's switches and pen.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "CGYPen.h"
#include "CKQGridControl.h"
#include "CKQGridKernel.h"
#include "CKQGridSyncNotificationMessage.h"
#include "CQKRichTextService.h"
#include "CQKGridControlCell.h"
#include "CQKGridControlColumnHeader.h"
#include "CQKGridControlRow.h"
#include "FixedMetricRichTextService.h"
#include "GridKernelStore.h"
#include "ViewTestSupport.h"

// Records what reaches the pane's listeners.
class OutlineSyncRecorder : public CQKListener {
public:
    struct Heard {
        QKLong id;
        QKParam first;
        QKParam second;
        bool sync;
    };
    QKLong OnNotify(CQKBroadcaster const* /*source*/, CQKNotification* n) override
    {
        if (auto* message = QKRttiCast<CQKNotificationMessage>(n))
            heard.push_back({message->GetID(), message->GetFirst(), message->GetSecond(),
                             QKRttiCast<CKQGridSyncNotificationMessage>(n) != nullptr});
        return 0;
    }
    std::vector<Heard> heard;
};

inline void SetUpOutline(CKQGridControl& pane)
{
    pane.BeginUpdate();
    for (double width : {420.0, 120.0, 30.0, 30.0, 30.0, 30.0})
        pane.AppendColumn(width, L"");
    pane.GetColumnHeader(0)->SetCaption(L"Topics");
    pane.GetColumnHeader(1)->SetCaption(L"Symbols");
    pane.GetColumnHeader(5)->SetCaption(L"Num");
    pane.SetHeaderIndex(5, -1);
    pane.GetColumnHeader(0)->SetTextType(1);
    pane.InitDefValues();
    pane.SetControlCol(0);
    pane.m_bEnterMovesDown = false;
    pane.m_bColSizingLine = true;
    pane.m_nSelectionColor = 0xFF00;
    pane.m_dSelectionFrameWidth = 1.0;
    pane.m_nLevelIndent = 16;
    pane.m_bHideFocus = true;
    pane.m_bColumnsDraggable = false;
    pane.SetResizeFromHeaders(false);
    pane.SetRowsResizable(false);
    pane.SetDrawLineH(false);
    GY_COLOR grey;
    grey.SetColorRGB(GY_ARGB{0, 190, 190, 190});
    pane.SetGridPen(CGYPen(grey, 1.0, lpSolid));
    pane.SetShowHeader(true);
    pane.GetHeaderRow()->SetHeight(25.0);
    pane.EndUpdate();
}

class OutlinePaneFixture : public ::testing::Test {
protected:
    void SetUp() override { Open(7.0, 14.0); }
    void TearDown() override { Close(); }

    void Open(double charWidth, double lineHeight)
    {
        Close();
        metrics = std::make_unique<FixedMetricServiceFactory>(charWidth, lineHeight);
        MakePane();
    }
    // Measured and drawn with the real fonts.
    void OpenWithFonts()
    {
        Close();
        CQKRichTextService::RegisterFactory();
        fonts = true;
        MakePane();
    }
    void MakePane()
    {
        host.frame = TQKRect<double>(0, 0, 600, 400);
        kernel = MakeKernel<CKQGridKernel>();
        parent.AddListener(Pane());
        SetUpOutline(*Pane());
        Pane()->AddListener(&recorder);
    }
    void Close()
    {
        if (kernel != nullptr) {
            Pane()->RemoveListener(&recorder);
            parent.RemoveListener(Pane());
        }
        kernel.reset();
        metrics.reset();
        if (fonts)
            IQKRichTextService::SetFactory(nullptr);
        fonts = false;
    }

    CKQGridControl* Pane() const { return kernel->GetGrid(); }
    CQKGridControlRoot* Root() const { return Pane()->GetRoot(); }
    CQKGridControlNode* Add(CQKGridControlNode* under, std::wstring const& title)
    {
        Pane()->BeginUpdate();
        CQKGridControlNode* node = Pane()->AddSubItem(under, -1);
        node->GetRow()->GetCell(0)->SetText(title);
        Pane()->EndUpdate();
        return node;
    }
    double Width(int column) const { return Pane()->GetColumnHeader(column)->GetData().width; }
    std::vector<QKLong> SyncCodes() const
    {
        std::vector<QKLong> codes;
        for (auto const& heard : recorder.heard)
            codes.push_back(heard.sync ? heard.id : 1000 + heard.id);
        return codes;
    }

    std::unique_ptr<FixedMetricServiceFactory> metrics;
    bool fonts = false;
    viewtest::StandInHost host;
    CQKView parent{&host};
    OutlineSyncRecorder recorder;
    std::unique_ptr<CKQGridKernel> kernel;
};
