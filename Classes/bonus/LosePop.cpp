// The retry offer of the double-up: its layout and its two answers.
#include "bonus/LosePop.h"

#include "bonus/DoubleGame.h"
#include "widgets/UIFactory.h"
#include "widgets/ZKLabel.h"
#include "widgets/ZKSimpleButton.h"

#include "engine/input/Menu.h"

#include <cstdio>

namespace {

constexpr const char* kBackground = "common/dig_sm.png";
constexpr const char* kFont = "main/hot_font.fnt";
constexpr const char* kBackImage = "double/backtogame.png";
constexpr const char* kRetryImage = "double/try_again.png";
constexpr int kTitleSize = 40;
constexpr int kTextSize = 30;
constexpr float kMessageWidth = 400.f;
const eng::Vec2 kTitlePos{258.f, 291.f};
const eng::Vec2 kMessagePos{258.f, 180.f};
const eng::Vec2 kBackPos{138.f, 56.f};
const eng::Vec2 kRetryPos{380.f, 56.f};
const eng::Vec2 kCentred{0.5f, 0.5f};

} // namespace

void LosePop::setupRequestView()
{
    setBgAndCloseBtn(kBackground, false);
    UIFactory::getInst()->createLabel("Good luck is waiting for you", kFont, kTitleSize, this, kTitlePos);
    char text[96];
    std::snprintf(text, sizeof text, "Do you want to use %d gems to try again?", DoubleGame::getInst()->retryPrice());
    message = UIFactory::getInst()->createLabel(text, kFont, kTextSize, this, kMessagePos);
    message->setWidth(kMessageWidth);
    message->setAlignment(eng::TextAlignment::Center);
    UIFactory* factory = UIFactory::getInst();
    backButton = factory->createSimpleButton(kBackImage, popMenu, kBackPos, kCentred);
    backButton->setTarget(this, ENG_MENU_HANDLER(LosePop::onClick));
    retryButton = factory->createSimpleButton(kRetryImage, popMenu, kRetryPos, kCentred);
    retryButton->setTarget(this, ENG_MENU_HANDLER(LosePop::onClick));
}

void LosePop::onClick(eng::Ref* sender)
{
    BasePopView::onClick(sender);
    // Either answer takes the offer off the table while its tap is still being handled:
    // it is kept alive to the end of the frame.
    retain();
    autorelease();
    if (sender == backButton) {
        giveUp();
    } else if (sender == retryButton && !DoubleGame::getInst()->buyRetry()) {
        // Without the gems (or with the game's one retry used) the offer is a loss.
        giveUp();
    }
    // A bought retry deals anew, and the new deal takes the offer away.
}

void LosePop::giveUp()
{
    removeFromParent();
    DoubleGame* game = DoubleGame::getInst();
    game->onGiveUp();
    game->hide();
}
