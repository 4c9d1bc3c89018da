// The boost panel's layout, its gem rule and its taps.
#include "screen/BoostPanel.h"

#include "data/DataCenter.h"
#include "dialogs/StorePopView.h"
#include "screen/CurrentGameScreen.h"
#include "widgets/UIFactory.h"
#include "widgets/ZKAtlasNumber.h"
#include "widgets/ZKSimpleButton.h"

#include "engine/input/Menu.h"

#include <cstdio>

namespace {

constexpr const char* kBackground = "common/boost_menu.png";
constexpr const char* kBuyImage = "common/buy.png";
constexpr const char* kDigits = "main/number.png";
constexpr float kDigitWidth = 20.f;
constexpr float kDigitHeight = 25.f;
// The buy button and the four boosts share this column; they differ in height alone.
constexpr float kButtonX = 139.f;
const eng::Vec2 kBuyPos{kButtonX, 316.f};
const eng::Vec2 kGemLabelPos{80.f, 28.f}; // inside the buy button
// Boost 2 at the top, boost 5 at the bottom.
constexpr float kBoostY[BoostPanel::kButtonCount] = {247.f, 179.f, 110.f, 41.f};
// Lies outside the button indices 0 to 3, so selecting it leaves no boost chosen.
constexpr int kNoChoice = -1;

const eng::Vec2 kCentre(0.5f, 0.5f);

double gems()
{
    return DataCenter::getInst()->getUserInfo()->getGems();
}

// Boost 2 becomes index 0 and boost 5 index 3. The result is not range-checked: boost 1 gives -1,
// so callers test it before using it as an array index.
int groupIndexOf(int boost)
{
    return boost - SpinBoost::kLowest;
}

} // namespace

// Null means that there is no layer or that a child with the panel's tag is already on it. The tag
// is set in addChild() below, and closeOn() finds the panel by it.
BoostPanel* BoostPanel::openOn(eng::Node* popLayer)
{
    if (!popLayer || popLayer->getChildByTag(kTag)) return nullptr;
    auto* panel = new BoostPanel();
    panel->createView(EPopEffect::PopIn, false);
    panel->setPosition(kX, kY);
    popLayer->addChild(panel, kZOrder, kTag);
    return panel;
}

void BoostPanel::closeOn(eng::Node* popLayer)
{
    if (!popLayer) return;
    if (auto* panel = dynamic_cast<BoostPanel*>(popLayer->getChildByTag(kTag))) panel->close();
}

void BoostPanel::setupRequestView()
{
    setBgAndCloseBtn(kBackground, true);
    buyButton = UIFactory::getInst()->createSimpleButton(kBuyImage, popMenu, kBuyPos, kCentre);
    buyButton->setTarget(this, ENG_MENU_HANDLER(BoostPanel::onClick));
    gemLabel = static_cast<CommaAtlasNumber*>(UIFactory::getInst()->createAtlasNumber(
        kDigits, kDigitWidth, kDigitHeight, buyButton, EAtlasComma, kGemLabelPos, kCentre));
    for (int i = 0; i < kButtonCount; ++i) {
        char file[32];
        // Gives "common/cost2.png" to "common/cost5.png", so the picture numbers must match the
        // boost numbers.
        std::snprintf(file, sizeof file, "common/cost%d.png", SpinBoost::kLowest + i);
        auto* button = new ZKRadioBtn();
        button->createView(file, &boostGroup, this, ENG_MENU_HANDLER(BoostPanel::onClick));
        button->setAnchorPoint(kCentre);
        button->setPosition(kButtonX, kBoostY[i]);
        popMenu->addChild(button);
        boostButtons[static_cast<size_t>(i)] = button;
    }
    // Has to come last, as it writes to the gem label and to all four buttons.
    refreshView();
}

// Enabling and selecting are independent: the first depends on the gems, the second on the stored
// boost. A boost of 1 is outside the range and selects nothing.
void BoostPanel::refreshView()
{
    const double gemCount = gems();
    gemLabel->setValue(gemCount);
    for (int i = 0; i < kButtonCount; ++i) {
        boostButtons[static_cast<size_t>(i)]->setEnabled(SpinBoost::affords(SpinBoost::kLowest + i, gemCount));
    }
    const int boost = DataCenter::getInst()->getLevelData()->getBoost();
    const bool chosen = boost >= SpinBoost::kLowest && boost <= SpinBoost::kHighest;
    boostGroup.setSltByIndex(chosen ? groupIndexOf(boost) : kNoChoice);
}

ZKRadioBtn* BoostPanel::getBoostButton(int boost) const
{
    const int index = groupIndexOf(boost);
    return index >= 0 && index < kButtonCount ? boostButtons[static_cast<size_t>(index)] : nullptr;
}

void BoostPanel::onClick(eng::Ref* sender)
{
    // Buying leaves the stored boost untouched.
    if (sender == buyButton) {
        BuyGemPopView::show();
        close();
        return;
    }
    for (int i = 0; i < kButtonCount; ++i) {
        if (sender != boostButtons[static_cast<size_t>(i)]) continue;
        // May be null when the current view is no game screen; then no boost is stored, but the
        // panel still closes.
        GameMainView* screen = currentGameScreen();
        // The group still holds the choice from before this tap: the chosen boost again clears it.
        if (boostGroup.getSltIndex() == i) {
            if (screen) screen->setBoost(SpinBoost::kNone);
            boostGroup.setSltByIndex(kNoChoice);
        } else if (screen) {
            screen->setBoost(SpinBoost::kLowest + i);
        }
        close();
        return;
    }
    close(); // the close button
}

// A tap handler is still running inside the panel when this is called. The extra reference, handed
// to the autorelease pool, keeps the panel and its buttons alive until that handler has returned.
// Without a parent the panel is already closed, and a second call must not queue another release.
void BoostPanel::close()
{
    if (!getParent()) return;
    retain();
    autorelease();
    removeFromParent();
}
