#pragma once
// The records InitGridKernel gives every grid kernel, spelled out: the
// style manager, the default style with its twenty attributes and the
// current style. The attributes follow whatever the kernel made between
// the styles and them (its grid), so their first ID is a parameter.

#include <cstdint>
#include <map>
#include <vector>

#include "GridStoreBytes.h"

// Each record by object ID, to be joined in ID order.
using GridRecords = std::map<std::int32_t, std::vector<unsigned char>>;

inline void AddDefaultStyleRecords(GridRecords& records, std::int32_t firstAttribute)
{
    std::int32_t const offset = firstAttribute - 1;
    GridStoreBytes manager;
    manager.Record("CQKGridControlStyleManager", 0).I32(-1).I32(0).I32(0).I32(1).I32(2);
    records[0] = manager.Get();
    GridStoreBytes defaults;
    defaults.Record("CQKGridControlDefaultStyle", 1).I32(-1).WString(u"").I32(-1).I32(20);
    for (int id = 1; id <= 20; ++id)
        defaults.I32(id).I32(id + offset);
    records[1] = defaults.Get();
    GridStoreBytes current;
    current.Record("CQKGridControlCurrentStyle", 2).I32(-1).WString(u"").I32(-1).I32(0);
    records[2] = current.Get();
    auto colour = [&](int id, unsigned char r, unsigned char g, unsigned char b) {
        GridStoreBytes bytes;
        bytes.Record("CQKGridControlStyleAttribColor", id + offset).I32(1).I32(id).RgbColor(r, g, b);
        records[id + offset] = bytes.Get();
    };
    auto variant = [&](int id, auto&& value) {
        GridStoreBytes bytes;
        bytes.Record("CQKGridControlStyleAttribVariant", id + offset).I32(1).I32(id);
        value(bytes);
        records[id + offset] = bytes.Get();
    };
    auto empty = [](GridStoreBytes& bytes) { bytes.VariantEmpty(); };
    auto number = [](std::int32_t value) { return [value](GridStoreBytes& bytes) { bytes.VariantInt(value); }; };
    auto real = [](double value) { return [value](GridStoreBytes& bytes) { bytes.VariantDouble(value); }; };
    colour(1, 222, 222, 222);
    colour(2, 0, 0, 0);
    variant(3, real(1.0));
    variant(4, number(1));
    colour(5, 255, 255, 255);
    colour(6, 0, 0, 0);
    variant(7, number(1));
    colour(8, 0, 0, 0);
    colour(9, 0, 0, 0);
    variant(10, number(1));
    variant(11, empty);
    variant(12, real(1.57));
    variant(13, [](GridStoreBytes& bytes) { bytes.VariantText(u"Arial"); });
    variant(14, number(8));
    variant(15, empty);
    variant(16, number(3));
    variant(17, empty);
    colour(18, 0, 0, 0);
    colour(19, 255, 255, 255);
    variant(20, empty);
}

// The store of the records: version 2, their count, each in ID order.
inline std::vector<unsigned char> JoinGridRecords(GridRecords const& records)
{
    GridStoreBytes head;
    head.I32(2).I32(static_cast<std::int32_t>(records.size()));
    std::vector<unsigned char> bytes = head.Get();
    for (auto const& [id, record] : records)
        bytes.insert(bytes.end(), record.begin(), record.end());
    return bytes;
}
