// The intro slides "UI/IntroSeq": three full-screen slides, each a picture that glides up and grows into place
// while it fades in, with a title and a line of text, and the next button that slides up from below.
#include <array>
#include <string>
#include <vector>

#include "app/templates/ui_templates.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_node.h"
#include "tutorial/pop_up_intro.h"

namespace {
using eng::Color;
using eng::Localization;
using eng::ui::TextAnchor;
using eng::ui::UiNode;

// Builds the intro window as a tree of nodes and wires those nodes into the fields of PopUpIntro.
// IntroSeqTemplate pairs the window's name with BuildIntro, which calls BuildSlide for each slide
// and then adds the button they share. BuildSlide draws its picture from kPictures and returns a
// record of pointers into the tree, so the record is usable as long as the tree exists. No motion
// happens here: the code sets start states, end markers and alpha limits for the window to work
// with.
struct Block {
  eng::Vector2 position, size;
  Color color;
};

// The slides' pictures, made of blocks on a 700 x 700 field: a skyline, a shop with goods, a podium.
const std::array<std::vector<Block>, 3> kPictures{{
    {{{-250, -150}, {140, 380}, Color(0.36f, 0.55f, 0.82f, 1)},
     {{-90, -200}, {150, 280}, Color(0.95f, 0.72f, 0.3f, 1)},
     {{80, -110}, {130, 460}, Color(0.5f, 0.78f, 0.55f, 1)},
     {{235, -230}, {150, 220}, Color(0.85f, 0.45f, 0.4f, 1)},
     {{0, -345}, {700, 10}, Color(0.8f, 0.8f, 0.85f, 1)}},
    {{{-120, -140}, {420, 300}, Color(0.95f, 0.72f, 0.3f, 1)},
     {{-120, 60}, {480, 90}, Color(0.85f, 0.45f, 0.4f, 1)},
     {{200, -230}, {110, 110}, Color(0.5f, 0.78f, 0.55f, 1)},
     {{200, -100}, {110, 110}, Color(0.36f, 0.55f, 0.82f, 1)},
     {{0, -345}, {700, 10}, Color(0.8f, 0.8f, 0.85f, 1)}},
    {{{-220, -250}, {200, 190}, Color(0.75f, 0.76f, 0.8f, 1)},
     {{0, -200}, {220, 290}, Color(1, 0.82f, 0.35f, 1)},
     {{220, -280}, {200, 130}, Color(0.8f, 0.55f, 0.35f, 1)},
     {{0, 120}, {120, 120}, Color(1, 0.82f, 0.35f, 1)},
     {{0, -345}, {700, 10}, Color(0.8f, 0.8f, 0.85f, 1)}},
}};

// The index counts from 0 while node names and text keys count from 1: index 0 gives "Slide1" and
// looks up "IntroSeq_Slide1_Title". It also picks from kPictures without a bounds check, so it
// must stay within 0 to 2.
PopUpIntro::Intro BuildSlide(UiNode root, int index) {
  const std::string key = "IntroSeq_Slide" + std::to_string(index + 1);
  UiNode slide = root.Child("Slide" + std::to_string(index + 1)).Stretch();
  PopUpIntro::Intro intro;
  intro._mainObject = slide.object();

  // The picture starts low and small and settles on its target.
  UiNode target = slide.Child("Target").Anchors({0.5f, 0.5f}, {0.5f, 0.5f}).Position({0, 260}).Size({700, 700});
  // The way up to Target is 400 units, from -140 to 260. At scale 0.6 the 700 square starts 420
  // units wide and matches the target's size once the scale reaches 1.
  UiNode picture = slide.Child("Picture").Anchors({0.5f, 0.5f}, {0.5f, 0.5f}).Position({0, -140}).Size({700, 700});
  picture.rect()->SetLocalScale({0.6f, 0.6f, 1});
  // The blocks are children of the picture, so they move, scale and fade as one with it.
  for (const Block& block : kPictures[static_cast<size_t>(index)])
    picture.Child("Block").Position(block.position).Size(block.size).AddImage("", block.color);
  intro._rootTrans = picture.rect();
  intro._targetPoint = target.rect();
  intro._transparentImagesContainer = picture.object();
  intro._startAlpha = 0;
  intro._goalAlpha = 1;
  intro.curAlpha = 0;

  // On stretched anchors a negative width is a margin: -120 leaves 60 units at each side.
  UiNode title = slide.Child("Title").Anchors({0, 0.5f}, {1, 0.5f}).Position({0, -220}).Size({-120, 110});
  eng::ui::Text* heading = title.AddText(Localization::Get(key + "_Title"), 68);
  heading->SetAlignment(TextAnchor::MiddleCenter);
  heading->SetColor(Color(1, 0.82f, 0.35f, 1));
  UiNode text = slide.Child("Text").Anchors({0, 0.5f}, {1, 0.5f}).Pivot({0.5f, 1}).Position({0, -300}).Size({-160, 300});
  eng::ui::Text* body = text.AddText(Localization::Get(key + "_Text"), 46);
  body->SetAlignment(TextAnchor::UpperCenter);
  return intro;
}

void BuildIntro(UiNode root) {
  auto* window = root.Add<PopUpIntro>();
  root.Add<eng::ui::Canvas>()->SetSortingOrder(ui_sorting::kPopUp);
  root.Child("Background").Stretch().AddImage("", Color(0.09f, 0.1f, 0.14f, 1));
  // The count has to match the number of pictures in kPictures.
  for (int i = 0; i < 3; ++i) window->_intros.push_back(BuildSlide(root, i));
  // The first slide begins as the template stores it; the others wait for their turn.
  for (size_t i = 1; i < window->_intros.size(); ++i) window->_intros[i]._mainObject->SetActive(false);
  // The blocks were created opaque, so this brings the visible slide in line with its curAlpha of
  // 0.
  window->_intros.front().SetAlpha(0);

  UiNode active = root.Child("ButtonActivePoint").Anchors({0.5f, 0}, {0.5f, 0}).Position({0, 200}).Size({0, 0});
  UiNode hidden = root.Child("ButtonHidePoint").Anchors({0.5f, 0}, {0.5f, 0}).Position({0, -200}).Size({0, 0});
  window->_buttonActivePoint = active.rect();
  window->_buttonHidePoint = hidden.rect();

  // Starts at the same place as ButtonHidePoint: 150 high and centred at -200, it lies wholly
  // below the screen edge.
  UiNode button = root.Child("NextButton").Anchors({0.5f, 0}, {0.5f, 0}).Position({0, -200}).Size({420, 150});
  button.AddImage("UI/Buttons/Green", Color(0.24f, 0.7f, 0.35f, 1));
  window->_nextButton = button.AddButton();
  window->_nextButtonTransform = button.rect();
  eng::ui::Text* label = button.Child("Label").Anchors({0, 0}, {1, 1}).Position({-30, 0}).Size({-60, 0})
                             .AddText(Localization::Get("IntroSeq_Next"), 52);
  label->SetAlignment(TextAnchor::MiddleCenter);
  // The holder keeps the offset from the button's right edge, so the arrow inside it can be moved
  // around its own zero position.
  UiNode arrowHolder = button.Child("ArrowHolder").Anchors({1, 0.5f}, {1, 0.5f}).Position({-70, 0}).Size({60, 60});
  UiNode arrow = arrowHolder.Child("Arrow").Size({60, 60});
  arrow.AddText(">", 60)->SetAlignment(TextAnchor::MiddleCenter);
  window->_arrowInButton = arrow.rect();
}
}  // namespace

eng::Template IntroSeqTemplate() { return eng::ui::UiTemplate("IntroSeq", BuildIntro); }
