// Writes topic data items (440) with our writer, for TopicDataItemFuzz:
// data only, a picture two topics share, and a background picture.
// Usage: TopicDataSeeds FOLDER

#include "FuzzSupport.h"
#include "TopicDataFuzzSupport.h"

#include <filesystem>
#include <fstream>
#include <iostream>

namespace {

// The temporary stream closes at the end of the statement, so the file is complete on return.
void PutSeed(std::filesystem::path const& file, fuzz::Bytes const& bytes)
{
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<char const*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

fuzz::Bytes WriteItem(fuzz::TopicDataDocument& document)
{
    return fuzz::Store([&](CQKArch& archive) { document.manager->Serialize(&archive); });
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: TopicDataSeeds <folder>\n";
        return 2;
    }
    std::filesystem::path const folder = argv[1];
    std::filesystem::create_directories(folder);
    // One document serves all the seeds and is never reset, so each item is written from a state
    // that still holds the earlier steps' changes.
    fuzz::TopicDataDocument document;
    // Written before the first Add call, when the topics have linked drawings but nothing else
    // set.
    PutSeed(folder / "empty.item", WriteItem(document));
    for (CKJTask* task : document.tasks)
        document.manager->Add(document.map.Topic(task));
    PutSeed(folder / "data.item", WriteItem(document));

    // One picture ID goes to both One and Two, so the item has two topics pointing at a single
    // list entry.
    int const shared = document.topicPictures.AddNewImage(fuzz::TopicDataDocument::Picture(3, 2));
    document.map.Edit([&] {
        document.map.Topic(document.tasks[1])->SetImageID(shared, true);
        document.map.Topic(document.tasks[2])->SetImageID(shared, true);
    });
    PutSeed(folder / "shared-picture.item", WriteItem(document));

    int const background = document.backgrounds.AddNewImage(fuzz::TopicDataDocument::Picture(2, 2));
    document.draw.GetContext()->BeginUpdate();
    // Backgrounds are set on the drawings, not the topics: indexes 0 and 3 are those of Central
    // and Float, which share one ID.
    document.drawings[0]->iSetBGImageID(background);
    document.drawings[3]->iSetBGImageID(background);
    document.draw.GetContext()->EndUpdate();
    PutSeed(folder / "backgrounds.item", WriteItem(document));
    return 0;
}
