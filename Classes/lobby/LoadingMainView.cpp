// The splash: picture, animated sign, and the timed move to the first game screen.
#include "lobby/LoadingMainView.h"

#include "core/ViewMgr.h"
#include "data/DataCenter.h"
#include "lobby/LevelCannotOpenBox.h"
#include "screen/GameMainView.h"
#include "widgets/ZKImage.h"

#include "engine/actions/Actions.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/time/App.h"

#include <vector>

namespace {

constexpr const char* kSignFrames[] = {"loading/loading01.png", "loading/loading02.png", "loading/loading03.png"};
constexpr float kSignFrameTime = 0.3f;

// The loading sign's pictures as animation frames; a missing picture is left out.
std::vector<eng::Ref*> signFrames()
{
    std::vector<eng::Ref*> frames;
    for (const char* file : kSignFrames) {
        eng::Texture* texture = eng::TextureCache::instance().addImage(file);
        // A picture that fails to load shortens the animation instead of putting a null frame into
        // it. If all three fail, the vector comes back empty, which setupRequestView() has to
        // check for.
        if (!texture) continue;
        const eng::Size size = texture->contentSize();
        // The frame covers the whole texture, so the three pictures need not share one size.
        frames.push_back(eng::SpriteFrame::create(texture, eng::Rect(0.f, 0.f, size.width, size.height)));
    }
    return frames;
}

} // namespace

int LoadingMainView::startLevelOverride = 0;

void LoadingMainView::setStartLevelOverride(int level)
{
    // A level out of range is stored as 0, so it also clears an override set earlier: after 4 and
    // then 7, getStartLevel() returns kStartLevel again.
    startLevelOverride = level >= LevelData::kFirstLevel && level <= LevelData::kLastLevel ? level : 0;
}

int LoadingMainView::getStartLevel()
{
    return startLevelOverride != 0 ? startLevelOverride : kStartLevel;
}

void LoadingMainView::setupRequestView()
{
    auto* splash = new ZKImage();
    splash->createView(kSplashPicture);
    splash->setAnchorPoint(eng::Vec2(0.f, 0.f));
    splash->setPosition(0.f, 0.f);
    addChild(splash);

    // Without a running App the view's own size stands in for the window.
    const eng::Size win = eng::App::instance() ? eng::App::instance()->getWinSize() : getContentSize();
    eng::Sprite* sign = eng::Sprite::create();
    sign->setPosition(0.5f * win.width, 0.16f * win.height);
    std::vector<eng::Ref*> frames = signFrames();
    // front() needs at least one frame. With none, the sign is still added but shows no picture
    // and runs no action.
    if (!frames.empty()) {
        sign->showAnimationFrame(frames.front());
        // One round of three frames takes 0.9 seconds and repeats for as long as the sign runs.
        sign->runAction(eng::RepeatForever::create(eng::Animate::create(eng::Animation::create(frames, kSignFrameTime))));
    }
    addChild(sign);
}

void LoadingMainView::onEnterTransitionDidFinish()
{
    BaseMainView::onEnterTransitionDidFinish();
    // Counting starts here, not at creation, so the time spent on the transition does not shorten
    // the splash.
    scheduleOnce("loading_timeout", [this](float dt) { onTimeOut(dt); }, kShowTime);
}

void LoadingMainView::onTimeOut(float /*dt*/)
{
    const int level = getStartLevel();
    // The level has to be selected first: levelRefusal() and the game view are not given one, so
    // they depend on this selection.
    DataCenter::getInst()->getLevelData()->setLevel(level);
    const std::string refusal = GameMainView::levelRefusal();
    // An empty text means the level can be played. Otherwise the method returns before a game view
    // exists, and the splash stays as the box's parent.
    if (!refusal.empty()) {
        showCannotOpen(level, refusal);
        return;
    }
    auto* game = new GameMainView();
    game->createView();
    str_replaceView_param fade;
    fade.type = "Fade";
    fade.duration = kFadeTime;
    ViewMgr::getInst()->replaceMainView(game, fade);
}

void LoadingMainView::showCannotOpen(int level, const std::string& refusal)
{
    addChild(createLevelCannotOpenBox(level, refusal, "Close the game now?", "common/yes.png", this,
                                      MESSAGE_BOX_CALLBACK(LoadingMainView::onCloseGame)));
}

void LoadingMainView::onCloseGame()
{
    if (eng::App* app = eng::App::instance()) app->end();
}
