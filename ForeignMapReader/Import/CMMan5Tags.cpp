#include "CMMan5Tags.h"

#include "CMM5TagDelegate.h"

#include <algorithm>
#include <string>

bool CMMan5Tags::Initialize()
{
    if (Find("apMap") != nullptr)
        return true;
    return AddItem("apMap", "NULL", CMM5TagDelegate<CMMan5Tags>::Make(this, &CMMan5Tags::OnMapStart, nullptr));
}

CHashItem* CMMan5Tags::FindItem(char const* name)
{
    if (name == nullptr)
        return nullptr;
    std::string plain(name);
    plain.erase(std::remove(plain.begin(), plain.end(), ':'), plain.end());
    return CMM5ImportSchema::FindItem(plain.c_str());
}

void CMMan5Tags::OnMapStart(char const*)
{
    SetMapRead();
}
