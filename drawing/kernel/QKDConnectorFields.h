#pragma once
// A connector's ends: the drawings it joins. A layout moves a branch line's
// ends on the page with every pass (its end points and bounds, which stay in
// the record), but leaves which drawings it joins as they were; so the
// record (CQKDConnectorProp) holds them through a block its copies share
// until one of them writes it (TQKDSharedFields), and each move's copy takes
// one pointer for them.

#include <tuple>

#include "IQKDDrawingStorage.h"

class CQKDConnectorFields {
public:
    CQKDDrawingRef m_source;
    CQKDDrawingRef m_destination;

    auto Own() const { return std::tie(m_source, m_destination); }
};
