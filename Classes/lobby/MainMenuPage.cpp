// One page of the level map: build order, locks, the lit path and its marker.
#include "lobby/MainMenuPage.h"

#include "lobby/MainMenuPathNode.h"
#include "widgets/UIFactory.h"
#include "widgets/ZKAudioTools.h"
#include "widgets/ZKImage.h"
#include "widgets/ZKMarker.h"
#include "widgets/ZKSimpleButton.h"

#include "engine/actions/Actions.h"
#include "engine/input/Menu.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr eng::Vec2 kMarkerAbove{0.f, 70.f};
constexpr int kMarkerBounces = 4;
constexpr float kBounceHeight = 30.f;
constexpr float kBounceSeconds = 0.3f;
// Far enough to leave the page from any link: the highest stands at y 433, its marker at 503, and
// the drop ends at -297.
constexpr float kMarkerDrop = 800.f;
constexpr float kMarkerDropSeconds = 0.2f;
// A locked card is dimmed under its lock.
constexpr eng::Color3B kLockedCardColour{140, 140, 140};
const eng::Vec2 kCentre{0.5f, 0.5f};
const eng::Vec2 kBottomLeft{0.f, 0.f};

// How far the marker's box over `link` stands beside it to keep inside the link's free span.
float markerBoxOffset(int link, float linkX)
{
    const LevelMapTable::SSpan span = LevelMapTable::markerSpan(link);
    const float half = ZKMarker::kBoxWidth / 2.f;
    // Keeps both box edges inside the span and returns only the shift. For link 0 at x 436 the
    // span is 424 to 613, so a box 100 wide would centre at 474, a shift of 38. The box must not
    // be wider than the narrower span, 189, or the clamp's bounds would cross.
    return std::clamp(linkX, span.from + half, span.to - half) - linkX;
}

} // namespace

void MainMenuPage::createView(int pageNumber, int playerLevel, int startLevel, eng::Ref* target,
                              eng::MenuHandler callback)
{
    autorelease();
    // From here on the corrected page is used, so a page number out of range builds page 0
    // throughout, with its cards, locks and path.
    page = LevelMapTable::shownPage(pageNumber);
    // For player level 35 on page 1 the step is 35 - 20 = 15, which lights 14 links because card B
    // takes the tenth level.
    step = LevelMapTable::pathStep(playerLevel, page);
    char background[32];
    std::snprintf(background, sizeof background, "scene/%s", LevelMapTable::pageBackground(page));
    // Added first so that the cards, locks and links are drawn over it.
    UIFactory::getInst()->createImage(background, this, kBottomLeft)->setAnchorPoint(kBottomLeft);
    menu = eng::Menu::create();
    menu->setPosition(0.f, 0.f);
    addChild(menu);
    for (int card = 0; card < LevelMapTable::kCardsPerPage; ++card) {
        addCard(card, playerLevel, startLevel);
        // addCard() must have filled the slot. Locked cards get the callback too, so the target
        // has to check isCardOpen() itself.
        cards[static_cast<size_t>(card)]->setTarget(target, callback);
    }
    addPath();
}

void MainMenuPage::addCard(int card, int playerLevel, int startLevel)
{
    const int index = LevelMapTable::cardIndex(page, card);
    char picture[32];
    // Pictures count from 1 across all pages: card B of page 1 has index 3 and shows
    // "main/cards/4.png".
    std::snprintf(picture, sizeof picture, "main/cards/%d.png", index + 1);
    UIFactory* factory = UIFactory::getInst();
    const eng::Vec2 centre(LevelMapTable::kCardX[static_cast<size_t>(card)], LevelMapTable::kCardY);
    ZKSimpleButton* button = factory->createSimpleButton(picture, menu, centre, kCentre);
    cards[static_cast<size_t>(card)] = button;
    // With start level 2, card B of page 0 is open even to a player of level 1, although its lock
    // asks for level 10.
    open[static_cast<size_t>(card)] = LevelMapTable::isOpen(playerLevel, page, card, startLevel);
    if (open[static_cast<size_t>(card)]) return;
    // Still tappable, to say what opens it; the lock stands on the PLAY plate it covers.
    button->setRestColor(kLockedCardColour);
    char lock[32];
    // The picture is named after the unlock level, so each locked card needs its own file: card B
    // of page 1 uses "main/level30.png".
    std::snprintf(lock, sizeof lock, "main/level%d.png", LevelMapTable::unlockLevel(page, card));
    // A child of the page, not of the menu, so it is drawn over the card and is no menu item
    // itself.
    factory->createImage(lock, this, centre - eng::Vec2(0.f, LevelMapTable::kPlayPlateDrop));
}

void MainMenuPage::addPath()
{
    for (int i = 0; i < LevelMapTable::kLinks; ++i) {
        auto* link = new MainMenuPathNode();
        link->createView();
        const LevelMapTable::SLinkPosition& at = LevelMapTable::kLinkPositions[static_cast<size_t>(i)];
        link->setPosition(at.x, at.y);
        addChild(link);
        pathNodes[static_cast<size_t>(i)] = link;
    }
}

void MainMenuPage::lightPath()
{
    setStepTo(step);
}

void MainMenuPage::setStepTo(int lit)
{
    // Without a lit link there is no place for the marker, and no empty sequence is run.
    if (lit <= 0) return;
    std::vector<eng::FiniteTimeAction*> steps;
    for (int i = 0; i < lit && i < LevelMapTable::kLinks; ++i) {
        MainMenuPathNode* link = pathNodes[static_cast<size_t>(i)];
        // The raw pointers hold because the page runs the action and owns the links as children.
        steps.push_back(eng::CallFunc::create([this, link] { onAddObject(link); }));
        // The delay follows every link, the last one too: with 14 links the marker appears 2.8
        // seconds after the first lights up.
        steps.push_back(eng::DelayTime::create(kLinkInterval));
    }
    // A count above 18 lights every link but places no marker. pathStep() never returns more than
    // 18, so lightPath() does not get there.
    if (lit <= LevelMapTable::kLinks) steps.push_back(eng::CallFunc::create([this, lit] { onPointToThis(lit); }));
    runAction(eng::Sequence::create(steps));
}

void MainMenuPage::onAddObject(MainMenuPathNode* link)
{
    link->displayOpen();
    ZKAudioTools::getInst()->addPlayEffect(kLinkSound);
}

void MainMenuPage::onPointToThis(int lit)
{
    // Counts start at 1 and link indexes at 0, so this check keeps lit - 1 within 0 to 17.
    if (lit < 1 || lit > LevelMapTable::kLinks) return;
    const LevelMapTable::SLinkPosition& at = LevelMapTable::kLinkPositions[static_cast<size_t>(lit - 1)];
    marker = new ZKMarker();
    marker->createView();
    marker->setPosition(eng::Vec2(at.x, at.y) + kMarkerAbove);
    // Only the box moves sideways; the marker itself stays above its link.
    marker->setBoxOffset(markerBoxOffset(lit - 1, at.x));
    addChild(marker);
    ZKAudioTools* sounds = ZKAudioTools::getInst();
    // The moves up and down cancel out, so the repeats do not drift. Nothing removes the marker
    // after its drop: it remains a child out of sight, and getMarker() still returns it.
    marker->runAction(eng::Sequence::create({
        eng::Repeat::create(eng::Sequence::create({
                                eng::CallFunc::create([sounds] { sounds->addPlayEffect(kTickSound); }),
                                eng::MoveBy::create(kBounceSeconds, eng::Vec2(0.f, kBounceHeight)),
                                eng::MoveBy::create(kBounceSeconds, eng::Vec2(0.f, -kBounceHeight)),
                            }),
                            kMarkerBounces),
        eng::CallFunc::create([sounds] { sounds->addPlayEffect(kMissSound); }),
        eng::MoveBy::create(kMarkerDropSeconds, eng::Vec2(0.f, -kMarkerDrop)),
    }));
}

void MainMenuPage::setCardsEnabled(bool enabled)
{
    // Switching the menu covers both cards at once and leaves their locks and colours alone. It
    // needs createView() to have run.
    menu->setEnabled(enabled);
}
