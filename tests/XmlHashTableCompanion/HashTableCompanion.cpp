// A companion library as the foreign-map reader is one: loaded by name, it
// links the hash table alone and builds an element table of its own.

#include "CHashItem.h"
#include "CHashTable.h"

extern "C" __attribute__((visibility("default"))) int CompanionBucketOf(char const* name)
{
    CHashTable table(512);
    for (char const* element : {"ap:Map", "ap:Topic", "Task", "Name"})
        table.AddItem(element);
    CHashItem* found = table.FindItem(name);
    return found != nullptr ? table.HashFunc(found->Name()) : -1;
}
