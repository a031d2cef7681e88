// The local game server's table of the city's cells (devserver/data/cityCells.json, tools/make-city-cells)
// names the cell of every build point of every street slot as the client's grid has it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/json/json_read.h"
#include "engine/json/record.h"
#include "tests/world/city_network_fixture.h"
#include "world/city_layout.h"

namespace {

// Mirrors the JSON file: slots[slot id - 1][point number - 1] holds the two grid coordinates of a
// cell, x first and then z.
struct CellTable {
  int cellSize = 0;
  std::vector<std::vector<std::vector<int>>> slots;
  TARVOSA_RECORD(cellSize, slots)
};

CellTable ReadTable() {
  // The source directory is joined to the path at compile time, so the test finds the table
  // whatever directory it is run from.
  std::ifstream file(TARVOSA_SOURCE_DIR "/devserver/data/cityCells.json");
  std::stringstream text;
  text << file.rdbuf();
  CellTable table;
  const std::string body = text.str();
  eng::json::ParsedText parsed(body);
  // EXPECT is used because gtest's ASSERT macros can't return from a function that gives back a
  // value.
  EXPECT_TRUE(parsed.Read(table).clean);
  return table;
}

class CityCellsTest : public test::CityNetworkTest {};

TEST_F(CityCellsTest, TheServersTableHoldsTheCellOfEveryPointOfEverySlot) {
  const CellTable table = ReadTable();
  // Cell keys can be compared only when both sides divide the city into cells of the same size.
  EXPECT_EQ(static_cast<float>(table.cellSize), BuildPoint::_buildPointScale);
  ASSERT_EQ(table.slots.size(), static_cast<size_t>(CityLayout::Columns * CityLayout::Rows));
  for (int id = 1; id <= CityLayout::Columns * CityLayout::Rows; ++id) {
    StreetPoint* slot = StreetPoint::GetStreetPointById(id);
    ASSERT_NE(slot, nullptr) << id;
    // Slots 2 and 3 were bound by the fixture and keep their points. The others have none until
    // Init, so each gets an owner and street of its own, such as "owner5" and "s5".
    if (slot->GetBuildPoints().empty()) slot->Init("owner" + std::to_string(id), "s" + std::to_string(id));
    const auto& points = table.slots[static_cast<size_t>(id - 1)];
    ASSERT_EQ(points.size(), slot->GetBuildPoints().size()) << id;
    for (BuildPoint* point : slot->GetBuildPoints()) {
      const BuildPoint::CellKey key = BuildPoint::WorldPositionToCellKey(point->transform()->position());
      // Points are numbered from 1 within their slot, so point 1 is entry 0 of the row.
      const auto& cell = points[static_cast<size_t>(point->CrutchYCoord() - 1)];
      ASSERT_EQ(cell.size(), 2u);
      EXPECT_EQ(cell[0], key.x) << "slot " << id << " point " << point->CrutchYCoord();
      EXPECT_EQ(cell[1], key.z) << "slot " << id << " point " << point->CrutchYCoord();
    }
  }
}

}  // namespace
