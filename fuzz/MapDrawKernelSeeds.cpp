// Seeds of the map page's draw kernel reader, written by our own writer: a
// fresh page, and a page of topics with branch lines in several styles,
// icons, pictures, a callout and a relation.

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "CKQRelationDrawing.h"
#include "CKQTopicDrawing.h"
#include "CKQTopicTail.h"
#include "CKQVozuDevDrawKernel.h"
#include "CKQVozuDevDrawManager.h"
#include "CQKArch.h"
#include "IQKMemoryFile.h"
#include "QKDContext.h"
#include "QKDStyle.h"
#include "QKDStyleAttribVariant.h"

namespace {

using Bytes = std::vector<unsigned char>;

// The archive starts with no buffer of its own and collects what the object manager stores. The
// bytes are copied into the result while the archive still lives, and GetLength, not the buffer,
// tells how many of them count.
Bytes SaveMap(CQKDrawKernel& kernel)
{
    CQKArch archive(nullptr, 0, CQKArch::smStore);
    kernel.GetObjectManager()->Serialize(&archive);
    auto const* data = static_cast<unsigned char const*>(archive.GetMemoryFile()->GetBuffer());
    return Bytes(data, data + archive.GetLength());
}

// Nothing here creates the folder: if it is missing, the open fails, the stream reads as false and
// main reports failure through its exit code.
bool WriteMapSeed(std::string const& path, Bytes const& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<char const*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// Runs inside the update that PopulateMap holds open. A null parent leaves the topic a root,
// neither attached nor shown here, as for the main topic; the text is the same RTF for each topic.
CKQTopicDrawing* SeedTopic(CKQVozuDevDrawManager* manager, double x, double y, CKQTopicDrawing* parent)
{
    CKQTopicDrawing* topic = manager->CreateTopicDrawing();
    topic->SetOrigin(TQKPoint<double>(x, y));
    topic->SetSize(TQKSize<double>(100, 40));
    topic->SetText(L"{\\rtf1\\ansi topic\\par\r\n}\r\n");
    if (parent != nullptr) {
        topic->iSetParent(parent);
        topic->iShow();
    }
    return topic;
}

void PopulateMap(CKQVozuDevDrawKernel& kernel)
{
    CKQVozuDevDrawManager* manager = kernel.GetVozuDevDrawManager();
    kernel.GetContext()->BeginUpdate();
    CKQTopicDrawing* main = SeedTopic(manager, 0, 0, nullptr);
    dynamic_cast<CQKDStyleAttribVariant*>(main->GetCustomStyle()->GetAttribIn(KQAttrib(kKQAttrLineAnchor), true, true))
        ->SetValue(2);
    std::vector<CKQTopicDrawing*> children;
    for (int n = 0; n < 4; ++n) {
        // Even children go right and odd ones left, each 60 lower than the last: (300, -90),
        // (-300, -30), (300, 30), (-300, 90).
        CKQTopicDrawing* child = SeedTopic(manager, n % 2 == 0 ? 300 : -300, n * 60.0 - 90.0, main);
        child->SetIcons({n, 3});
        // The first child has image ID 0, the others 10001 to 10003. ID and size are both set
        // before iUpdateImage is called.
        child->SetImageID(n == 0 ? 0 : 10000 + n);
        child->SetEmbImageSize(TQKSize<double>(54, 34));
        child->iUpdateImage();
        child->iSetNote(n == 1);
        // Icon zones and a hinted, inactive button travel with the topic.
        child->iUpdateIcons();
        child->iSetTaskInfoHint(L"task");
        children.push_back(child);
    }
    children[3]->SetCallout(true);
    // Shapes that paint a plain outline, a picture frame and two callouts
    // with pointers.
    int const shapes[] = {eShapeRoundedRectangle, 13, eShapeImage, 11};
    // Shapes pair with children by index, so the last entry, 11, goes to children[3], the topic
    // made a callout above.
    for (int n = 0; n < 4; ++n)
        dynamic_cast<CQKDStyleAttribVariant*>(
            children[n]->GetCustomStyle()->GetAttribIn(KQAttrib(kKQAttrTopicShape), true, true))
            ->SetValue(shapes[n]);
    main->SetAutoNumber(L"1");
    // A grandchild under the first child, further out on the same side, gives the saved tree a
    // third level.
    SeedTopic(manager, 600, 0, children[0]);
    main->UpdateChildTails();
    // One relation with fresh vectors, one shaped by hand with arrows.
    for (int n = 0; n < 2; ++n) {
        // The first pass joins children 0 and 2, both on the right; the second joins 1 and 3, both
        // on the left, so one relation ends at the callout.
        auto* relation = dynamic_cast<CKQRelationDrawing*>(manager->CreateDrawing(&class_CKQRelationDrawing));
        CKQTopicDrawing* from = children[n];
        CKQTopicDrawing* to = children[n + 2];
        relation->SetSourceOrientation(n, 3 - n);
        relation->SetDestinationOrientation(1, 2);
        relation->Connect(from, to);
        // The relation is entered with both of its topics, not just the one it starts from.
        from->AddTopicRelation(relation);
        to->AddTopicRelation(relation);
        if (n == 1) {
            relation->SetBeginVectorPoint(TQKPoint<double>(-80, 25));
            relation->SetEndVectorPoint(TQKPoint<double>(-60, -30));
            relation->SetNewConnect(false);
            // The begin arrow gets 1 and the end arrow 4, so the two ends differ in the saved
            // bytes.
            for (EQKDStyleAttribID id : {kQKDAttrArrowBegin, kQKDAttrArrowEnd})
                dynamic_cast<CQKDStyleAttribVariant*>(relation->GetCustomStyle()->GetAttribIn(id, true, true))
                    ->SetValue(id == kQKDAttrArrowBegin ? 1 : 4);
            relation->UpdateAll();
        }
    }
    kernel.GetContext()->EndUpdate();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    std::string const folder = argv[1];
    CKQVozuDevDrawKernel fresh(nullptr);
    fresh.InitDrawKernel();
    CKQVozuDevDrawKernel page(nullptr);
    page.InitDrawKernel();
    PopulateMap(page);
    // The second seed is neither saved nor written if the first one fails; either failure gives
    // exit code 1.
    bool const written =
        WriteMapSeed(folder + "/fresh.bin", SaveMap(fresh)) && WriteMapSeed(folder + "/page.bin", SaveMap(page));
    return written ? 0 : 1;
}
