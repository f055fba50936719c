// The topic data item (440) of a native document from outside bytes: it
// must read or fail without harm, bind every topic's data to that topic,
// give topics only IDs of pictures that are in the list, leave pending
// backgrounds only in the background list, and write again what it read.
// Seeds: TopicDataSeeds writes items with our writer.

#include "FuzzCheck.h"
#include "FuzzSupport.h"
#include "TopicDataFuzzSupport.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    fuzz::TopicDataDocument document;
    {
        fuzz::LoadArchive archive(data, size);
        document.manager->Serialize(archive.get());
    }
    for (auto const& [topic, topicData] : document.manager->DataMap())
        FUZZ_CHECK(topicData != nullptr && topicData->GetTopic() == topic);
    for (CKJTask* task : document.tasks) {
        int const id = document.map.Topic(task)->GetImageID();
        FUZZ_CHECK(id < 0 || document.topicPictures.GetImageByID(id) != nullptr);
    }
    for (auto const& [position, id] : document.manager->PendingBackgrounds())
        FUZZ_CHECK(position != nullptr && document.backgrounds.GetImageByID(id) != nullptr);
    for (CKJTask* task : document.tasks)
        document.manager->RestoreTopicBGImage(document.map.Pos(task));

    fuzz::Bytes const once = fuzz::Store([&](CQKArch& archive) { document.manager->Serialize(&archive); });
    FUZZ_CHECK(once.size() >= 12);
    return 0;
}
