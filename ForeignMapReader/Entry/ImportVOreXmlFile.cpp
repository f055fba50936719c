// The reader's exported entry: the application loads the library and
// calls it with the document's UTF-8 path and a fresh root record, which
// it frees whatever the result.

#include "CMMan5Tags.h"
#include "MM5Import.h"

extern "C" __attribute__((visibility("default"))) int ImportVOreXmlFile(char const* path, VORE_CENTRAL_TOPIC* root)
{
    try {
        CMMan5Tags schema;
        return ImportMindManagerDocument(path, root, schema);
    } catch (...) {
        return 0;
    }
}
