// The catalogues' pictures drawn in code: one per building type and two per perk once a catalogue loads,
// the palette's building in every colour, and what a name without a picture shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/util/sprites.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/sprite_library.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_node.h"
#include "game/builds_catalog_controller.h"
#include "game/perks_catalog_controller.h"
#include "hud/perk_picture.h"
#include "tests/support/engine_fixture.h"
#include "world/catalogue_pictures.h"
#include "world/team_color_palette.h"

namespace {

using eng::render::PixelImage;
using eng::render::SpriteLibrary;

// Opaque pixels of a picture.
int Covered(const PixelImage& image) {
  int covered = 0;
  // Only pixels with an alpha above 200 count, so soft edges and faint shadows don't help a
  // picture pass the coverage checks.
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) covered += image.Get(x, y).a > 200;
  return covered;
}

class CataloguePicturesTest : public eng::testing::EngineTest {
 protected:
  // The sprite library and both catalogues are static and outlive the fixture. Without this
  // clean-up a later test could find a picture that its own code never drew.
  void TearDown() override {
    for (const char* name : {"MarketSprites/Training_Farm", "MarketSprites/Nowhere_House", "PerkSprites/Fresh_bread_P",
                             "PerkSprites/Fresh_bread_N"})
      SpriteLibrary::Unregister(name);
    BuildsCatalogController::AllBuilds.Clear();
    PerksCatalogController::PerksCatalogResponse = {};
    EngineTest::TearDown();
  }
};

TEST_F(CataloguePicturesTest, ALoadedCatalogueGetsAPicturePerTypeAndTwoPerPerk) {
  // Register comes before either event is raised, and no test line asks for a picture to be drawn:
  // they are looked up once both catalogues have been stored and their events raised.
  CataloguePictures::Register();
  BuildsCatalogController::Response types;
  // Four kinds of name: one with its own model, one without, one that climbs out of the sprite
  // folder and an empty one. The id prefix keeps the entries apart, and even the empty name gets a
  // usable id, "id-".
  for (const char* name : {"Training Farm", "Nowhere House", "../Evil", ""}) {
    BuildsCatalogController::BuildType type;
    type._id = std::string("id-") + name;
    type.name = name;
    types.data.buildTypes.push_back(type);
  }
  BuildsCatalogController::SetBuildsCatalog(types);
  BuildsCatalogController::OnBuildsCatalogResponseGetted.Raise();
  PerksCatalogController::Perk bread;
  bread.name = "Fresh bread";
  PerksCatalogController::PerksCatalogResponse.data.perks = {bread};
  PerksCatalogController::OnPerksCatalogResponseGetted.Raise();

  // Spaces in a name turn into underscores in the sprite's path, so "Training Farm" is looked up
  // as "MarketSprites/Training_Farm".
  const PixelImage* farm = SpriteLibrary::Find("MarketSprites/Training_Farm");
  const PixelImage* standIn = SpriteLibrary::Find("MarketSprites/Nowhere_House");
  ASSERT_NE(farm, nullptr);
  ASSERT_NE(standIn, nullptr) << "a type without a model of its own shows the stand-in's shape";
  EXPECT_EQ(Sprites::GetMarketSprite("Training Farm"), "MarketSprites/Training_Farm");
  EXPECT_EQ(farm->Get(0, 0).a, 0) << "the corners are clear";
  // An eighth of the area is the floor: a 64 by 64 picture would need more than 512 covered
  // pixels.
  EXPECT_GT(Covered(*farm), farm->width() * farm->height() / 8) << "the building fills the picture";
  EXPECT_NE(farm->bytes(), standIn->bytes());
  // A name with "../" in it would point outside MarketSprites, so no picture may be registered for
  // it.
  EXPECT_EQ(SpriteLibrary::Find("MarketSprites/../Evil"), nullptr);

  // One perk gives two pictures, told apart by the suffix: "_P" for making it and "_N" for needing
  // it.
  const PixelImage* made = SpriteLibrary::Find("PerkSprites/Fresh_bread_P");
  const PixelImage* needed = SpriteLibrary::Find("PerkSprites/Fresh_bread_N");
  ASSERT_NE(made, nullptr);
  ASSERT_NE(needed, nullptr);
  EXPECT_NE(made->bytes(), needed->bytes()) << "the badge tells making from needing";
  EXPECT_GT(Covered(*made), made->width() * made->height() / 2);
}

TEST_F(CataloguePicturesTest, ThePaletteGetsItsBuildingInEveryColour) {
  TeamColorPalette palette;
  palette._teamColors = {{1, 0, 0, 1}, {0, 0, 1, 1}};
  CataloguePictures::RegisterPalette(palette);
  // The number in a sprite's name is the colour's index in _teamColors, so both lists must keep
  // the same order: entry 0 is red and entry 1 is blue.
  ASSERT_EQ(palette.BuildingSprites, (std::vector<std::string>{"TeamColorBuildings/0", "TeamColorBuildings/1"}));
  const PixelImage* red = SpriteLibrary::Find("TeamColorBuildings/0");
  const PixelImage* blue = SpriteLibrary::Find("TeamColorBuildings/1");
  ASSERT_TRUE(red && blue);
  // Sums red minus blue over the picture. Pixels that don't depend on the team colour add the same
  // amount to both sums and drop out of the comparison. A pixel going from pure blue to pure red
  // moves the sum by 510, so a lead of 100000 takes about 197 such pixels.
  auto redOverBlue = [](const PixelImage& image) {
    long difference = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) difference += image.Get(x, y).r - image.Get(x, y).b;
    return difference;
  };
  EXPECT_GT(redOverBlue(*red), redOverBlue(*blue) + 100000) << "the walls wear the colour";
  EXPECT_NE(red->bytes(), blue->bytes());
}

TEST_F(CataloguePicturesTest, APerkWithoutAPictureLogsAndShowsNoIcon) {
  auto canvas = eng::ui::UiNode::CreateCanvas("Canvas");
  // The icon starts with a real sprite, so the empty sprite expected below shows that the old
  // picture was taken away.
  eng::Handle<eng::ui::Image> image(canvas.Child("Icon").AddImage("UI/HUD/Disc"));
  struct Case {
    const char* name;
    bool positive;
    const char* error;
  };
  // The flag picks the suffix. The last name holds the path of the sprite the icon starts with,
  // but it is still put behind "PerkSprites/" and given "_P", so it must not resolve to that disc.
  for (const Case& c : {Case{"Moon dust", true, "There is no sprite in PerkSprites/Moon_dust_P"},
                        Case{"Moon dust", false, "There is no sprite in PerkSprites/Moon_dust_N"},
                        Case{"../UI/HUD/Disc", true, "There is no sprite in PerkSprites/../UI/HUD/Disc_P"}}) {
    SCOPED_TRACE(c.name);
    // A fresh capture for each case means the expected error has to come from this call and not
    // from an earlier one.
    eng::LogCapture log;
    ShowPerkPicture(image, c.name, c.positive);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, c.error));
    EXPECT_FALSE(image->enabled());
    EXPECT_EQ(image->sprite(), "");
  }
}

}  // namespace
