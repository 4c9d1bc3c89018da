// The lamps question: its layout and its answers.
#include "bonus/LightAskPop.h"

#include "bonus/FreeSpinGrants.h"
#include "bonus/LightGame.h"
#include "core/FlowTriggers.h"
#include "core/GameScreenServices.h"
#include "data/DataCenter.h"
#include "widgets/UIFactory.h"
#include "widgets/ZKLabel.h"
#include "widgets/ZKSimpleButton.h"

#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"

#include <cstdio>

namespace {

// Lays out the question and turns one click into one trigger for the flow. Buying takes the gems
// first and then answers yes; closing, or failing to pay, answers no. Each answer finds its screen
// through the view's ancestors, so it must be sent while the view is still in the tree.
constexpr const char* kBackground = "common/dlg_big.png";
constexpr const char* kFont = "main/hot_font.fnt";
constexpr const char* kUnticked = "common/icon_unselect.png";
constexpr const char* kTicked = "common/icon_select.png";
constexpr const char* kUseButton = "main/use_now.png";
constexpr size_t kTickedIndex = 1;

constexpr int kTitleSize = 40;
constexpr int kTextSize = 30;
constexpr float kMessageWidth = 600.f;
const eng::Vec2 kTitlePos{348.f, 439.f};
const eng::Vec2 kMessagePos{350.f, 266.f};
// The check text and its box make one row, centred in the dialog, the box right of the
// text with a small gap: at a fixed place the box would sit on the text's last word.
constexpr float kDialogCentreX = 350.f;
constexpr float kCheckTextY = 147.f;
constexpr float kCheckBoxY = 149.f;
constexpr float kCheckGap = 14.f;
const eng::Vec2 kLeftMiddle{0.f, 0.5f};
const eng::Vec2 kUseButtonPos{350.f, 58.f};
const eng::Vec2 kCentred{0.5f, 0.5f};

// The bought spin keeps the three lamps; a win lights a fourth (and a cascade maybe the
// fifth), so it grants what four or five lamps grant.
constexpr const char* kMessageFormat = "You have lit 3 lamps. Do you want to use %d gems to get one more spin? "
                                       "If you win, you will get %d free spins, or %d if all five lamps light up.";

void placeCheckRow(ZKLabel* text, eng::Node* box)
{
    const float textWidth = text->getBoundingBox().size.width;
    const float boxWidth = box->getBoundingBox().size.width;
    const float left = kDialogCentreX - (textWidth + kCheckGap + boxWidth) / 2.f;
    text->setAnchorPoint(kLeftMiddle);
    text->setPosition(left, kCheckTextY);
    box->setPosition(left + textWidth + kCheckGap + boxWidth / 2.f, kCheckBoxY);
}

} // namespace

void LightAskPop::setupRequestView()
{
    setBgAndCloseBtn(kBackground, true);
    UIFactory::getInst()->createLabel("Light Lamps", kFont, kTitleSize, this, kTitlePos);
    message = UIFactory::getInst()->createLabel("...", kFont, kTextSize, this, kMessagePos);
    message->setWidth(kMessageWidth);
    checkText = UIFactory::getInst()->createLabel("Don't ask within 15 minutes", kFont, kTextSize, this, eng::Vec2());

    checkBox = eng::MenuItemToggle::create({eng::MenuItemSprite::createWithFiles(kUnticked),
                                            eng::MenuItemSprite::createWithFiles(kTicked)},
                                           this, ENG_MENU_HANDLER(LightAskPop::onClick));
    popMenu->addChild(checkBox);
    placeCheckRow(checkText, checkBox);

    useButton = UIFactory::getInst()->createSimpleButton(kUseButton, popMenu, kUseButtonPos, kCentred);
    useButton->setTarget(this, ENG_MENU_HANDLER(LightAskPop::onClick));
}

void LightAskPop::setGemNeed(int gems)
{
    char text[192];
    std::snprintf(text, sizeof text, kMessageFormat, gems, FreeSpinGrants::granted(), FreeSpinGrants::allLamps());
    message->setString(text);
}

void LightAskPop::onClick(eng::Ref* sender)
{
    if (sender == useButton) {
        buyExtraSpin();
    } else if (closeButton && sender == closeButton) {
        answer(FlowTrigger::kChooseNo);
    } else {
        return; // the check box: its picture is all that changes
    }
    if (checkBox->getSelectedIndex() == kTickedIndex) LightGame::getInst()->startTimeDontAsk();
    removeFromParent();
}

void LightAskPop::buyExtraSpin()
{
    LightGame* lamps = LightGame::getInst();
    const int need = lamps->getRetryNeedGem();
    UserInfo* user = DataCenter::getInst()->getUserInfo();
    if (user->getGems() < static_cast<float>(need) || !user->addGems(-static_cast<float>(need))) {
        answer(FlowTrigger::kChooseNo);
        return;
    }
    screen.refreshGem();
    // The extra spin starts inside the trigger and clears freeOnce as every falling spin
    // does; marking it afterwards is what makes this very spin the bought one.
    answer(FlowTrigger::kChooseYes);
    lamps->combo();
    lamps->setFreeOnce(true);
}

void LightAskPop::answer(const char* trigger)
{
    screen.sendTrigger(trigger);
}
