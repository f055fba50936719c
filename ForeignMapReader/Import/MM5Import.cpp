/*
 * Loads the XML entry of a zip container into memory and has the serializer read it with the
 * schema into the caller's root record, turning a failed step or an exception into 0.
 */
#include "MM5Import.h"

#include "CMM5ImportSchema.h"
#include "CMMan5XmlSerializer.h"

#include <string>

int ImportMindManagerDocument(char const* path, VORE_CENTRAL_TOPIC* root, CMM5ImportSchema& schema,
                              std::uint64_t limit) noexcept
{
    try {
        // The schema is initialized before the arguments are looked at, even when they are then
        // refused.
        if (!schema.Initialize() || path == nullptr || path[0] == '\0' || root == nullptr)
            return 0;
        std::string xml;
        if (ReadDocumentEntry(path, xml, limit) != EMM5EntryResult::Ok)
            return 0;
        CMMan5XmlSerializer serializer;
        serializer.SetArchivePath(path);
        bool const loaded = serializer.LoadDocument(xml, kMM5DocumentEntry, &schema, root);
        return loaded && schema.IsMapRead() ? 1 : 0;
    } catch (...) {
        return 0;
    }
}
