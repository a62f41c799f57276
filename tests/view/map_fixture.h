#pragma once
// A map document with the catalogues, and a short way to set a hex.
#include "document/catalogues.h"
#include "document/map_document.h"

#include <gtest/gtest.h>

namespace hq {

class MapFixture : public testing::Test {
  protected:
    void setHex(int column, int row, int terrainValue, int roadsValue) {
        document.hex(column, row).terrain = static_cast<std::int16_t>(terrainValue);
        document.hex(column, row).roads = static_cast<std::int16_t>(roadsValue);
    }

    MapDocument document;
    const TerrainCatalogue terrain = fillTerrainCatalogue();
    const RoadCatalogue roads = fillRoadCatalogue();
};

} // namespace hq
