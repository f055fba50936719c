#pragma once
// The reader's schema. For now it knows only the map element ("ap:Map",
// looked up without its colon, as every name of the schema is) at the top
// of the document, so a document whose root is the map element imports
// with an empty tree.

#include "CMM5ImportSchema.h"

class CMMan5Tags : public CMM5ImportSchema {
public:
    CMMan5Tags() = default;

    bool Initialize() override;
    CHashItem* FindItem(char const* name) override;

private:
    void OnMapStart(char const* name);
};
