// A themed map with every feature, saved, read and saved again, gives its
// bytes back; and each page's copies of its preset's styles still inherit
// from, and hear, the page's default style once the map is read.

#include "DocumentModelFixture.h"

#include <vector>

#include "CKQStylePresetManager.h"
#include "CKQTopicDrawing.h"
#include "CKQVozuDevDrawManager.h"
#include "CKQVozuDevViewController.h"
#include "CVJFormatManager.h"
#include "CVJImageList.h"
#include "FixedMetricRichTextService.h"
#include "IKJTreeItemManager.h"
#include "IKQRelationManager.h"
#include "KQColorConversion.h"
#include "KQHyperLink.h"
#include "KQMapStyleAttribs.h"
#include "KQRelationManager.h"
#include "KQSingleHyperLink.h"
#include "QKDStyle.h"
#include "QKDStyleAttribColor.h"
#include "QKDStyleAttribVariant.h"
#include "QKDStyleManager.h"
#include "QKKernelProperty.h"
#include "SKQStylePreset.h"
#include "ViewTestSupport.h"

namespace document_model_test {

namespace themed_map {

constexpr wchar_t const* kSavedAs = L"/maps/Themed.wqzv";
constexpr double kPlanStart = 45292.0;

std::wstring LinkText(CKQHyperLink const& link)
{
    CKQSingleHyperLink links;
    links.Add(link);
    return links.MakeString();
}

void SetColour(CQKDStyle* style, EQKDStyleAttribID id, GY_COLOR const& colour)
{
    if (auto* attrib = dynamic_cast<CQKDStyleAttribColor*>(style->AddAttribIn(id, &class_CQKDStyleAttribColor)))
        attrib->SetValue(colour);
}

template <class T>
void SetVariant(CQKDStyle* style, EQKDStyleAttribID id, T value)
{
    if (auto* attrib = dynamic_cast<CQKDStyleAttribVariant*>(style->AddAttribIn(id, &class_CQKDStyleAttribVariant)))
        attrib->SetValue(value);
}

GY_COLOR Rgb(unsigned char red, unsigned char green, unsigned char blue)
{
    static constexpr unsigned char kOpaque = 0xFF;
    return COLORREF_To_ARGB(static_cast<QKULong>(red | green << 8 | blue << 16), &kOpaque);
}

}  // namespace themed_map

class ThemedMapTest : public DocumentModelTest {
protected:
    IKQBranchPos* Topic(IKQBranchPos* parent, std::wstring const& name)
    {
        IKQBranchPos* topic = branches->CreateBranchPos(parent, 0.0, 0.0, true, nullptr);
        topic->GetBranch()->GetTask()->SetName(name);
        return topic;
    }
    IKQBranchPos* PageRoot(int page) const
    {
        return branches->GetBranchPos(document->GetPage(page)->GetTreeItemManager()->GetRoot());
    }
    IKQBranchPos* Central(int page) const { return branches->FindMainIdea(document->GetPage(page)); }
    CKQVozuDevViewController* Controller(CKQDocument& map, int page) const
    {
        return map.GetPageController(map.GetPage(page));
    }
    template <class Change>
    void InGroup(Change&& change)
    {
        document->GetStateUndoManager()->BeginGroup(nullptr);
        change();
        document->GetStateUndoManager()->EndGroup();
    }

    // Trip: sub-topics with sub-topics of their own on both sides of the
    // central topic, each made in one step with its sub-topics; a symbol, a
    // picture, a note, a link to a web page and one to a topic, task
    // information, a relation, a callout, a floating topic with a
    // sub-topic and a collapsed branch.
    void FillTrip()
    {
        int const picture = document->GetTopicPictures()->AddNewImage(FourQuarterPicture());
        auto* relations = document->GetKernel()->GetObjectManager()->GetManager<CKQRelationManager>();
        IKQBranchPos* costs = nullptr;
        IKQBranchPos* dates = nullptr;
        Edit(*document, [&] {
            CentralTopic(*document, 0)->SetName(L"Trip");
            costs = Topic(Central(0), L"Costs");
            IKQBranchPos* train = Topic(costs, L"Train");
            Topic(train, L"Seats");
            Topic(costs, L"Hotel");
            dates = Topic(Central(0), L"Dates");
            for (wchar_t const* name : {L"Packing", L"Friends", L"Photos"})
                Topic(Topic(Central(0), name), L"More");
            costs->GetBranch()->InsertSymbol(3, 0);
            costs->GetBranch()->SetImageID(picture, true);
            costs->GetBranch()->SetImageSize(TQKSize<double>(24.0, 16.0), true);
            train->GetBranch()->SetTaskFlags(1, true);
            IKJTask* datesTask = dates->GetBranch()->GetTask();
            datesTask->SetNote(L"Book the train");
            datesTask->SetHyperlink(
                themed_map::LinkText(CKQHyperLink(L"https://example.org/trip", eKQHyperLinkURL, eKQHyperLinkSaveAbsolute)),
                -1);
            int const target = static_cast<int>(costs->GetBranch()->GetTask()->GetID());
            train->GetBranch()->GetTask()->SetHyperlink(
                themed_map::LinkText(CKQHyperLink(target, eKQHyperLinkTopic, eKQHyperLinkSaveNone)), target);
            static_cast<IKQRelationManager*>(relations)->NewRelation(costs->GetBranch(), dates->GetBranch());
            IKQBranchPos* callout = branches->CreateBranchPosForCallout(dates, 0.0, 0.0, true, nullptr);
            callout->GetBranch()->GetTask()->SetName(L"Early!");
            IKQBranchPos* later = branches->CreateBranchPos(PageRoot(0), 400.0, 300.0, false, nullptr);
            later->GetBranch()->GetTask()->SetName(L"Later");
            Topic(later, L"Next year");
        });
        Edit(*document, [&] { costs->ShowSubItems(false); });
    }

    // What the user formats by hand the theme leaves: a colour, and a
    // rectangle for a line-shaped topic with sub-topics, the same size.
    void FormatByHand()
    {
        CKQVozuDevViewController* controller = Controller(*document, 0);
        auto named = [&](std::wstring const& name) {
            for (IKQBranchPos* position : branches->GetAllPageBranches(document->GetPage(0)))
                if (position->GetBranch()->GetTask()->GetName() == name)
                    return position;
            return static_cast<IKQBranchPos*>(nullptr);
        };
        IKQBranchPos* dates = named(L"Dates");
        IKQBranchPos* train = named(L"Train");
        ASSERT_NE(dates, nullptr);
        ASSERT_NE(train, nullptr);
        InGroup([&] {
            auto* drawing = dynamic_cast<CKQTopicDrawing*>(controller->GetTopicDrawing(dates));
            themed_map::SetColour(drawing->GetCustomStyle(), kQKDAttrFillForeColor, themed_map::Rgb(250, 128, 114));
            controller->MapBranchPosOwnStyleAttrib(dates, kQKDAttrFillForeColor);
            drawing = dynamic_cast<CKQTopicDrawing*>(controller->GetTopicDrawing(train));
            themed_map::SetVariant(drawing->GetCustomStyle(), static_cast<EQKDStyleAttribID>(kKQAttrTopicShape),
                                   static_cast<int>(eShapeRectangle));
            controller->MapBranchPosOwnStyleAttrib(train, static_cast<EQKDStyleAttribID>(kKQAttrTopicShape));
            // Re-mastered on the page's preset, keeping what it owns, as the
            // preset commands refresh a topic.
            controller->UpdateBranchPosMasterStyle(train, false, 100000);
        });
    }

    // A preset of the document's own and the same preset read back from
    // a theme file: a page of each, and a page of the built-in preset.
    void ApplyThemes()
    {
        CKQStylePresetManager* presets = document->GetStylePresetManager();
        int const builtIn = presets->GetCurrentPresetID();
        int sea = -1;
        InGroup([&] {
            sea = presets->CreateNewPreset(L"Sea", 0, presets->GetCurrentPreset()->m_styles);
            ASSERT_NE(sea, -1);
            themed_map::SetColour(presets->GetPresetItemStyle(sea, eKQPresetLevel1), kQKDAttrFillForeColor,
                                  themed_map::Rgb(0, 105, 148));
            themed_map::SetVariant(presets->GetPresetItemStyle(sea, eKQPresetMainTopic),
                                   static_cast<EQKDStyleAttribID>(kKQAttrTopicShape), 6);
            themed_map::SetVariant(presets->GetPresetItemStyle(sea, eKQPresetLevel2), kQKDAttrFontSize, 11);
        });
        fs::path const theme = File("Sea.zvsp");
        ASSERT_TRUE(presets->SavePresetToFile(sea, WidePath(theme)));
        EXPECT_NE(Controller(*document, 0)->DoLoadPresetFromFile(WidePath(theme)), -1);
        EXPECT_TRUE(Controller(*document, 1)->SetPreset(sea));
        EXPECT_TRUE(Controller(*document, 2)->SetPreset(builtIn));
    }

    std::unique_ptr<CKQDocument> ThemedMap()
    {
        document = NewDocument();
        branches = KQBranchManagerOf(document->GetKernel());
        auto* properties = document->GetKernel()->GetObjectManager()->GetManager<CQKKernelProperty>();
        properties->SetPropertyValue(KernelPropertyID::NewProjectDate, themed_map::kPlanStart);
        document->GetFormatManager()->SetCurrencySymbol(L"$");
        for (int page = 0; page < 3; ++page)
            document->AddPage({0.0, 0.0});
        FillTrip();
        // Week: a page of sub-topics made with theirs, spread round.
        Edit(*document, [&] {
            CentralTopic(*document, 1)->SetName(L"Week");
            for (wchar_t const* day : {L"Mon", L"Tue", L"Wed", L"Thu", L"Fri", L"Sat"})
                Topic(Topic(Topic(Central(1), day), L"Morning"), L"Early");
        });
        Edit(*document, [&] { CentralTopic(*document, 2)->SetName(L"Ideas"); });
        ApplyThemes();
        FormatByHand();
        // A topic made with its sub-topics after the theme.
        Edit(*document, [&] { Topic(Topic(Central(2), L"Garden"), L"Roses"); });
        document->GetStateUndoManager()->ClearAll();
        document->SetModified(false);
        return std::move(document);
    }

    std::unique_ptr<CKQDocument> Load(std::string const& bytes, std::string const& name)
    {
        fs::path const path = File(name);
        WriteBytes(path, bytes);
        auto loaded = NewDocument();
        int newer = 0;
        EXPECT_EQ(loaded->DoLoadDocument(WidePath(path), newer), 1);
        return loaded;
    }

    FixedMetricServiceFactory services{7.0, 14.0};
    std::unique_ptr<CKQDocument> document;
    CKQBranchManager* branches = nullptr;
};

TEST_F(ThemedMapTest, SavedLoadedAndSavedGivesItsBytesBackWithEachPagesStyleChainWhole)
{
    auto map = ThemedMap();
    ASSERT_EQ(map->GetPageCount(), 3);
    std::string const written = SaveToFile(*map, "written.wqzv", themed_map::kSavedAs);
    ASSERT_FALSE(written.empty());

    auto loaded = Load(written, "Themed.wqzv");
    ASSERT_EQ(loaded->GetPageCount(), 3);
    EXPECT_EQ(CentralTopic(*loaded, 0)->GetName(), L"Trip");
    EXPECT_EQ(CentralTopic(*loaded, 1)->GetName(), L"Week");
    EXPECT_NE(loaded->GetTopicPictures()->GetImageByID(10000), nullptr);
    std::string const again = SaveToFile(*loaded, "again.wqzv", themed_map::kSavedAs);
    EXPECT_TRUE(SameFile(again, written));

    // The page's default style still reaches its copies of the preset: what
    // a copy does not hold itself it takes from the default style, and a
    // change of the default style is heard through the copy.
    for (int page = 0; page < loaded->GetPageCount(); ++page) {
        SCOPED_TRACE(page);
        CKQVozuDevViewController* controller = Controller(*loaded, page);
        CQKDStyle* pageDefault = controller->GetVozuDevDrawManager()->GetStyleManager()->GetDefaultStyle();
        ASSERT_FALSE(controller->GetPresetStyles().empty());
        std::vector<viewtest::CountingListener> hearings(controller->GetPresetStyles().size());
        auto hearing = hearings.begin();
        for (auto const& [item, copy] : controller->GetPresetStyles()) {
            ASSERT_NE(copy, nullptr) << item;
            EXPECT_EQ(copy->GetMasterStyleIn(), pageDefault) << item;
            copy->AddListener(&*hearing++);
        }
        auto* angle = dynamic_cast<CQKDStyleAttribVariant*>(pageDefault->GetAttribIn(kQKDAttrShadowAngle, true, false));
        ASSERT_NE(angle, nullptr);
        loaded->GetStateUndoManager()->BeginGroup(nullptr);
        angle->SetValue(33.0);
        loaded->GetStateUndoManager()->EndGroup();
        hearing = hearings.begin();
        for (auto const& [item, copy] : controller->GetPresetStyles()) {
            EXPECT_EQ(copy->GetAttribIn(kQKDAttrShadowAngle, false, false), angle) << item;
            EXPECT_GT(hearing++->received, 0) << item;
        }
    }
}

}  // namespace document_model_test
