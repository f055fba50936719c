/*
 * Translates two kinds by a switch; the others, negatives included, pass through.
 */
#include "LegacyRelationStyle.h"

namespace legacy_relation {

int ConvertRelationConnStyle(signed char kind)
{
    switch (kind) {
    case 10:
        return 4;
    case 24:
        return 5;
    default:
        return kind;
    }
}

}  // namespace legacy_relation
