/*
 * Frees a formula recursively: the stack deletes its entries, and each entry its arguments'
 * stacks.
 */
#include "tagFUNCTION_STACK.h"

tagFUNCTION_STACK::~tagFUNCTION_STACK()
{
    for (int at = 0; at < GetSize(); ++at)
        delete At(at);
}

tagSTACK_ITEM::~tagSTACK_ITEM()
{
    for (int at = 0; at < arguments.GetSize(); ++at)
        delete arguments[at];
}
